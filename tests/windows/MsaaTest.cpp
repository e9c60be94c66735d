// The accessibility tree as MSAA's IAccessible, read in process as oleacc hands it out:
// roles, names (Windows-1252 as UTF-16), values, states of a small model; child ids by
// index and by event id; the default action run later from the window's queue; objects
// of destroyed controls disconnected; announcements on the status element.
#include "tests/support/FakeAccessible.h"
#include "vcl/backends/win32/ComPause.h"
#include "vcl/backends/win32/MsaaTree.h"
#include "win32/Cp1252Text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vcl;
using vcl::winapi::kAccessibleAction;
using vcl::winapi::kIidAccessible;
using vcl::winapi::TMsaaTree;

// UI Automation's own request of a window, which MSAA's answer leaves to the system.
constexpr LONG kUiaRootObjectId = -25;

using TFakeObject = accessible::TFakeAccessible;

// Sends the tree's posted action message back into the tree. GWLP_USERDATA stays zero until SetUp
// stores the tree, hence the null check; other messages go to the default procedure.
LRESULT CALLBACK TestWindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* tree = reinterpret_cast<TMsaaTree*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == kAccessibleAction && tree) {
        tree->PerformAction(w, l);
        return 0;
    }
    return ::DefWindowProcA(window, message, w, l);
}

// Child ids reach IAccessible calls as VT_I4 VARIANTs; CHILDID_SELF, which is 0, names the object
// itself.
VARIANT Id(LONG id) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Copies by the stored length rather than up to a terminator, then frees the BSTR; a null BSTR
// gives an empty string.
std::wstring Take(BSTR text) {
    std::wstring out = text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return out;
}

// Each test runs on an apartment-threaded COM thread. A message-only window carries the tree in
// its user data. The model is a frame holding a button, a panel with a progress bar, and a
// multi-line status text, and client is the object a screen reader would get.
class MsaaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree's objects are handed out through COM, so the apartment must exist first;
        // CoUninitialize in TearDown balances it.
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        WNDCLASSA wc{};
        wc.lpfnWndProc = TestWindowProcedure;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "MsaaTestWindow";
        ::RegisterClassA(&wc);
        // A message-only window: the test needs a queue, not a display.
        window = ::CreateWindowExA(0, "MsaaTestWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   wc.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        // The tree is built in place only now, since it needs the window; the address stored next
        // stays valid as long as the optional holds it.
        tree.emplace(window);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&*tree));

        frame.Role = TAccessibleRole::Frame;
        frame.Name = "Installiere neue Programmdateien";
        // Bounds read as left, top, right, bottom: start's {8, 30, 68, 90} becomes location 8,30
        // and size 60 by 60 in the location test.
        frame.Bounds = {0, 0, 792, 98};
        start.Role = TAccessibleRole::PushButton;
        start.Name = "Start";
        start.Accelerator = 's';
        start.Actions = 1;
        start.ActionName = win32::Cp1252("Drücken");
        start.States |= asFocusable | asFocused | asDefault;
        start.Bounds = {8, 30, 68, 90};
        panel.Role = TAccessibleRole::Panel;
        panel.Name = "Fortschritt";
        panel.Bounds = {2, 2, 790, 22};
        bar.Role = TAccessibleRole::ProgressBar;
        // Value 2 on the range 0 to 5 is read out as 40%: (2 - 0) / (5 - 0) = 0.4.
        bar.Value = TAccessibleValue{2, 0, 5};
        bar.Bounds = {4, 4, 788, 20};
        status.Text = win32::Cp1252("Ordner werden erstellt.\n\rDateien können warten.");
        status.States |= asMultiLine;
        status.Bounds = {79, 24, 788, 94};
        // The order of adding fixes the 1-based child ids: start 1, panel 2, status 3, and bar 1
        // under panel.
        frame.Add(start);
        frame.Add(panel);
        panel.Add(bar);
        frame.Add(status);
        tree->SetRoot(&frame);
        client = Client();
    }
    // Reverse of SetUp: the client is released before the tree that backs it, the tree before its
    // window, and COM is left last.
    void TearDown() override {
        if (client)
            client->Release();
        tree.reset();
        if (window)
            ::DestroyWindow(window);
        ::CoUninitialize();
    }

    // The client object as a screen reader gets it: through WM_GETOBJECT's answer.
    IAccessible* Client() {
        // OBJID_CLIENT is negative; casting through LONG sign-extends it into LPARAM.
        const std::optional<LRESULT> answer =
            tree->Answer(0, static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT)));
        if (!answer)
            return nullptr;
        IAccessible* object = nullptr;
        ::ObjectFromLresult(*answer, kIidAccessible, 0, reinterpret_cast<void**>(&object));
        // Null if the answer could not be turned into an object; the tests check this with
        // ASSERT_NE.
        return object;
    }

    IAccessible* Child(IAccessible* parent, LONG id) {
        IDispatch* dispatch = nullptr;
        // A child that has no object of its own gives no dispatch, so both the result and the
        // pointer are checked.
        if (FAILED(parent->get_accChild(Id(id), &dispatch)) || !dispatch)
            return nullptr;
        IAccessible* object = nullptr;
        dispatch->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&object));
        dispatch->Release();
        // The caller owns one reference to the returned object and releases it.
        return object;
    }

    static std::wstring Name(IAccessible* o, LONG id = CHILDID_SELF) {
        BSTR name = nullptr;
        o->get_accName(Id(id), &name);
        return Take(name);
    }

    // Dispatches only the messages waiting for the test window, so a posted default action runs
    // here and at no earlier point.
    void Pump() {
        MSG msg;
        while (::PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }

    HWND window = nullptr;
    std::optional<TMsaaTree> tree;
    TFakeObject frame, start, panel, bar, status;
    IAccessible* client = nullptr;
};

TEST_F(MsaaTest, EveryObjectStatesRoleNameValueAndState) {
    ASSERT_NE(client, nullptr);
    struct Case {
        std::vector<LONG> path; // 1-based child indices from the client
        LONG role;
        std::wstring name, value, action, shortcut;
        LONG state;
    };
    // The root answers as the client with the frame's name. The button's action name arrives as
    // UTF-16, and its accelerator 's' reads Alt+S. The panel is a grouping, and the progress bar
    // and the status text are read-only.
    const Case cases[] = {
        {{}, ROLE_SYSTEM_CLIENT, L"Installiere neue Programmdateien", L"", L"", L"", 0},
        {{1},
         ROLE_SYSTEM_PUSHBUTTON,
         L"Start",
         L"",
         L"Dr\u00FCcken",
         L"Alt+S",
         STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_DEFAULT},
        {{2}, ROLE_SYSTEM_GROUPING, L"Fortschritt", L"", L"", L"", 0},
        {{2, 1}, ROLE_SYSTEM_PROGRESSBAR, L"", L"40%", L"", L"", STATE_SYSTEM_READONLY},
        {{3},
         ROLE_SYSTEM_STATICTEXT,
         L"Ordner werden erstellt.\n\rDateien k\u00F6nnen warten.",
         L"",
         L"",
         L"",
         STATE_SYSTEM_READONLY},
    };
    for (const Case& c : cases) {
        IAccessible* o = client;
        o->AddRef();
        // Each step down releases the parent and keeps the child, so exactly one reference is held
        // when the checks run.
        for (LONG index : c.path) {
            IAccessible* next = Child(o, index);
            o->Release();
            o = next;
            ASSERT_NE(o, nullptr);
        }
        SCOPED_TRACE(std::string(c.path.size(), '>'));
        VARIANT v;
        ::VariantInit(&v);
        ASSERT_EQ(o->get_accRole(Id(CHILDID_SELF), &v), S_OK);
        EXPECT_EQ(v.lVal, c.role);
        ASSERT_EQ(o->get_accState(Id(CHILDID_SELF), &v), S_OK);
        EXPECT_EQ(v.lVal, c.state);
        EXPECT_EQ(Name(o), c.name);
        // text is reset before each call because Take has already freed the previous string; a
        // call that left text untouched would otherwise hand a freed BSTR to Take.
        BSTR text = nullptr;
        o->get_accValue(Id(CHILDID_SELF), &text);
        EXPECT_EQ(Take(text), c.value);
        text = nullptr;
        o->get_accDefaultAction(Id(CHILDID_SELF), &text);
        EXPECT_EQ(Take(text), c.action);
        text = nullptr;
        o->get_accKeyboardShortcut(Id(CHILDID_SELF), &text);
        EXPECT_EQ(Take(text), c.shortcut);
        o->Release();
    }
}

TEST_F(MsaaTest, ChildrenByIndexAndByEventIdLocationAndHitTest) {
    ASSERT_NE(client, nullptr);
    LONG count = 0;
    ASSERT_EQ(client->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    // Each VARIANT filled here holds a dispatch reference, which VariantClear releases.
    std::vector<VARIANT> children(3);
    LONG obtained = 0;
    ASSERT_TRUE(SUCCEEDED(::AccessibleChildren(client, 0, 3, children.data(), &obtained)));
    ASSERT_EQ(obtained, 3);
    for (VARIANT& c : children) {
        EXPECT_EQ(c.vt, VT_DISPATCH);
        ::VariantClear(&c);
    }
    // Events name an object by its negative id; the client finds it wherever it is.
    const LONG barId = -tree->ObjectFor(bar)->Id();
    // Child id 3 by index is the status text, the third child.
    EXPECT_EQ(Name(client, 3), L"Ordner werden erstellt.\n\rDateien k\u00F6nnen warten.");
    BSTR value = nullptr;
    ASSERT_EQ(client->get_accValue(Id(barId), &value), S_OK);
    EXPECT_EQ(Take(value), L"40%");
    // 4 is past the three children and -999 names no object, so both are refused with
    // E_INVALIDARG.
    for (LONG bad : {4L, -999L}) {
        BSTR name = nullptr;
        EXPECT_EQ(client->get_accName(Id(bad), &name), E_INVALIDARG) << bad;
    }
    // The location comes back in screen coordinates; subtracting the window's screen origin gives
    // 8,30, with width 68 - 8 = 60 and height 90 - 30 = 60.
    LONG x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(client->accLocation(&x, &y, &w, &h, Id(1)), S_OK);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    EXPECT_EQ(x - origin.x, 8);
    EXPECT_EQ(y - origin.y, 30);
    EXPECT_EQ(w, 60);
    EXPECT_EQ(h, 60);
    VARIANT hit;
    // The point 100,10 lies inside the panel {2,2,790,22} and inside the bar {4,4,788,20}, but
    // outside start, whose x runs from 8 to 68; the hit names the bar, the innermost of them.
    ASSERT_EQ(client->accHitTest(origin.x + 100, origin.y + 10, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    IAccessible* found = nullptr;
    hit.pdispVal->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&found));
    ::VariantClear(&hit);
    ASSERT_NE(found, nullptr);
    VARIANT role;
    found->get_accRole(Id(CHILDID_SELF), &role);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PROGRESSBAR);
    found->Release();
    VARIANT focus;
    // start carries asFocused, so the focus comes back as an object rather than as an id.
    ASSERT_EQ(client->get_accFocus(&focus), S_OK);
    ASSERT_EQ(focus.vt, VT_DISPATCH);
    ::VariantClear(&focus);
}

TEST_F(MsaaTest, TheDefaultActionRunsLaterFromTheWindowsQueue) {
    ASSERT_NE(client, nullptr);
    // S_OK comes back before anything has run, because the action is only posted.
    ASSERT_EQ(client->accDoDefaultAction(Id(1)), S_OK);
    EXPECT_EQ(start.Performed, 0) << "the screen reader's call waited for the action";
    Pump();
    EXPECT_EQ(start.Performed, 1);
    // With asEnabled cleared the call fails with E_FAIL, and the second Pump shows nothing was
    // posted. The status text has no action and answers DISP_E_MEMBERNOTFOUND.
    start.States &= ~asEnabled;
    EXPECT_EQ(client->accDoDefaultAction(Id(1)), E_FAIL);
    EXPECT_EQ(client->accDoDefaultAction(Id(3)), DISP_E_MEMBERNOTFOUND);
    Pump();
    EXPECT_EQ(start.Performed, 1);
}

TEST_F(MsaaTest, ObjectsOfDestroyedControlsAreDisconnected) {
    ASSERT_NE(client, nullptr);
    IAccessible* button = Child(client, 1);
    ASSERT_NE(button, nullptr);
    // An action is posted before the control is destroyed, to check that the destruction drops it.
    ASSERT_EQ(client->accDoDefaultAction(Id(1)), S_OK);
    // The button object already handed out must answer CO_E_OBJNOTCONNECTED from now on.
    tree->Changed(start, TAccessibleChange::Destroyed);
    BSTR name = nullptr;
    EXPECT_EQ(button->get_accName(Id(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(button->accDoDefaultAction(Id(CHILDID_SELF)), CO_E_OBJNOTCONNECTED);
    Pump(); // the action posted before is dropped with the object
    EXPECT_EQ(start.Performed, 0);
    button->Release();

    // Clearing the root disconnects the client too, and WM_GETOBJECT then gets no answer.
    tree->SetRoot(nullptr);
    LONG count = 0;
    EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_FALSE(tree->Answer(0, static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT))));
}

TEST_F(MsaaTest, OnlyTheClientObjectIdIsAnsweredWhateverItsUpperBits) {
    // 0xFFFFFFFC is OBJID_CLIENT, -4, as 32 bits without sign extension, and it is still taken as
    // the client id.
    const std::optional<LRESULT> zeroExtended = tree->Answer(0, static_cast<LPARAM>(0xFFFFFFFCu));
    ASSERT_TRUE(zeroExtended);
    IAccessible* object = nullptr;
    ::ObjectFromLresult(*zeroExtended, kIidAccessible, 0, reinterpret_cast<void**>(&object));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Name(object), L"Installiere neue Programmdateien");
    object->Release();
    // OBJID_WINDOW and UI Automation's root request are left to the system, and 7 names nothing.
    for (LONG other : {static_cast<LONG>(OBJID_WINDOW), kUiaRootObjectId, 7L})
        EXPECT_FALSE(tree->Answer(0, static_cast<LPARAM>(other))) << other;
}

TEST_F(MsaaTest, AnnouncementsRenameTheStatusElementAfterTheControls) {
    ASSERT_NE(client, nullptr);
    // The first announcement adds a fourth child after the three controls.
    tree->AnnounceByName("Ordner C:\\Keldrano erstellt");
    LONG count = 0;
    client->get_accChildCount(&count);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(Name(client, 4), L"Ordner C:\\Keldrano erstellt");
    // A second announcement renames that child instead of adding a fifth, and its name is
    // converted from Windows-1252 like the other names.
    tree->AnnounceByName("Fehler: W\xF6rter.txt");
    client->get_accChildCount(&count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Name(client, 4), L"Fehler: W\u00F6rter.txt");
}

} // namespace

namespace {

// Long enough for a call from another apartment to come through many times over.
constexpr DWORD kPauseMs = 1500;
// How long the test lets a reader that was not answered in the pause finish afterwards.
constexpr int kFinishTurns = 100;
// The reader gets up to 100 turns of 50 ms, about 5 s, to finish after the pause.
constexpr DWORD kTurnMs = 50;

TEST_F(MsaaTest, APauseAnswersScreenReadersButTakesNoOtherMessage) {
    ASSERT_NE(client, nullptr);
    IStream* stream = nullptr;
    // The client is marshalled for another apartment, so the reader's calls arrive through a proxy
    // and must be delivered by this thread.
    ASSERT_EQ(::CoMarshalInterThreadInterfaceInStream(kIidAccessible, client, &stream), S_OK);
    std::atomic<bool> answered = false, finished = false;
    std::wstring name;
    // A screen reader in another apartment asks while the program pauses.
    std::thread reader([&] {
        ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        IAccessible* proxy = nullptr;
        if (SUCCEEDED(::CoGetInterfaceAndReleaseStream(stream, kIidAccessible,
                                                       reinterpret_cast<void**>(&proxy)))) {
            // A cross-apartment call through the proxy; during the pause it can only be answered
            // if the pause lets COM's calls through.
            name = Name(proxy, 1);
            answered = true;
            proxy->Release();
        }
        ::CoUninitialize();
        finished = true;
    });
    // Posted before the pause, so a pause that dispatched ordinary messages would run it and raise
    // pressesInPause.
    ASSERT_EQ(client->accDoDefaultAction(Id(1)), S_OK); // posted: must wait for the queue
    vcl::winapi::PauseAnsweringScreenReaders(kPauseMs);
    // Both are read right after the pause, before the loop below dispatches anything.
    const bool answeredInPause = answered;
    const int pressesInPause = start.Performed;
    // Lets a reader that was not answered finish, and the action run.
    for (int turns = 0; !finished && turns < kFinishTurns; ++turns) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kTurnMs, QS_ALLINPUT);
        MSG msg;
        // Every message of the thread is dispatched, not only the window's, so a call from the
        // reader that is still waiting gets through.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    Pump();
    ASSERT_TRUE(finished) << "the reader was never answered";
    reader.join();
    EXPECT_TRUE(answeredInPause);
    EXPECT_EQ(name, L"Start");
    // No press during the pause shows that the posted action waited; the single press afterwards
    // shows it was kept and not dropped.
    EXPECT_EQ(pressesInPause, 0);
    EXPECT_EQ(start.Performed, 1);
}

} // namespace
