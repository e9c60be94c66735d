// The component library on a small form of its own: button input, alignment, bevels,
// centring and focus, read back through the headless backend's pixels and journal.
#include "tests/support/ClassicColours.h"
#include "tests/support/HeadlessSession.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/Panel.h"
#include "vcl/Resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

using vcl::headless::THeadlessBackend;
using vcl::headless::THeadlessWindow;
using vcl::headless::TJournalEntry;

using namespace classic;

// ClassName returns the same name that SetUp registers kTestLayout under.
class TTestForm : public TForm {
public:
    using TForm::TForm;
    AnsiString ClassName() const override { return "TTestForm"; }
};

// A sunken frame around a bevelled top bar, a raised side panel and two buttons.
constexpr std::string_view kTestLayout = "object TestForm: TTestForm\n"
                                         "  Caption = 'Testformular'\n"
                                         "  ClientWidth = 200\n"
                                         "  ClientHeight = 100\n"
                                         "  Position = poScreenCenter\n"
                                         "  object Frame: TPanel\n"
                                         "    Align = alClient\n"
                                         "    BevelOuter = bvNone\n"
                                         "    BorderStyle = bsSingle\n"
                                         "    object TopBar: TPanel\n"
                                         "      Align = alTop\n"
                                         "      Height = 20\n"
                                         "      BevelOuter = bvLowered\n"
                                         "      BevelInner = bvRaised\n"
                                         "    end\n"
                                         "    object Side: TPanel\n"
                                         "      Left = 5\n"
                                         "      Align = alRight\n"
                                         "      Width = 50\n"
                                         "    end\n"
                                         "    object OkBtn: TButton\n"
                                         "      Left = 10\n"
                                         "      Top = 30\n"
                                         "      Width = 40\n"
                                         "      Height = 40\n"
                                         "      Caption = 'OK'\n"
                                         "      TabOrder = 0\n"
                                         "    end\n"
                                         "    object NextBtn: TButton\n"
                                         "      Left = 60\n"
                                         "      Top = 30\n"
                                         "      Width = 40\n"
                                         "      Height = 40\n"
                                         "      Caption = 'Weiter'\n"
                                         "      TabOrder = 1\n"
                                         "    end\n"
                                         "  end\n"
                                         "end\n";

// The frame's 2-pixel border, then the button's own position.
constexpr TPoint kOkCentre{2 + 10 + 20, 2 + 30 + 20};
// Side is right-aligned and 50 wide in the frame's 196-wide client area, so it spans x 146 to 195
// there; 170 lies inside it, and y 50 lies below the 20-pixel top bar.
constexpr TPoint kOnSidePanel{2 + 170, 2 + 50};

// Each test builds the layout's form in a fresh headless session; ok and next point into that
// form, and every OK click raises clicks.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &session.Backend();
        // The layout is registered before CreateForm so that the form can be built from it.
        vcl::RegisterResource("TTestForm", kTestLayout);
        Application->CreateForm(form);
        ok = Find<TButton>("OkBtn");
        next = Find<TButton>("NextBtn");
        // The handler also checks that the sender is the OK button itself.
        ok->OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, ok);
            ++clicks;
        };
    }

    // dynamic_cast yields null both for a missing name and for a component of another type; either
    // case is recorded as a failure, and the null is still returned.
    template <typename T> T* Find(const char* name) const {
        auto* c = dynamic_cast<T*>(form->FindComponent(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // The window exists only after the backend has processed the pending show, and it is found by
    // the layout's caption 'Testformular'.
    THeadlessWindow& Show() {
        form->Show();
        backend->ProcessPending();
        THeadlessWindow* w = backend->FindWindow("Testformular");
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // Declared first, so it is constructed before, and destroyed after, the members that point
    // into it.
    THeadlessSession session;
    THeadlessBackend* backend = nullptr;
    TTestForm* form = nullptr;
    TButton* ok = nullptr;
    TButton* next = nullptr;
    int clicks = 0;
};

TEST_F(ControlsTest, ButtonIsPressedByReleaseInsideSpaceOrEnter) {
    struct Case {
        const char* what;
        std::function<void()> inject;
        int clicks;
    };
    auto& w = Show();
    const Case cases[] = {
        {"click", [&] { backend->Click(w, kOkCentre); }, 1},
        {"space", [&] { backend->Key(w, TKey::Space); }, 1},
        {"enter", [&] { backend->Key(w, TKey::Enter); }, 1},
        {"click on the side panel", [&] { backend->Click(w, kOnSidePanel); }, 0},
        {"press inside, release outside",
         [&] {
             // Down on the button and up over the side panel are queued as separate events, so the
             // button sees a press that ends outside it and must not click.
             backend->Enqueue(&w, [&](vcl::IWindowEvents& e) {
                 e.WindowMouseDown(kOkCentre, TMouseButton::mbLeft);
             });
             backend->Enqueue(&w, [&](vcl::IWindowEvents& e) {
                 e.WindowMouseUp(kOnSidePanel, TMouseButton::mbLeft);
             });
         },
         0},
        {"other key", [&] { backend->Key(w, TKey::Other, 'x'); }, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        c.inject();
        // ProcessPending delivers whatever the case queued before clicks is read.
        backend->ProcessPending();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // No case, including the release outside, may leave the button drawn pressed for the next
        // case.
        EXPECT_FALSE(ok->Pressed()) << c.what;
    }
}

TEST_F(ControlsTest, DisabledButtonTakesNoInputAndGreysItsCaption) {
    auto& w = Show();
    // The button is disabled after showing, so the click, Space and Enter all reach a disabled
    // button.
    ok->SetEnabled(false);
    backend->Click(w, kOkCentre);
    backend->Key(w, TKey::Space);
    backend->Key(w, TKey::Enter);
    backend->ProcessPending();
    EXPECT_EQ(clicks, 0);
    // The caption is drawn embossed: highlight under, shadow on top.
    bool grey = false;
    // Only the shadow-coloured draw of "OK" is looked for; it is the upper of the two embossed
    // layers.
    for (const auto& e : backend->Journal)
        grey |= e.What == TJournalEntry::Kind::Text && e.Text == "OK" && e.Color == kShadow;
    EXPECT_TRUE(grey);
    ok->SetEnabled(true);
    // The focus is set explicitly so that Enter is delivered to the OK button.
    ok->SetFocus();
    backend->Key(w, TKey::Enter);
    backend->ProcessPending();
    EXPECT_EQ(clicks, 1) << "enabled again, the focused button takes keys again";
}

TEST_F(ControlsTest, AlignmentFollowsTheParentNotTheStoredNumbers) {
    struct Case {
        int clientWidth;
        TRect topBar, side;
    };
    // The frame's client area is the form's less its 2-pixel border on each side.
    const Case cases[] = {
        {200, Bounds(0, 0, 196, 20), Bounds(146, 20, 50, 76)},
        {300, Bounds(0, 0, 296, 20), Bounds(246, 20, 50, 76)},
    };
    // The form is not shown, because setting the client width alone re-aligns: TopBar spans the
    // new width less 4, and Side moves to that width less 4 less its own 50, ignoring its stored
    // Left of 5. Side's height is 100 less 4 less the bar's 20, which gives 76.
    for (const Case& c : cases) {
        form->SetClientWidth(c.clientWidth);
        EXPECT_EQ(Find<TPanel>("TopBar")->BoundsRect(), c.topBar) << c.clientWidth;
        EXPECT_EQ(Find<TPanel>("Side")->BoundsRect(), c.side) << c.clientWidth;
        EXPECT_EQ(ok->BoundsRect(), Bounds(10, 30, 40, 40)) << "unaligned controls stay";
    }
}

TEST_F(ControlsTest, BevelsAndBordersHaveTheClassicColours) {
    THeadlessWindow& w = Show();
    struct Case {
        const char* what;
        TPoint at;
        TRGB color;
    };
    // Side's origin in window coordinates is asserted as the frame border plus its aligned
    // position, and it anchors the side cases below.
    const TPoint side = Find<TPanel>("Side")->WindowOrigin();
    ASSERT_EQ(side, (TPoint{2 + 146, 2 + 20}));
    // Each colour is read on the named edge: the outer rings at x 0 and 199 and at y 0 and 99 of
    // the 200 × 100 client, the 20-high bar from row 2 to row 21, and the 50 × 76 side panel at
    // offsets 0, 49 and 75.
    const Case cases[] = {
        // The sunken single border: outer shadow/highlight, inner dark shadow/light.
        {"frame left", {0, 50}, kShadow},
        {"frame top", {100, 0}, kShadow},
        {"frame right", {199, 50}, kHighlight},
        {"frame bottom", {100, 99}, kHighlight},
        {"frame inner left", {1, 50}, kDarkShadow},
        {"frame inner top", {100, 1}, kDarkShadow},
        {"frame inner right", {198, 50}, kLight},
        {"frame inner bottom", {100, 98}, kLight},
        // The top bar at (2, 2): outer bevel lowered, inner raised.
        {"bar outer left", {2, 12}, kShadow},
        {"bar outer top", {50, 2}, kShadow},
        {"bar outer right", {197, 12}, kHighlight},
        {"bar outer bottom", {50, 21}, kHighlight},
        {"bar inner left", {3, 12}, kHighlight},
        {"bar inner top", {50, 3}, kHighlight},
        {"bar inner right", {196, 12}, kShadow},
        {"bar inner bottom", {50, 20}, kShadow},
        // The side panel: one raised bevel.
        {"side left", {side.X, side.Y + 30}, kHighlight},
        {"side top", {side.X + 25, side.Y}, kHighlight},
        {"side right", {side.X + 49, side.Y + 30}, kShadow},
        {"side bottom", {side.X + 25, side.Y + 75}, kShadow},
        {"face between", {5, 80}, kFace},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.Pixel(c.at.X, c.at.Y), c.color) << c.what;
}

TEST_F(ControlsTest, FirstShowingCentresTheFramedWindow) {
    THeadlessWindow& w = Show();
    const TSize outer = w.OuterSize();
    EXPECT_EQ(w.ClientSize(), (TSize{200, 100}));
    // The outer size is read from the window, and the position is half the screen's leftover space
    // in each direction on a 1024 × 768 screen.
    EXPECT_EQ(w.Position, (TPoint{(1024 - outer.Width) / 2, (768 - outer.Height) / 2}));
}

// CentreOnScreen halves the leftover space with integer division and clamps at zero: (1025 − 798)
// / 2 = 113.5 gives 113, and (769 − 124) / 2 = 322.5 gives 322. 640 − 798 is negative, so x is 0;
// 100 − 123 is negative, so y is 0, while (800 − 798) / 2 = 1.
TEST(Centring, HalvesTowardZeroAndNeverLeavesTheScreen) {
    struct Case {
        TSize screen, outer;
        TPoint expected;
    };
    const Case cases[] = {
        {{1024, 768}, {798, 123}, {113, 322}},
        {{1025, 769}, {798, 124}, {113, 322}},
        {{640, 480}, {798, 123}, {0, 178}},
        {{800, 100}, {798, 123}, {1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vcl::CentreOnScreen(c.screen, c.outer), c.expected);
}

TEST_F(ControlsTest, FocusStartsFirstInTabOrderAndTabSkipsDisabledControls) {
    auto& w = Show();
    // Showing the form gives the focus to the control with TabOrder 0.
    EXPECT_EQ(form->ActiveControl(), ok);
    EXPECT_TRUE(ok->Focused());
    struct Case {
        const char* what;
        std::function<void()> act;
        TButton* focused;
    };
    // The cases run in order on one form, each starting where the last one left off: Tab moves
    // from OK to Next and back, a click at Next's centre focuses it, and with Next disabled, Tab
    // from OK skips it and wraps back to OK.
    const Case cases[] = {
        {"tab", [&] { backend->Key(w, TKey::Tab); }, next},
        {"tab wraps", [&] { backend->Key(w, TKey::Tab); }, ok},
        {"click focuses",
         [&] {
             backend->Click(w, {2 + 60 + 20, 2 + 30 + 20});
         },
         next},
        {"disabled focused control gives the focus on",
         [&] {
             ok->SetFocus();
             next->SetEnabled(false);
             backend->Key(w, TKey::Tab);
         },
         ok},
    };
    for (const Case& c : cases) {
        c.act();
        backend->ProcessPending();
        EXPECT_EQ(form->ActiveControl(), c.focused) << c.what;
        // Next's own Focused state must agree with the form's ActiveControl.
        EXPECT_EQ(next->Focused(), c.focused == next) << c.what;
    }
}

TEST_F(ControlsTest, FocusRectangleShowsOnlyWhileTheWindowHasTheKeyboardFocus) {
    auto& w = Show();
    constexpr int kFocusInset = 4;
    // The OK button's rectangle in window coordinates, 40 × 40 from (12, 32), is rebuilt from its
    // centre.
    const TRect button = Bounds(kOkCentre.X - 20, kOkCentre.Y - 20, 40, 40);
    // Black pixels down the left side of the dotted focus rectangle.
    auto dots = [&] {
        int n = 0;
        for (int y = button.Top + kFocusInset; y < button.Bottom - kFocusInset; ++y)
            n += w.Pixel(button.Left + kFocusInset, y) == kDarkShadow;
        return n;
    };
    auto activate = [&](bool active) {
        // Activation arrives as a queued window event, so it takes effect only once ProcessPending
        // runs.
        backend->Enqueue(&w, [active](vcl::IWindowEvents& e) { e.WindowActivate(active); });
        backend->ProcessPending();
    };
    // (40 − 8) / 2 = 16 dots down the 32-pixel side.
    const int everyOther = (button.Height() - 2 * kFocusInset) / 2;
    ASSERT_TRUE(ok->Focused());
    EXPECT_EQ(dots(), everyOther) << "dotted while the window is active";

    activate(false);
    EXPECT_TRUE(ok->Focused()) << "the button keeps the focus within its window";
    EXPECT_EQ(dots(), 0) << "no focus rectangle in an inactive window";
    EXPECT_EQ(w.Pixel(button.Left, kOkCentre.Y), kDarkShadow)
        << "the focused button's dark outer frame stays";

    activate(true);
    EXPECT_EQ(dots(), everyOther) << "back with the window's focus";
}

} // namespace

// A screen reader's press is queued: the caller returns at once, the press comes from the
// message loop as a click would, and only if the button still takes one then.
TEST_F(ControlsTest, PressActionIsQueuedAndRunsAsAClickFromTheLoop) {
    Show();
    // nextClicks is kept apart from the fixture's clicks, which counts only OK.
    int nextClicks = 0;
    next->OnClick = [&](TObject*) { ++nextClicks; };
    struct Case {
        const char* what;
        std::function<void()> between; // after the request, before the loop runs it
        int clicks;
        bool focused;
    };
    const Case cases[] = {
        {"runs from the loop and takes the focus", [] {}, 1, true},
        {"disabled in between", [&] { next->SetEnabled(false); }, 0, false},
        {"hidden in between", [&] { next->SetVisible(false); }, 0, false},
    };
    for (const Case& c : cases) {
        nextClicks = 0;
        // The focus is put back on OK each time so that a move to Next can be seen.
        form->SetActiveControl(ok);
        // The request is accepted at once, but nothing has run yet.
        ASSERT_TRUE(next->DoAccessibleAction(0)) << c.what;
        EXPECT_EQ(nextClicks, 0) << "not while the caller waits: " << c.what;
        // between changes the button after the request is queued and before the loop runs it, so
        // the press must check enabled and visible when it runs, not when it was requested.
        c.between();
        Application->ProcessMessages();
        EXPECT_EQ(nextClicks, c.clicks) << c.what;
        EXPECT_EQ(form->ActiveControl() == next, c.focused) << c.what;
        // Both are restored so that the next case starts from an enabled, visible button.
        next->SetEnabled(true);
        next->SetVisible(true);
    }
    EXPECT_FALSE(next->DoAccessibleAction(1)) << "a button has one action";
}

TEST_F(ControlsTest, QueuedPressOfAFreedButtonIsDropped) {
    Show();
    bool clicked = false;
    next->OnClick = [&](TObject*) { clicked = true; };
    ASSERT_TRUE(next->DoAccessibleAction(0));
    // The button is freed while its press is still queued, and running the loop must not invoke
    // its handler.
    delete next;
    Application->ProcessMessages();
    EXPECT_FALSE(clicked);
}

TEST_F(ControlsTest, ExceptionFromAQueuedPressIsShownAndTheLoopGoesOn) {
    Show();
    next->OnClick = [](TObject*) { throw Exception("Kaputt"); };
    // One scripted answer is given for the one message box the exception should raise; an empty
    // queue afterwards shows that the box was shown.
    backend->MessageBoxAnswers = {IDOK};
    ASSERT_TRUE(next->DoAccessibleAction(0));
    Application->ProcessMessages();
    EXPECT_TRUE(backend->MessageBoxAnswers.empty());
    ASSERT_FALSE(backend->Journal.empty());
    // The box's text, the last journal entry, is the exception message with a full stop added.
    EXPECT_EQ(backend->Journal.back().Text, "Kaputt.");
    // A later queued press on OK still clicks, so the loop went on after the exception.
    ASSERT_TRUE(ok->DoAccessibleAction(0));
    Application->ProcessMessages();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PanelIsNamedByItsCaptionOnlyWhereItShows) {
    Show();
    auto* side = Find<TPanel>("Side");
    auto* frame = Find<TPanel>("Frame");
    // Side's caption is its accessible name while nothing covers it.
    side->SetCaption("Seite");
    EXPECT_EQ(side->AccessibleName(), "Seite");
    frame->SetCaption("Rahmen");
    // OK is grown to 200 × 100 from the frame's origin, more than the frame's 196 × 96 client
    // area, so it covers the whole panel.
    ok->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(frame->AccessibleName(), "") << "a button covers it";
    // With both buttons hidden, the caption counts again, even though the top bar and the side
    // panel still cover parts of the frame.
    ok->SetVisible(false);
    next->SetVisible(false);
    EXPECT_EQ(frame->AccessibleName(), "Rahmen") << "bare again";
}
