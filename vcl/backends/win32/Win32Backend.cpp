/*
 * Implements IBackend on Win32. The constructor registers the application and form window classes
 * and creates the application window, which the destructor destroys. ProcessPending, WaitEvent and
 * ShowMessageBox run inside a TDispatch scope and call RethrowFailure after each message and after
 * the box, so a failure held by the dispatch comes out to their caller. Font metrics and text
 * widths go to the context's TWin32Fonts, which the windows' surfaces share.
 */
#include "vcl/backends/win32/Win32Backend.h"

#include "vcl/Exception.h"
#include "vcl/backends/win32/Win32Context.h"
#include "vcl/backends/win32/Win32MessageBox.h"
#include "vcl/backends/win32/Win32Window.h"

namespace vcl::winapi {

namespace {

// MessageBeep's "simple beep", the sound every report of an error makes.
constexpr UINT kSimpleBeep = 0xFFFFFFFF;
// The application window's style: a caption for the taskbar, never a visible area.
constexpr DWORD kApplicationStyle =
    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;

// The application window handles nothing itself: every message goes to the default procedure, so
// it serves only as caption, taskbar entry and owner.
LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    return ::DefWindowProcA(window, message, w, l);
}

void RegisterClass(HINSTANCE instance, const char* name, WNDPROC procedure) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    // When the module has no MAINICON resource, LoadIconA gives null and the class has no icon.
    wc.hIcon = ::LoadIconA(instance, "MAINICON");
    wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    wc.lpszClassName = name;
    // An already registered class counts as success, so a second backend in the same process
    // reuses the classes.
    if (!::RegisterClassExA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Exception(AnsiString("Fensterklasse ") + name + " kann nicht registriert werden");
}

class TWin32Backend : public IBackend {
public:
    TWin32Backend() {
        context_.Instance = ::GetModuleHandleA(nullptr);
        // Both classes must exist before any window is created: the application window here, and
        // every TWin32Window later through kFormClass and Procedure.
        RegisterClass(context_.Instance, kApplicationClass, ApplicationProcedure);
        RegisterClass(context_.Instance, kFormClass, TWin32Window::Procedure);
        // As the platform's library makes it: no size, in the middle of the screen.
        context_.ApplicationWindow = ::CreateWindowExA(
            0, kApplicationClass, "", kApplicationStyle, ::GetSystemMetrics(SM_CXSCREEN) / 2,
            ::GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, context_.Instance,
            nullptr);
        // Win32Main turns this exception into exit code 1.
        if (!context_.ApplicationWindow)
            throw Exception("Anwendungsfenster kann nicht erzeugt werden");
    }
    ~TWin32Backend() override { ::DestroyWindow(context_.ApplicationWindow); }
    TWin32Backend(const TWin32Backend&) = delete;
    TWin32Backend& operator=(const TWin32Backend&) = delete;

    std::unique_ptr<INativeWindow> CreateNativeWindow(const TWindowParams& params,
                                                      IWindowEvents& events) override {
        return std::make_unique<TWin32Window>(context_, params, events);
    }
    void SetApplicationTitle(const AnsiString& title) override {
        ::SetWindowTextA(context_.ApplicationWindow, title.c_str());
    }
    void ProcessPending() override {
        // While the scope lives the dispatch is active, so a form's WM_ACTIVATE is reported
        // directly instead of being posted back as a deferred activation.
        TDispatch::TScope dispatching(context_.Dispatch);
        MSG msg;
        // Messages posted while dispatching are taken by the same loop, which returns only once
        // the queue is empty.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            Dispatch(msg);
    }
    void WaitEvent() override {
        {
            TDispatch::TScope dispatching(context_.Dispatch);
            MSG msg;
            // A quit message (from outside: we post none) ends nothing by itself here.
            if (::GetMessageA(&msg, nullptr, 0, 0) > 0)
                Dispatch(msg);
        }
        // Whatever else arrived with the awaited message is handled in a fresh scope, so one call
        // handles a whole burst.
        ProcessPending();
    }
    TSize ScreenSize() override {
        return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    TFontMetrics FontMetrics(const TFontSpec& font) override {
        return context_.Fonts.Metrics(font);
    }
    int TextWidth(const AnsiString& text, const TFontSpec& font) override {
        return context_.Fonts.TextWidth(text, font);
    }
    void Beep() override { ::MessageBeep(kSimpleBeep); }
    void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }
    // The system's own box, in the system's language.
    int ShowMessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) override {
        // The box's modal loop delivers messages to the forms, such as WM_PAINT, and the scope
        // lets their reports run as inside the program's own pump.
        TDispatch::TScope dispatching(context_.Dispatch);
        const int answer = ShowSystemMessageBox(context_.ApplicationWindow, text, caption, flags);
        context_.Dispatch.RethrowFailure();
        return answer;
    }

private:
    // TranslateMessage turns key messages into WM_CHAR; RethrowFailure then surfaces a failure
    // before the next message is taken.
    void Dispatch(const MSG& msg) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
        context_.Dispatch.RethrowFailure();
    }

    TWin32Context context_;
};

} // namespace

std::unique_ptr<IBackend> CreateWin32Backend() {
    return std::make_unique<TWin32Backend>();
}

} // namespace vcl::winapi
