// What a Windows screen reader does with Setup's windows, for the wine tests: reads a
// window's tree through oleacc from another process, performs a push button's default
// action, follows the window events, and changes the system's colours.
//   msaa-probe tree CAPTION            the tree of the top-level window titled CAPTION
//   msaa-probe press CAPTION NAME      the default action of the push button NAME
//   msaa-probe events CAPTION          window events until that window is gone
//   msaa-probe face RRGGBB             sets the button face colour, prints the old one
//   msaa-probe signal NAME             sets the named event
// Texts are printed in UTF-8, one object or event a line.
#include "win32/windows/WinApi.h"

#include <ole2.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Defined here: oleacc's import library would make IID_IAccessible an import stub.
constexpr IID kIidAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr int kFindTries = 100;
constexpr DWORD kFindPauseMs = 100;
constexpr DWORD kEventPollMs = 50;

std::string Utf8(const wchar_t* text, UINT length) {
    if (!text || length == 0)
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), size, nullptr,
                          nullptr);
    // One line per object: line breaks of a multi-line text are shown as "|".
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = '|';
    return out;
}

std::string Take(BSTR text) {
    std::string out = Utf8(text, text ? ::SysStringLen(text) : 0);
    ::SysFreeString(text);
    return out;
}

VARIANT Self() {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

const char* RoleName(LONG role) {
    switch (role) {
    case ROLE_SYSTEM_CLIENT:
        return "client";
    case ROLE_SYSTEM_WINDOW:
        return "window";
    case ROLE_SYSTEM_DIALOG:
        return "dialog";
    case ROLE_SYSTEM_ALERT:
        return "alert";
    case ROLE_SYSTEM_PUSHBUTTON:
        return "pushbutton";
    case ROLE_SYSTEM_STATICTEXT:
        return "statictext";
    case ROLE_SYSTEM_GROUPING:
        return "grouping";
    case ROLE_SYSTEM_PROGRESSBAR:
        return "progressbar";
    case ROLE_SYSTEM_GRAPHIC:
        return "graphic";
    case ROLE_SYSTEM_TEXT:
        return "text";
    default:
        return "other";
    }
}

struct TDescription {
    std::string Role, Name, Value, Action, Shortcut;
    LONG State = 0;
    LONG X = 0, Y = 0, W = 0, H = 0;
};

TDescription Describe(IAccessible* object, VARIANT child) {
    TDescription d;
    VARIANT v;
    ::VariantInit(&v);
    if (SUCCEEDED(object->get_accRole(child, &v)) && v.vt == VT_I4)
        d.Role = RoleName(v.lVal);
    ::VariantClear(&v);
    if (SUCCEEDED(object->get_accState(child, &v)) && v.vt == VT_I4)
        d.State = v.lVal;
    ::VariantClear(&v);
    BSTR text = nullptr;
    if (object->get_accName(child, &text) == S_OK)
        d.Name = Take(text);
    text = nullptr;
    if (object->get_accValue(child, &text) == S_OK)
        d.Value = Take(text);
    text = nullptr;
    if (object->get_accDefaultAction(child, &text) == S_OK)
        d.Action = Take(text);
    text = nullptr;
    if (object->get_accKeyboardShortcut(child, &text) == S_OK)
        d.Shortcut = Take(text);
    object->accLocation(&d.X, &d.Y, &d.W, &d.H, child);
    return d;
}

void Print(const TDescription& d, int depth) {
    std::printf("%*s%s name=\"%s\" value=\"%s\" action=\"%s\" key=\"%s\" state=%lx at=%ld,%ld "
                "size=%ldx%ld\n",
                depth * 2, "", d.Role.c_str(), d.Name.c_str(), d.Value.c_str(), d.Action.c_str(),
                d.Shortcut.c_str(), static_cast<unsigned long>(d.State), d.X, d.Y, d.W, d.H);
}

HWND FindTopLevel(const char* caption) {
    for (int i = 0; i < kFindTries; ++i) {
        if (HWND window = ::FindWindowA(nullptr, caption))
            return window;
        ::Sleep(kFindPauseMs);
    }
    std::fprintf(stderr, "no window titled \"%s\"\n", caption);
    std::exit(2);
}

IAccessible* ClientOf(HWND window) {
    IAccessible* client = nullptr;
    const HRESULT hr =
        ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                     reinterpret_cast<void**>(&client));
    if (FAILED(hr) || !client) {
        std::fprintf(stderr, "AccessibleObjectFromWindow failed: %lx\n",
                     static_cast<unsigned long>(hr));
        std::exit(3);
    }
    return client;
}

// Visits every object below `object`, as full objects or as simple children.
template <class Visit> void Walk(IAccessible* object, int depth, Visit&& visit) {
    LONG count = 0;
    object->get_accChildCount(&count);
    if (count <= 0)
        return;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG obtained = 0;
    if (SUCCEEDED(::AccessibleChildren(object, 0, count, children.data(), &obtained))) {
        for (LONG i = 0; i < obtained; ++i) {
            VARIANT& c = children[i];
            IAccessible* child = nullptr;
            if (c.vt == VT_DISPATCH && c.pdispVal &&
                SUCCEEDED(
                    c.pdispVal->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&child)))) {
                visit(child, Self(), depth);
                Walk(child, depth + 1, visit);
                child->Release();
            } else if (c.vt == VT_I4) {
                visit(object, c, depth);
            }
            ::VariantClear(&c);
        }
    }
}

BOOL CALLBACK PrintChildWindow(HWND window, LPARAM) {
    IAccessible* client = nullptr;
    if (SUCCEEDED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                               kIidAccessible,
                                               reinterpret_cast<void**>(&client))) &&
        client) {
        std::printf("[child window] ");
        Print(Describe(client, Self()), 0);
        client->Release();
    }
    return TRUE;
}

// The window's client object and everything below it, then the client objects of its
// child windows (the system's box is made of them).
int Tree(const char* caption) {
    HWND window = FindTopLevel(caption);
    IAccessible* client = ClientOf(window);
    Print(Describe(client, Self()), 0);
    Walk(client, 1, [](IAccessible* o, VARIANT c, int depth) {
        const TDescription d = Describe(o, c);
        if (!d.Role.empty())
            Print(d, depth);
    });
    client->Release();
    ::EnumChildWindows(window, PrintChildWindow, 0);
    return 0;
}

int Press(const char* caption, const std::string& name) {
    IAccessible* client = ClientOf(FindTopLevel(caption));
    HRESULT result = E_INVALIDARG;
    bool found = false;
    Walk(client, 1, [&](IAccessible* o, VARIANT c, int) {
        const TDescription d = Describe(o, c);
        if (!found && d.Role == "pushbutton" && d.Name == name) {
            found = true;
            result = o->accDoDefaultAction(c);
        }
    });
    client->Release();
    std::printf("%s %lx\n", found ? "pressed" : "not found", static_cast<unsigned long>(result));
    return found && SUCCEEDED(result) ? 0 : 1;
}

const char* EventName(DWORD event) {
    switch (event) {
    case EVENT_OBJECT_FOCUS:
        return "focus";
    case EVENT_OBJECT_NAMECHANGE:
        return "name";
    case EVENT_OBJECT_VALUECHANGE:
        return "value";
    case EVENT_OBJECT_STATECHANGE:
        return "state";
    case EVENT_OBJECT_SHOW:
        return "show";
    case EVENT_OBJECT_HIDE:
        return "hide";
    case EVENT_OBJECT_LIVEREGIONCHANGED:
        return "live";
    default:
        return nullptr;
    }
}

struct TEvent {
    DWORD Event;
    HWND Window;
    LONG Object, Child;
};

HWND watched = nullptr;
std::vector<TEvent> pending;

// Only takes note: wine may deliver the event while the program waits for it to return,
// and a call back into the program from here would wait for that program in turn.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
    if (EventName(event) && window == watched && object == static_cast<LONG>(OBJID_CLIENT))
        pending.push_back({event, window, object, child});
}

void PrintEvent(const TEvent& e) {
    IAccessible* source = nullptr;
    VARIANT which;
    ::VariantInit(&which);
    if (FAILED(::AccessibleObjectFromEvent(e.Window, e.Object, e.Child, &source, &which)) ||
        !source) {
        std::printf("%s gone\n", EventName(e.Event));
        return;
    }
    const TDescription d = Describe(source, which);
    std::printf("%s %s name=\"%s\" value=\"%s\" state=%lx\n", EventName(e.Event), d.Role.c_str(),
                d.Name.c_str(), d.Value.c_str(), static_cast<unsigned long>(d.State));
    std::fflush(stdout);
    source->Release();
    ::VariantClear(&which);
}

int Events(const char* caption) {
    watched = FindTopLevel(caption);
    DWORD process = 0;
    ::GetWindowThreadProcessId(watched, &process);
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_LIVEREGIONCHANGED,
                                           nullptr, OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return 3;
    std::printf("listening\n");
    std::fflush(stdout);
    while (::IsWindow(watched)) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        // Reading one may let more arrive: they wait their turn.
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const TEvent e = pending[i]; // the list may grow meanwhile
            PrintEvent(e);
        }
        pending.clear();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kEventPollMs, QS_ALLINPUT);
    }
    ::UnhookWinEvent(hook);
    return 0;
}

int Face(const char* rrggbb) {
    const unsigned long rgb = std::strtoul(rrggbb, nullptr, 16);
    const COLORREF old = ::GetSysColor(COLOR_BTNFACE);
    std::printf("%02x%02x%02x\n", GetRValue(old), GetGValue(old), GetBValue(old));
    const INT which[] = {COLOR_BTNFACE};
    const COLORREF value[] = {
        static_cast<COLORREF>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16))};
    return ::SetSysColors(1, which, value) ? 0 : 1;
}

int Signal(const char* name) {
    HANDLE event = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, name);
    const bool set = event && ::SetEvent(event);
    if (event)
        ::CloseHandle(event);
    return set ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 64;
    if (command == "tree" && argc == 3)
        status = Tree(argv[2]);
    else if (command == "press" && argc == 4)
        status = Press(argv[2], argv[3]);
    else if (command == "events" && argc == 3)
        status = Events(argv[2]);
    else if (command == "face" && argc == 3)
        status = Face(argv[2]);
    else if (command == "signal" && argc == 3)
        status = Signal(argv[2]);
    else
        std::fprintf(stderr, "usage: msaa-probe tree|press|events|face|signal ...\n");
    ::CoUninitialize();
    return status;
}
