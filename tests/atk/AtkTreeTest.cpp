// The accessibility plugin's tree as ATK (and so the AT-SPI bridge) sees it, on a small
// model of its own: roles, names, states, interfaces, changes as signals, announcements,
// actions that wait for the program's dispatch, keys, and the main context served in
// rounds. No bus is needed: the bridge only ever calls these same ATK functions.
#include "vcl/backends/fltk/atk/AtkTree.h"
#include "tests/support/FakeAccessible.h"
#include "vcl/backends/fltk/atk/AtkUtilHooks.h"
#include "vcl/backends/fltk/atk/MainContextPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vcl;
using vcl::atkplugin::TAtkTree;

namespace {

// The client origin the fake host reports for every object; screen extents are window extents
// offset by it, so the button at (6, 28) appears at (106, 78).
constexpr TPoint kWindowOrigin{100, 50};

using TFakeObject = accessible::TFakeAccessible;

// Host stub for the tree; only ClientOrigin is answered.
class TFakeHost : public fltk::IAccessibilityHost {
public:
    TPoint ClientOrigin(const IAccessibleObject&) override { return kWindowOrigin; }
};

// The main window of the program in small: a frame, a button, a bar, a panel with a label.
struct TAtkTreeTest : ::testing::Test {
    TFakeHost host;
    // Objects link to their parent by pointer, and the tests expect the frame's children in
    // declaration order: button 0, bar 1, panel 2.
    TFakeObject frame{TAccessibleRole::Frame, "Installiere neue Programmdateien"};
    TFakeObject button{TAccessibleRole::PushButton, "Start", &frame};
    TFakeObject bar{TAccessibleRole::ProgressBar, "", &frame};
    TFakeObject panel{TAccessibleRole::Panel, "", &frame};
    TFakeObject label{TAccessibleRole::StaticText, "", &panel};
    // Declared last, so it is built after the host and model objects it refers to and destroyed
    // before them; "Setup" becomes the application root's name.
    TAtkTree tree{host, "Setup"};

    void SetUp() override {
        button.Actions = 1;
        button.Accelerator = 'S';
        button.States |= asFocusable | asDefault;
        // Left, top, right and bottom: 6 to 66 by 28 to 88, which gives the 60 x 60 extents
        // checked later.
        button.Bounds = {6, 28, 66, 88};
        // Read back by the value test as current 1, lower limit 0, upper limit 4.
        bar.Value = TAccessibleValue{1, 0, 4};
        // The text uses the LF CR pair, which reaches ATK as a single newline in both name and
        // text.
        label.Text = "Meldung:\n\rVerschiebe Datei \"W\xF6rter.txt\"";
        label.Name = label.Text;
        label.States |= asMultiLine;
        // The frame is attached as the tree's window only after the model is complete.
        tree.SetWindow(frame, true);
    }
    // The window is the application root's only child, and each call takes a fresh reference that
    // the fixture holds.
    AtkObject* Window() { return Ref(atk_object_ref_accessible_child(tree.Root(), 0)); }
    AtkObject* Child(AtkObject* parent, int i) {
        return Ref(atk_object_ref_accessible_child(parent, i));
    }
    // The test keeps every reference it took until its end.
    AtkObject* Ref(AtkObject* object) {
        // A null result is not stored, so a missing child just yields null.
        if (object)
            refs_.emplace_back(object, g_object_unref);
        return object;
    }
    // These paths mirror the model: button and bar are the window's first two children, and the
    // label is the first child of the panel at index 2.
    AtkObject* Button() { return Child(Window(), 0); }
    AtkObject* Bar() { return Child(Window(), 1); }
    AtkObject* Label() { return Child(Child(Window(), 2), 0); }

private:
    // Each held reference is released through g_object_unref when the fixture is destroyed.
    std::vector<std::unique_ptr<AtkObject, void (*)(gpointer)>> refs_;
};

bool HasState(AtkObject* object, AtkStateType state) {
    // The state set comes back as a new reference and is released before returning.
    AtkStateSet* set = atk_object_ref_state_set(object);
    bool has = atk_state_set_contains_state(set, state);
    g_object_unref(set);
    return has;
}

// Records the signals an object emits, by name and detail.
struct TSignalLog {
    std::vector<std::string> Names;
    // Formats the signal name, adds "::detail" when the emission has a detail quark and then a
    // space and the value if one is given, as in "state-change::enabled false".
    static void Record(GSignalInvocationHint* hint, TSignalLog* log, const char* detail) {
        std::string name = g_signal_name(hint->signal_id);
        if (hint->detail)
            name += std::string("::") + g_quark_to_string(hint->detail);
        log->Names.push_back(detail ? name + " " + detail : name);
    }
};

// values[0] is the emitting instance, so values[2] is the signal's second argument, the boolean of
// state-change, logged as true or false.
gboolean RecordEmission(GSignalInvocationHint* hint, guint count, const GValue* values,
                        gpointer data) {
    std::string detail;
    if (count > 2 && G_VALUE_HOLDS_BOOLEAN(&values[2]))
        detail = g_value_get_boolean(&values[2]) ? "true" : "false";
    TSignalLog::Record(hint, static_cast<TSignalLog*>(data),
                       detail.empty() ? nullptr : detail.c_str());
    // Returning TRUE keeps the hook installed for later emissions.
    return TRUE;
}

struct THook {
    guint Signal;
    gulong Id;
    // Detail 0 makes the hook run for emissions with any detail, so one hook covers every state
    // name.
    THook(const char* name, TSignalLog& log)
        : Signal(g_signal_lookup(name, ATK_TYPE_OBJECT)),
          Id(g_signal_add_emission_hook(Signal, 0, RecordEmission, &log, nullptr)) {}
    // Removing the hook in the destructor keeps it from writing to a log that has gone.
    ~THook() { g_signal_remove_emission_hook(Signal, Id); }
};

} // namespace

TEST_F(TAtkTreeTest, RolesNamesAndInterfacesFollowTheModel) {
    EXPECT_EQ(atk_object_get_role(tree.Root()), ATK_ROLE_APPLICATION);
    EXPECT_STREQ(atk_object_get_name(tree.Root()), "Setup");
    ASSERT_EQ(atk_object_get_n_accessible_children(tree.Root()), 1);

    struct Case {
        const char* What;
        AtkObject* Object;
        AtkRole Role;
        const char* Name;
        bool Action, Value, Text, Window;
    };
    // Every object is a component, but only the button has actions, only the bar a value, only the
    // label text and only the frame the window interface.
    const Case cases[] = {
        {"frame", Window(), ATK_ROLE_FRAME, "Installiere neue Programmdateien", false, false, false,
         true},
        {"button", Button(), ATK_ROLE_PUSH_BUTTON, "Start", true, false, false, false},
        {"bar", Bar(), ATK_ROLE_PROGRESS_BAR, "", false, true, false, false},
        {"label", Label(), ATK_ROLE_LABEL, "Meldung:\nVerschiebe Datei \"W\xC3\xB6rter.txt\"",
         false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_NE(c.Object, nullptr);
        EXPECT_EQ(atk_object_get_role(c.Object), c.Role);
        EXPECT_STREQ(atk_object_get_name(c.Object), c.Name);
        EXPECT_TRUE(ATK_IS_COMPONENT(c.Object));
        EXPECT_EQ(ATK_IS_ACTION(c.Object), c.Action);
        EXPECT_EQ(ATK_IS_VALUE(c.Object), c.Value);
        EXPECT_EQ(ATK_IS_TEXT(c.Object), c.Text);
        EXPECT_EQ(ATK_IS_WINDOW(c.Object), c.Window);
    }
    EXPECT_EQ(atk_object_get_parent(Button()), Window());
    EXPECT_EQ(atk_object_get_parent(Window()), tree.Root());
    // The window is child 0 of the application root; the bar is child 1 of the window.
    EXPECT_EQ(atk_object_get_index_in_parent(Bar()), 1);
    EXPECT_EQ(atk_object_get_index_in_parent(Window()), 0);
}

TEST_F(TAtkTreeTest, StatesValueTextAndExtents) {
    struct Case {
        AtkStateType State;
        bool Button, Label;
    };
    // The label is neither focusable nor default, a multi-line label is not single-line, and
    // neither object is focused in this setup.
    const Case cases[] = {
        {ATK_STATE_ENABLED, true, true},       {ATK_STATE_SENSITIVE, true, true},
        {ATK_STATE_FOCUSABLE, true, false},    {ATK_STATE_DEFAULT, true, false},
        {ATK_STATE_SHOWING, true, true},       {ATK_STATE_MULTI_LINE, false, true},
        {ATK_STATE_SINGLE_LINE, false, false}, {ATK_STATE_FOCUSED, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(atk_state_type_get_name(c.State));
        EXPECT_EQ(HasState(Button(), c.State), c.Button);
        EXPECT_EQ(HasState(Label(), c.State), c.Label);
    }

    gdouble current = -1;
    // Only the current value is requested; nullptr skips the text.
    atk_value_get_value_and_text(ATK_VALUE(Bar()), &current, nullptr);
    EXPECT_EQ(current, 1);
    AtkRange* range = atk_value_get_range(ATK_VALUE(Bar()));
    EXPECT_EQ(atk_range_get_lower_limit(range), 0);
    EXPECT_EQ(atk_range_get_upper_limit(range), 4);
    // The range belongs to the caller and must be freed.
    atk_range_free(range);

    AtkText* text = ATK_TEXT(Label());
    EXPECT_EQ(atk_text_get_character_count(text), 38); // the umlaut is one character
    // Offsets 9 to 25 skip "Meldung:" and the single newline, leaving the 16 characters of
    // "Verschiebe Datei".
    gchar* slice = atk_text_get_text(text, 9, 25);
    EXPECT_STREQ(slice, "Verschiebe Datei");
    g_free(slice);

    gint x, y, w, h;
    atk_component_get_extents(ATK_COMPONENT(Button()), &x, &y, &w, &h, ATK_XY_SCREEN);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({106, 78, 60, 60}));
    atk_component_get_extents(ATK_COMPONENT(Button()), &x, &y, &w, &h, ATK_XY_WINDOW);
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({6, 28}));
    // The accelerator 'S' becomes a lowercase keybinding with the Alt modifier.
    EXPECT_STREQ(atk_action_get_keybinding(ATK_ACTION(Button()), 0), "<Alt>s");
}

TEST_F(TAtkTreeTest, ChangesBecomeSignalsOfWhatChanged) {
    // Fetched before the changes so the test can watch this same ATK object follow them.
    AtkObject* shownButton = Button();
    // The label must exist on the ATK side before its text change is tested.
    ASSERT_NE(Label(), nullptr);
    TSignalLog log;
    THook states("state-change", log), properties("property-change", log);

    button.States &= ~asEnabled;
    tree.Changed(button, TAccessibleChange::States);
    // Disabling one flag reports two ATK states, enabled and sensitive.
    EXPECT_EQ(log.Names, (std::vector<std::string>{"state-change::enabled false",
                                                   "state-change::sensitive false"}));
    log.Names.clear();
    tree.Changed(button, TAccessibleChange::States); // nothing changed: nothing told
    EXPECT_TRUE(log.Names.empty());

    button.Name = "Ende";
    tree.Changed(button, TAccessibleChange::Name);
    EXPECT_EQ(log.Names, (std::vector<std::string>{"property-change::accessible-name"}));
    // The object fetched earlier now returns the new name.
    EXPECT_STREQ(atk_object_get_name(shownButton), "Ende");

    log.Names.clear();
    button.States |= asEnabled | asFocused;
    tree.Changed(button, TAccessibleChange::Focus);
    // Enabling and focusing in one change yield three state signals.
    EXPECT_EQ(log.Names.size(), 3u);
    EXPECT_TRUE(HasState(shownButton, ATK_STATE_FOCUSED));

    label.Text = "Meldung:\n\rFertig";
    TSignalLog text;
    // text-insert belongs to the AtkText interface, so it is looked up on ATK_TYPE_TEXT, and it is
    // hooked only around this one change.
    guint insert = g_signal_lookup("text-insert", ATK_TYPE_TEXT);
    gulong hook = g_signal_add_emission_hook(insert, 0, RecordEmission, &text, nullptr);
    tree.Changed(label, TAccessibleChange::Text);
    g_signal_remove_emission_hook(insert, hook);
    EXPECT_EQ(text.Names.size(), 1u);

    // Destroying the model object marks the ATK object defunct and empties its name, while the
    // fixture's reference keeps the object itself alive.
    tree.Changed(button, TAccessibleChange::Destroyed);
    EXPECT_TRUE(HasState(shownButton, ATK_STATE_DEFUNCT));
    EXPECT_EQ(atk_object_get_name(shownButton), std::string());
}

TEST_F(TAtkTreeTest, AWindowIsActivatedBeforeItIsActive) {
    AtkObject* window = Window();
    TSignalLog log;
    THook states("state-change", log);
    // Hooks the window interface's own signals with a capture-free callback that logs only the
    // signal name.
    auto hookWindow = [&](const char* name) {
        return g_signal_add_emission_hook(
            g_signal_lookup(name, ATK_TYPE_WINDOW), 0,
            [](GSignalInvocationHint* hint, guint, const GValue*, gpointer data) -> gboolean {
                static_cast<TSignalLog*>(data)->Names.push_back(g_signal_name(hint->signal_id));
                return TRUE;
            },
            &log, nullptr);
    };
    gulong activate = hookWindow("activate"), deactivate = hookWindow("deactivate");
    // Activating and then deactivating must leave the window without the active state.
    tree.WindowActivated(frame, true);
    tree.WindowActivated(frame, false);
    g_signal_remove_emission_hook(g_signal_lookup("activate", ATK_TYPE_WINDOW), activate);
    g_signal_remove_emission_hook(g_signal_lookup("deactivate", ATK_TYPE_WINDOW), deactivate);
    // Orca 43 says nothing of a window already active when "activate" comes.
    EXPECT_EQ(log.Names, (std::vector<std::string>{"activate", "state-change::active true",
                                                   "deactivate", "state-change::active false"}));
    EXPECT_FALSE(HasState(window, ATK_STATE_ACTIVE));
}

TEST_F(TAtkTreeTest, AFocusIsToldOfAnObjectNotYetAskedFor) {
    TSignalLog log;
    THook states("state-change", log);
    button.States |= asFocused;
    // The button has not been fetched through ATK yet, but focusing it must still emit "focused
    // true".
    tree.Changed(button, TAccessibleChange::Focus);
    EXPECT_EQ(log.Names, (std::vector<std::string>{"state-change::focused true"}));
}

TEST_F(TAtkTreeTest, TheFocusIsToldWhenItsWindowBecomesActive) {
    // As the model does: a control is focused only while its window is active.
    tree.Changed(button, TAccessibleChange::Focus);
    EXPECT_FALSE(HasState(Button(), ATK_STATE_FOCUSED));
    TSignalLog log;
    THook states("state-change", log);
    button.States |= asFocused;
    // Activating the window must re-check the focus and tell it, along with the window's own state
    // changes.
    tree.WindowActivated(frame, true);
    EXPECT_TRUE(HasState(Button(), ATK_STATE_FOCUSED));
    EXPECT_NE(std::find(log.Names.begin(), log.Names.end(), "state-change::focused true"),
              log.Names.end());
}

TEST_F(TAtkTreeTest, ActionsWaitForTheProgramsDispatch) {
    AtkObject* shownButton = Button();
    // The call accepts at once but only queues the action; the model's action runs when the
    // program calls RunPendingActions.
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(shownButton), 0));
    EXPECT_EQ(button.Performed, 0) << "performed inside the bridge's call";
    EXPECT_TRUE(tree.HasPendingActions());
    tree.RunPendingActions();
    EXPECT_EQ(button.Performed, 1);

    struct Case {
        const char* What;
        TAccessibleStates States;
        int Index;
        bool Accepted;
    };
    // A disabled object or an out-of-range action index is refused; the enabled case queues
    // another press.
    const Case cases[] = {
        {"disabled", asVisible, 0, false},
        {"no such action", asEnabled, 1, false},
        {"enabled", asEnabled, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        button.States = c.States;
        EXPECT_EQ(atk_action_do_action(ATK_ACTION(shownButton), c.Index), c.Accepted);
    }
    // A button gone before the program dispatched is not pressed.
    tree.Changed(button, TAccessibleChange::Destroyed);
    tree.RunPendingActions();
    EXPECT_EQ(button.Performed, 1);
}

TEST_F(TAtkTreeTest, AnnouncementsShowANotificationAgainForEachReport) {
    AtkObject* window = Window();
    int modelChildren = atk_object_get_n_accessible_children(window);
    TSignalLog log;
    THook states("state-change", log), children("children-changed", log);
    std::vector<std::string> announced;
    // When the ATK in use has no announcement signal, the lookup returns 0 and the hook and its
    // check are skipped.
    guint announcement = g_signal_lookup("announcement", ATK_TYPE_OBJECT);
    gulong hook = announcement ? g_signal_add_emission_hook(
                                     announcement, 0,
                                     [](GSignalInvocationHint*, guint, const GValue* values,
                                        gpointer data) -> gboolean {
                                         static_cast<std::vector<std::string>*>(data)->push_back(
                                             g_value_get_string(&values[1]));
                                         return TRUE;
                                     },
                                     &announced, nullptr)
                               : 0;

    // Two reports on the same frame, the second with assertive priority.
    tree.Announce(frame, "Meldung:\n\rErstelle Ordner", TAnnouncePriority::Polite);
    tree.Announce(frame, "Ein Fehler ist aufgetreten:\n\rKonnte Datei nicht verschieben.",
                  TAnnouncePriority::Assertive);
    if (hook)
        g_signal_remove_emission_hook(announcement, hook);

    // Both reports share one added notification child.
    ASSERT_EQ(atk_object_get_n_accessible_children(window), modelChildren + 1);
    AtkObject* note = Child(window, modelChildren);
    EXPECT_EQ(atk_object_get_role(note), ATK_ROLE_NOTIFICATION);
    EXPECT_STREQ(atk_object_get_name(note),
                 "Ein Fehler ist aufgetreten:\nKonnte Datei nicht verschieben.");
    EXPECT_TRUE(HasState(note, ATK_STATE_SHOWING));
    // The first report adds the child and shows it; the second hides it and shows it again, so it
    // is presented anew.
    EXPECT_EQ(log.Names, (std::vector<std::string>{
                             "children-changed::add", "state-change::visible true",
                             "state-change::showing true", "state-change::showing false",
                             "state-change::visible true", "state-change::showing true"}));
    if (announcement) {
        EXPECT_EQ(announced, (std::vector<std::string>{
                                 "Meldung:\nErstelle Ordner",
                                 "Ein Fehler ist aufgetreten:\nKonnte Datei nicht verschieben."}));
    }
    // The live attribute follows the latest report's priority, assertive from the error.
    AtkAttributeSet* attributes = atk_object_get_attributes(note);
    std::string live;
    for (GSList* a = attributes; a; a = a->next)
        if (std::string(static_cast<AtkAttribute*>(a->data)->name) == "live")
            live = static_cast<AtkAttribute*>(a->data)->value;
    atk_attribute_set_free(attributes);
    EXPECT_EQ(live, "assertive");
}

TEST_F(TAtkTreeTest, TheBridgeHearsThroughGlobalListenersAndSeesKeysFirst) {
    // Static because the capture-free callbacks can reach only static data; reset so that a
    // repeated run starts from zero.
    static int heard = 0;
    heard = 0;
    // While the hooks exist, atk_get_root returns the tree's root, so a bridge asking ATK for the
    // application finds this tree.
    atkplugin::TAtkUtilHooks hooks(tree.Root(), [] {});
    EXPECT_EQ(atk_get_root(), tree.Root());
    // The listener is registered under the Gtk:AtkObject:signal form of event name.
    guint listener = atk_add_global_event_listener(
        [](GSignalInvocationHint*, guint, const GValue*, gpointer) -> gboolean {
            ++heard;
            return TRUE;
        },
        "Gtk:AtkObject:state-change");
    ASSERT_NE(listener, 0u);
    ASSERT_NE(Button(), nullptr);
    button.States &= ~asEnabled;
    tree.Changed(button, TAccessibleChange::States);
    EXPECT_EQ(heard, 2); // enabled, sensitive
    atk_remove_global_event_listener(listener);

    static std::vector<guint> keys;
    keys.clear();
    guint keyListener = atk_add_key_event_listener(
        [](AtkKeyEventStruct* event, gpointer) -> gint {
            keys.push_back(event->keyval);
            return event->keyval == 'x'; // the screen reader's own key
        },
        nullptr);
    // Key presses are offered to the ATK key listeners, and Key returns true when one of them
    // consumed the press.
    fltk::TPluginKeyEvent key;
    key.KeySym = ' ';
    EXPECT_FALSE(hooks.Key(key));
    key.KeySym = 'x';
    EXPECT_TRUE(hooks.Key(key));
    // Both keys reached the listener in order; only the space went back to the program.
    EXPECT_EQ(keys, (std::vector<guint>{' ', 'x'}));
    atk_remove_key_event_listener(keyListener);
}

TEST(MainContextPumpTest, ServesSourcesInRoundsAndDuringPauses) {
    // The pump drives GLib's default main context from the program's loop: Prepare says how long
    // the loop may wait, Dispatch runs the ready sources and ServeFor serves sources for a given
    // time.
    atkplugin::TMainContextPump pump;
    static int idles = 0;
    idles = 0;
    g_idle_add(
        [](gpointer) -> gboolean {
            ++idles;
            // G_SOURCE_REMOVE makes each idle run once.
            return G_SOURCE_REMOVE;
        },
        nullptr);
    // A ready source asks the program's loop not to sleep.
    fltk::TPollRequest request = pump.Prepare();
    EXPECT_EQ(request.TimeoutMs, 0);
    pump.Dispatch({});
    EXPECT_EQ(idles, 1);
    // Nothing left: the loop may sleep as long as it likes.
    EXPECT_EQ(pump.Prepare().TimeoutMs, -1);
    // A dispatch with nothing ready must run nothing.
    pump.Dispatch({});

    g_idle_add(
        [](gpointer) -> gboolean {
            ++idles;
            return G_SOURCE_REMOVE;
        },
        nullptr);
    // A pause of 1 ms is enough to run the pending idle.
    pump.ServeFor(std::chrono::milliseconds(1));
    EXPECT_EQ(idles, 2);
}
