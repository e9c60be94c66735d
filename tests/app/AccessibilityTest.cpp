// What a screen reader reads of the installer's window and its question box, and what it
// is told when the program writes a property.
#include "AppFixture.h"

#include "app/InstallState.h"
#include "tests/support/AccessibleTree.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using accessible::Find;
using accessible::Flatten;
using accessible::TRow;
using vcl::IAccessibleObject;
using vcl::TAccessibleChange;
using vcl::TAccessibleRole;
using namespace vcl; // the state bits

// The window's caption, which is also the frame's accessible name; AppFixture::Window finds the
// window by this same text, so the two must stay equal.
const AnsiString kCaption = "Installiere neue Programmdateien";
// The status label's text at first show; the tree check compares it whole, so it must match the
// form's starting caption exactly.
const AnsiString kWelcome =
    "Willkommen beim Installationsprogramm. Dieses Programm installiert einige Ordner und "
    "Dateien. Deren Namen erfahren Sie, wenn Sie die Inforamtionsdateien (Inst*.inf) in einer "
    "Textverarbeitung \xF6"
    "ffnen. Klicken Sie zum Starten der Installation auf [Start].";
// The question the box shows; the box test expects it both as the visible static text and as the
// dialog root's description.
const AnsiString kQuestion = "Existiert auf ihrem PC ein Ordner [C:\\Keldrano]?";

// The states each shown, enabled control carries; the rows below add focus, default, active, modal
// or multi-line bits on top of it.
constexpr TAccessibleStates kShown = asEnabled | asVisible | asShowing;

class AccessibilityTest : public AppFixture {
protected:
    // InstallState lives outside the fixture's session, so it is cleared before the base fixture
    // builds the form; each test then starts as before any press.
    void SetUp() override {
        InstallState = {};
        AppFixture::SetUp();
    }
    // The root is checked to be the form itself, so rows, parents and events below can be compared
    // by the form's address.
    IAccessibleObject& Root() {
        IAccessibleObject* root = Window().AccessibleRoot;
        EXPECT_EQ(root, static_cast<IAccessibleObject*>(Form1));
        return *root;
    }
};

TEST_F(AccessibilityTest, MainWindowReadsAsFrameWithButtonBarAndStatusText) {
    ShowWindow();
    // Rows hold depth, role, name and states in pre-order; the bar's row adds its value as
    // current, minimum, maximum (0 in 0..100), the same order the states test reads from
    // AccessibleValue.
    const std::vector<TRow> expected = {
        {0, TAccessibleRole::Frame, kCaption, kShown | asActive},
        {1, TAccessibleRole::Panel, "", kShown},
        {2, TAccessibleRole::PushButton, "Start", kShown | asFocusable | asFocused | asDefault},
        {2, TAccessibleRole::ProgressBar, "Fortschritt", kShown, std::vector<int>{0, 0, 100}},
        {2, TAccessibleRole::Panel, "" /* its caption lies under the status text */, kShown},
        {3, TAccessibleRole::StaticText, kWelcome, kShown | asMultiLine},
    };
    // Flatten yields every row, so an added, removed or reordered control fails here, not only a
    // changed name.
    EXPECT_EQ(Flatten(Root()), expected);

    // The label is found by role and full text, and its text interface must return that same
    // string.
    IAccessibleObject* status = Find(Root(), TAccessibleRole::StaticText, kWelcome);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->AccessibleText(), kWelcome);

    // Where each lies in the window, as the screen reader's magnifier and mouse need it.
    struct Place {
        TControl* control;
        TRect bounds;
    };
    // The button's {8, 30, 68, 90} is the 2-pixel panel border plus its stored 6/28 corner, then
    // 60 pixels each way; its centre is AppFixture's kStartButtonCentre {38, 60}.
    for (const Place& p :
         {Place{Form1, {0, 0, 792, 98}}, Place{Form1->InstallBtn, {8, 30, 68, 90}},
          Place{Form1->Progress, {2, 2, 790, 22}}, Place{Form1->Status, {79, 24, 788, 94}}})
        EXPECT_EQ(p.control->AccessibleBounds(), p.bounds) << p.control->Name();

    IAccessibleObject* start = Find(Root(), TAccessibleRole::PushButton, "Start");
    ASSERT_NE(start, nullptr);
    // The button offers exactly one action, index 0, named "press"; other tests press through that
    // index.
    EXPECT_EQ(start->AccessibleActionCount(), 1);
    EXPECT_EQ(start->AccessibleActionName(0), "press");
    // The button's parent is the content panel, not the form; the root ends the chain with no
    // parent.
    EXPECT_EQ(start->AccessibleParent(), static_cast<IAccessibleObject*>(Form1->ContentPanel));
    EXPECT_EQ(Root().AccessibleParent(), nullptr);
}

// The box as the screen reader finds it once it has the keyboard: its kind, its icon's
// meaning, its text and its buttons, the first one focused; the window below it blocked.
TEST_F(AccessibilityTest, BoxReadsAsDialogOrAlertWithIconTextAndButtons) {
    ShowWindow();
    // The box root adds active and modal; its buttons are focusable, and only the first adds
    // focused and default.
    constexpr TAccessibleStates kModal = kShown | asActive | asModal;
    constexpr TAccessibleStates kButton = kShown | asFocusable;
    struct Case {
        unsigned flags;
        const char* caption;
        std::vector<TRow> expected;
    };
    // The question with Yes/No reads as a Dialog with a "Frage" icon, and the stop icon with OK as
    // an Alert with "Fehler"; Ja and Nein carry the accelerators 'j' and 'n', while OK has none.
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION,
         "Wichtige Frage!",
         {{0, TAccessibleRole::Dialog, "Wichtige Frage!", kModal},
          {1, TAccessibleRole::Icon, "Frage", kShown},
          {1, TAccessibleRole::StaticText, kQuestion, kShown},
          {1, TAccessibleRole::PushButton, "Ja", kButton | asFocused | asDefault, {}, 'j'},
          {1, TAccessibleRole::PushButton, "Nein", kButton, {}, 'n'}}},
        {MB_OK | MB_ICONSTOP,
         "Setup",
         {{0, TAccessibleRole::Alert, "Setup", kModal},
          {1, TAccessibleRole::Icon, "Fehler", kShown},
          {1, TAccessibleRole::StaticText, kQuestion, kShown},
          {1, TAccessibleRole::PushButton, "OK", kButton | asFocused | asDefault}}},
    };
    for (const Case& c : cases) {
        bool read = false;
        // Looked at after the box's first turn, when it has been activated.
        backend->Post([&] {
            backend->Post([&] {
                auto* box = backend->FindWindow(c.caption);
                ASSERT_NE(box, nullptr);
                ASSERT_NE(box->AccessibleRoot, nullptr);
                EXPECT_EQ(Flatten(*box->AccessibleRoot), c.expected) << c.caption;
                EXPECT_EQ(box->AccessibleRoot->AccessibleDescription(), kQuestion);
                // While the box is up, the main window's enabled bit is clear.
                EXPECT_EQ(Root().AccessibleStates() & asEnabled, 0u) << "the main window waits";
                IAccessibleObject* start = Find(Root(), TAccessibleRole::PushButton, "Start");
                ASSERT_NE(start, nullptr);
                EXPECT_FALSE(start->DoAccessibleAction(0)) << "no press reaches a blocked window";
                read = true;
                // Enter presses the box's focused default button, which closes it; without it
                // MessageBox would never return and the test would hang.
                backend->Key(*box, TKey::Enter);
            });
        });
        // MessageBox blocks in its own loop, and the posted tasks run there.
        Application->MessageBox(kQuestion, c.caption, c.flags);
        // read shows the checks ran before the box closed, not after.
        EXPECT_TRUE(read) << c.caption;
        EXPECT_NE(Root().AccessibleStates() & asEnabled, 0u) << "the main window takes input again";
    }
}

TEST_F(AccessibilityTest, StatesAndValuesFollowTheProperties) {
    ShowWindow();
    // Disabling the button clears enabled, focusable and default together, and its action then
    // reports failure.
    Form1->InstallBtn->SetEnabled(false);
    EXPECT_EQ(Form1->InstallBtn->AccessibleStates() & (asEnabled | asFocusable | asDefault), 0u);
    EXPECT_FALSE(Form1->InstallBtn->DoAccessibleAction(0)) << "a disabled button takes no press";
    Form1->InstallBtn->SetEnabled(true);
    // The '&' marks the accelerator: the name drops it and the accelerator is the lowercase 'e'.
    Form1->InstallBtn->SetCaption("&Ende");
    EXPECT_EQ(Form1->InstallBtn->AccessibleName(), "Ende");
    EXPECT_EQ(Form1->InstallBtn->AccessibleAccelerator(), 'e');

    // With maximum 7, position 9 reads back as 7 of 0..7.
    Form1->Progress->SetMax(7);
    Form1->Progress->SetPosition(9); // clamped, as drawn
    auto value = Form1->Progress->AccessibleValue();
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((std::vector<int>{value->Current, value->Minimum, value->Maximum}),
              (std::vector<int>{7, 0, 7}));

    // The status label wraps, so it is multi-line even on one short line.
    Form1->Status->SetCaption("kurz");
    EXPECT_NE(Form1->Status->AccessibleStates() & asMultiLine, 0u);

    // Hiding the form clears showing on the form and on each child.
    Form1->Hide();
    EXPECT_EQ(Form1->InstallBtn->AccessibleStates() & asShowing, 0u);
    EXPECT_EQ(Form1->AccessibleStates() & asShowing, 0u);
}

TEST_F(AccessibilityTest, PropertyWritesTellTheScreenReader) {
    ShowWindow();
    using TEvents = std::vector<std::pair<IAccessibleObject*, TAccessibleChange>>;
    // The cast gives the interface address, which is the one the backend records for events.
    auto obj = [](TControl* c) { return static_cast<IAccessibleObject*>(c); };
    struct Case {
        const char* what;
        std::function<void()> write;
        TEvents expected;
    };
    // The cases run in order on shared state: each starts where the one before ended. The delete
    // must stay last because it frees Status; hiding a control also tells its parent, and the
    // delete tells Panel1 that its children changed.
    const Case cases[] = {
        {"window caption",
         [] { Form1->SetCaption("Neu"); },
         {{obj(Form1), TAccessibleChange::Name}}},
        {"button caption",
         [] { Form1->InstallBtn->SetCaption("Ende"); },
         {{obj(Form1->InstallBtn), TAccessibleChange::Name}}},
        {"status text",
         [] { Form1->Status->SetCaption("Meldung"); },
         {{obj(Form1->Status), TAccessibleChange::Name},
          {obj(Form1->Status), TAccessibleChange::Text}}},
        {"the same text again: it repaints, so it tells again",
         [] { Form1->Status->SetCaption("Meldung"); },
         {{obj(Form1->Status), TAccessibleChange::Name},
          {obj(Form1->Status), TAccessibleChange::Text}}},
        {"position, also unchanged",
         [] { Form1->Progress->SetPosition(0); },
         {{obj(Form1->Progress), TAccessibleChange::Value}}},
        {"maximum",
         [] { Form1->Progress->SetMax(4); },
         {{obj(Form1->Progress), TAccessibleChange::Value}}},
        {"enabled",
         [] { Form1->InstallBtn->SetEnabled(false); },
         {{obj(Form1->InstallBtn), TAccessibleChange::States}}},
        {"focus leaves",
         [] { Form1->SetActiveControl(nullptr); },
         {{obj(Form1->InstallBtn), TAccessibleChange::States}}},
        {"focus comes",
         [] { Form1->SetActiveControl(Form1->InstallBtn); },
         {{obj(Form1->InstallBtn), TAccessibleChange::States},
          {obj(Form1->InstallBtn), TAccessibleChange::Focus}}},
        {"control hidden",
         [] { Form1->Progress->SetVisible(false); },
         {{obj(Form1->Progress), TAccessibleChange::Hidden},
          {obj(Form1->ContentPanel), TAccessibleChange::Children}}},
        {"control shown",
         [] { Form1->Progress->SetVisible(true); },
         {{obj(Form1->Progress), TAccessibleChange::Shown},
          {obj(Form1->ContentPanel), TAccessibleChange::Children}}},
        {"window hidden", [] { Form1->Hide(); }, {{obj(Form1), TAccessibleChange::Hidden}}},
        {"window shown", [] { Form1->Show(); }, {{obj(Form1), TAccessibleChange::Shown}}},
        {"control destroyed",
         [] { delete Form1->Status; },
         {{obj(Form1->Status), TAccessibleChange::Destroyed},
          {obj(Form1->Panel1), TAccessibleChange::Children}}},
    };
    for (const Case& c : cases) {
        TEvents expected = c.expected; // taken before the write: a deleted control's address
        // Cleared for each case, so only that write's events are compared.
        backend->AccessibleEvents.clear();
        c.write();
        TEvents seen;
        for (const auto& e : backend->AccessibleEvents)
            seen.emplace_back(e.Object, e.Change);
        EXPECT_EQ(seen, expected) << c.what;
    }
    // The events left belong to the delete case; the first one is Destroyed, and its name must be
    // empty.
    ASSERT_FALSE(backend->AccessibleEvents.empty());
    EXPECT_EQ(backend->AccessibleEvents.front().Name, "") << "a destroyed object is not read";
}

TEST_F(AccessibilityTest, WindowActivationFocusesTheButtonAndTellsSo) {
    // Show without ProcessPending leaves the activation queued, so its events can be caught apart
    // from the show's.
    Form1->Show();
    backend->AccessibleEvents.clear();
    backend->ProcessPending(); // the window manager activates the window
    std::vector<std::pair<IAccessibleObject*, TAccessibleChange>> seen;
    for (const auto& e : backend->AccessibleEvents)
        seen.emplace_back(e.Object, e.Change);
    // The form's states change first (active), then the button's states, then its Focus.
    const std::vector<std::pair<IAccessibleObject*, TAccessibleChange>> expected = {
        {Form1, TAccessibleChange::States},
        {Form1->InstallBtn, TAccessibleChange::States},
        {Form1->InstallBtn, TAccessibleChange::Focus}};
    EXPECT_EQ(seen, expected);
    EXPECT_NE(Form1->InstallBtn->AccessibleStates() & asFocused, 0u);
}

TEST_F(AccessibilityTest, DestroyedWindowDropsItsRootAndTellsOfEveryObject) {
    ShowWindow();
    // The six addresses are taken before the delete, since none can be read from the form
    // afterwards.
    std::vector<IAccessibleObject*> objects;
    for (TControl* c :
         std::initializer_list<TControl*>{Form1, Form1->ContentPanel, Form1->InstallBtn,
                                          Form1->Progress, Form1->Panel1, Form1->Status})
        objects.push_back(c);
    backend->AccessibleEvents.clear();
    delete Form1;
    // Cleared so that nothing after the delete reaches the freed form.
    Form1 = nullptr;
    std::vector<IAccessibleObject*> destroyed;
    // Each event is checked against the objects already reported destroyed, so no event may name a
    // dead object.
    for (const auto& e : backend->AccessibleEvents) {
        for (IAccessibleObject* gone : destroyed)
            EXPECT_NE(e.Object, gone) << "an event about an object after it was destroyed";
        if (e.Change == TAccessibleChange::Destroyed)
            destroyed.push_back(e.Object);
    }
    // Sorting ignores the order of destruction; equality still requires each of the six to be
    // reported exactly once.
    std::sort(destroyed.begin(), destroyed.end());
    std::sort(objects.begin(), objects.end());
    EXPECT_EQ(destroyed, objects);
    // The headless backend keeps no window for the deleted form.
    EXPECT_TRUE(backend->Windows().empty());
}

} // namespace
