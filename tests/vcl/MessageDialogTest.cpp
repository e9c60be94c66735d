/*
 * Tests the modal message box raised by Application->MessageBox on the headless backend. The
 * fixture registers a layout for TTestMainForm, creates and shows that form and processes pending
 * events. Ask then posts a callback to the backend before calling MessageBox, so the callback runs
 * while the box is up. It checks that the box is visible, owned by the main form's native window,
 * and that the main window is disabled, and then injects keys or clicks; MessageBox returns the id
 * of the chosen button. The tests cover keyboard navigation, clicks, icons and accelerator
 * underlines checked pixel by pixel, the text in the journal, window style flags and the owner
 * being repainted before the call returns.
 */
#include "tests/support/ClassicColours.h"
#include "tests/support/HeadlessSession.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/Resources.h"
#include "vcl/backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using vcl::headless::THeadlessBackend;
using vcl::headless::THeadlessWindow;

// FindWindow looks the box up by this caption, and a null result after a test shows the box has
// closed.
constexpr const char* kBoxCaption = "Wichtige Frage!";

// ClassName returns the name under which SetUp registers kTestLayout.
class TTestMainForm : public TForm {
public:
    using TForm::TForm;
    AnsiString ClassName() const override { return "TTestMainForm"; }
};

constexpr std::string_view kTestLayout = "object TestMainForm: TTestMainForm\n"
                                         "  Caption = 'main'\n"
                                         "  ClientWidth = 300\n"
                                         "  ClientHeight = 100\n"
                                         "end\n";

// An application with one shown main form; message boxes are answered with injected
// input on the real dialog.
class MessageDialogTest : public ::testing::Test {
protected:
    // The resource is registered first, so it exists by the time CreateForm runs. ProcessPending
    // then handles the show events before any test posts input.
    void SetUp() override {
        backend = &session.Backend();
        vcl::RegisterResource("TTestMainForm", kTestLayout);
        Application->CreateForm(main);
        main->Show();
        backend->ProcessPending();
    }
    // Runs `answer` once the box is up, then shows the box and returns its result.
    int Ask(unsigned flags, std::function<void(THeadlessWindow&)> answer) {
        // answer is captured by value in the posted callback. The checks below run before answer,
        // so they see the state while the box is open.
        backend->Post([this, answer] {
            THeadlessWindow* box = backend->FindWindow(kBoxCaption);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->Visible());
            EXPECT_EQ(box->Owner, main->Native()) << "the box stays above the program";
            // While the box is modal, the owner's native window must be disabled.
            EXPECT_FALSE(static_cast<THeadlessWindow*>(main->Native())->Enabled);
            answer(*box);
        });
        return Application->MessageBox("Existiert auf ihrem PC ein Ordner [C:\\Keldrano]?",
                                       kBoxCaption, flags);
    }

    THeadlessSession session;
    THeadlessBackend* backend = nullptr;
    TTestMainForm* main = nullptr;
};

// The default button is Yes. 'J' and 'N' pick a button in either case. Tab, Shift+Tab and the
// arrow keys move focus between the two buttons, wrapping at both ends. Enter and Space press the
// focused button.
TEST_F(MessageDialogTest, YesNoBoxAnswersByKeysAndClicks) {
    struct Case {
        const char* what;
        std::function<void(THeadlessBackend&, THeadlessWindow&)> input;
        int expected;
    };
    const Case cases[] = {
        {"Enter takes the default button", [](auto& b, auto& w) { b.Key(w, TKey::Enter); }, IDYES},
        {"Space on the default button", [](auto& b, auto& w) { b.Key(w, TKey::Space); }, IDYES},
        {"accelerator N", [](auto& b, auto& w) { b.Key(w, TKey::Other, 'n'); }, IDNO},
        {"accelerator J", [](auto& b, auto& w) { b.Key(w, TKey::Other, 'J'); }, IDYES},
        {"Tab then Enter", [](auto& b, auto& w) { b.Key(w, TKey::Tab), b.Key(w, TKey::Enter); },
         IDNO},
        {"Shift+Tab wraps back to No",
         [](auto& b, auto& w) {
             // The key event is built by hand with its third field set to true, which is how this
             // case sends Shift+Tab; the Key helper calls shown pass no such flag.
             b.Enqueue(&w, [](vcl::IWindowEvents& e) { e.WindowKeyDown({TKey::Tab, 0, true}); });
             b.Key(w, TKey::Enter);
         },
         IDNO},
        {"Right then Enter", [](auto& b, auto& w) { b.Key(w, TKey::Right), b.Key(w, TKey::Enter); },
         IDNO},
        {"Down then Space", [](auto& b, auto& w) { b.Key(w, TKey::Down), b.Key(w, TKey::Space); },
         IDNO},
        {"Left wraps to No", [](auto& b, auto& w) { b.Key(w, TKey::Left), b.Key(w, TKey::Enter); },
         IDNO},
        {"Up wraps to No, Up again back to Yes",
         [](auto& b, auto& w) { b.Key(w, TKey::Up), b.Key(w, TKey::Up), b.Key(w, TKey::Enter); },
         IDYES},
        {"Right twice wraps to Yes",
         [](auto& b, auto& w) {
             b.Key(w, TKey::Right), b.Key(w, TKey::Right), b.Key(w, TKey::Enter);
         },
         IDYES},
        {"close box is refused, then No",
         [](auto& b, auto& w) {
             // A Yes/No box ignores both the close request and Escape, so only the later 'n'
             // answers it, with IDNO.
             b.CloseRequest(w), b.Key(w, TKey::Escape), b.Key(w, TKey::Other, 'n');
         },
         IDNO},
    };
    // Each case opens a fresh box on the same form. Afterwards the main window must be enabled
    // again and the box must be gone, so one case's state cannot leak into the next.
    for (const Case& c : cases) {
        int result =
            Ask(MB_YESNO | MB_ICONQUESTION, [&](THeadlessWindow& box) { c.input(*backend, box); });
        EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_TRUE(static_cast<THeadlessWindow*>(main->Native())->Enabled) << c.what;
        EXPECT_EQ(backend->FindWindow(kBoxCaption), nullptr) << "the box is gone: " << c.what;
    }
}

TEST_F(MessageDialogTest, ClickOnAButtonAnswers) {
    int result = Ask(MB_YESNO | MB_ICONQUESTION, [&](THeadlessWindow& box) {
        // Two 75-pixel buttons 6 apart, centred at the bottom: click the right one.
        TSize size = box.ClientSize();
        // The buttons start at (W − 156) / 2; the right one starts 81 pixels further on, and +30
        // lands inside it. For W = 300 that is 72 + 81 + 30 = 183. The y value sits 10 pixels
        // above the 11-pixel bottom margin, within the 23-pixel button height used later in this
        // file.
        int right = (size.Width - (2 * 75 + 6)) / 2 + 75 + 6 + 30;
        backend->Click(box, {right, size.Height - 11 - 10});
    });
    EXPECT_EQ(result, IDNO);
}

TEST_F(MessageDialogTest, OkBoxClosesByEscapeOrCloseBox) {
    // An OK box has only one answer, so Escape and the close box both return IDOK.
    EXPECT_EQ(Ask(MB_OK | MB_ICONSTOP, [&](THeadlessWindow& b) { backend->Key(b, TKey::Escape); }),
              IDOK);
    EXPECT_EQ(Ask(MB_OK | MB_ICONSTOP, [&](THeadlessWindow& b) { backend->CloseRequest(b); }),
              IDOK);
}

TEST_F(MessageDialogTest, BoxShowsTextAndButtonsAndKeepsTheMainFormBlocked) {
    int mainClicks = 0;
    // The button covers (0,0)–(50,20), so the click at (10,10) below falls on it. mainClicks
    // staying at 0 shows that input to the disabled owner is dropped.
    auto* button = new TButton(main);
    button->SetParent(main);
    button->SetBounds(0, 0, 50, 20);
    button->OnClick = [&](TObject*) { ++mainClicks; };
    int result = Ask(MB_YESNO | MB_ICONQUESTION, [&](THeadlessWindow& box) {
        backend->Click(*static_cast<THeadlessWindow*>(main->Native()), {10, 10});
        backend->Key(box, TKey::Enter);
    });
    EXPECT_EQ(result, IDYES);
    EXPECT_EQ(mainClicks, 0) << "a click on the blocked main form reaches nothing";
    bool text = false, yes = false, no = false;
    // The backend's Journal records the text drawn. The message and both button labels, "Ja" and
    // "Nein", must each appear at least once.
    for (const auto& e : backend->Journal) {
        text |= e.Text == "Existiert auf ihrem PC ein Ordner [C:\\Keldrano]?";
        yes |= e.Text == "Ja";
        no |= e.Text == "Nein";
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(yes);
    EXPECT_TRUE(no);
}

TEST_F(MessageDialogTest, BoxIconsAreTheClassicPictures) {
    using classic::kFace;
    constexpr TRGB kBlack{0, 0, 0}, kWhite{255, 255, 255};
    constexpr TRGB kRed{255, 0, 0}, kBlue{0, 0, 255};
    // The icon's top-left corner sits at the margin in both directions, so each probe is offset by
    // 11 in x and y.
    constexpr int kIconAt = 11; // the box's margin
    struct Probe {
        const char* what;
        TPoint at; // in the icon
        TRGB colour;
    };
    struct Case {
        unsigned flags;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION,
         {{"face colour around the bubble", {0, 0}, kFace},
          {"face colour right of the tail", {31, 28}, kFace},
          {"outline on top", {15, 1}, kBlack},
          {"outline on the left", {1, 12}, kBlack},
          {"white inside the bubble", {5, 12}, kWhite},
          {"white inside the tail", {9, 24}, kWhite},
          {"blue arch of the question mark", {15, 6}, kBlue},
          {"blue dot of the question mark", {16, 16}, kBlue},
          {"white between arch and dot", {16, 14}, kWhite}}},
        {MB_OK | MB_ICONSTOP,
         {{"face colour outside the disc", {0, 0}, kFace},
          {"face colour below the disc", {16, 31}, kFace},
          {"outline on top", {16, 1}, kBlack},
          {"outline on the right", {30, 16}, kBlack},
          {"red disc", {5, 16}, kRed},
          {"white crossing", {15, 15}, kWhite},
          {"white arm top left", {10, 10}, kWhite},
          {"white arm top right", {21, 10}, kWhite},
          {"red between the arms", {16, 8}, kRed}}},
    };
    for (const Case& c : cases) {
        // Looked at once the box has painted, after the events that showed it.
        Ask(c.flags, [&](THeadlessWindow& box) {
            // The second Post moves the checks behind the events already queued when the box
            // appeared. Enter then closes either kind of box.
            backend->Post([&] {
                for (const Probe& p : c.probes)
                    EXPECT_EQ(box.Pixel(kIconAt + p.at.X, kIconAt + p.at.Y), p.colour) << p.what;
                backend->Key(box, TKey::Enter);
            });
        });
    }
}

TEST_F(MessageDialogTest, YesAndNoUnderlineTheirAcceleratorLetters) {
    using classic::kFace;
    constexpr TRGB kBlack{0, 0, 0};
    // These match the button layout in the click test: 75 × 23 buttons, 6 apart, 11 from the
    // bottom edge.
    constexpr int kMargin = 11, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;
    // Headless metrics: 6-pixel characters in a 13-pixel cell with an 11-pixel ascent.
    constexpr int kCharWidth = 6, kCellHeight = 13, kAscent = 11;
    Ask(MB_YESNO | MB_ICONQUESTION, [&](THeadlessWindow& box) {
        backend->Post([&] {
            TSize size = box.ClientSize();
            int top = size.Height - kMargin - kButtonHeight;
            int left = (size.Width - (2 * kButtonWidth + kButtonGap)) / 2;
            struct Button {
                int left;
                int letters;
            };
            // "Ja" has 2 letters and "Nein" has 4. For "Ja", textLeft is the button's left + (75 −
            // 12) / 2 = +31. cellTop is top + 5, and the underline row is cellTop + 12, one row
            // below the ascent. Only the first letter's 6 pixels are black, and the row above must
            // stay the face colour.
            for (Button b : {Button{left, 2}, Button{left + kButtonWidth + kButtonGap, 4}}) {
                int textLeft = b.left + (kButtonWidth - b.letters * kCharWidth) / 2;
                int cellTop = top + (kButtonHeight - kCellHeight) / 2;
                int row = cellTop + kAscent + 1;
                for (int x = textLeft; x < textLeft + b.letters * kCharWidth; ++x) {
                    bool first = x < textLeft + kCharWidth;
                    EXPECT_EQ(box.Pixel(x, row), first ? kBlack : kFace)
                        << "underline row at x " << x - textLeft << " of " << b.letters;
                    EXPECT_EQ(box.Pixel(x, row - 1), kFace) << "gap above the underline";
                }
            }
            backend->Key(box, TKey::Enter);
        });
    });
}

TEST_F(MessageDialogTest, BoxHasADialogFrameAndItsOwnerIsPaintedBeforeTheAnswerReturns) {
    for (unsigned flags : {MB_YESNO | MB_ICONQUESTION, MB_OK | MB_ICONSTOP}) {
        Ask(flags, [&](THeadlessWindow& box) {
            EXPECT_TRUE(box.Dialog);
            EXPECT_FALSE(box.MinimizeBox) << "a box is never minimised away from its owner";
            EXPECT_FALSE(box.MaximizeBox);
            EXPECT_FALSE(box.HasIcon) << "no caption icon";
            // The journal is cleared just before the answering key, so the check below sees only
            // what happened while the box closed.
            backend->Journal.clear();
            backend->Key(box, TKey::Enter);
        });
        // Nothing has dispatched since: the caller may pause at once, so the owner's own
        // pixels must already be on the screen again.
        bool ownerFlushed = false;
        // A Flush entry whose Text is "main" shows the owner's pixels were presented before
        // MessageBox returned.
        for (const auto& e : backend->Journal)
            ownerFlushed |= e.What == vcl::headless::TJournalEntry::Kind::Flush && e.Text == "main";
        EXPECT_TRUE(ownerFlushed) << flags;
    }
    auto& mainWindow = *static_cast<THeadlessWindow*>(main->Native());
    // The Dialog flag belongs to the box alone; the main window it owns does not carry it.
    EXPECT_FALSE(mainWindow.Dialog);
}

} // namespace
