/*
 * Shows a form as a top-level Win32 window. The constructor computes the style, creates the window
 * with this object as its creation parameter, and connects the surface and the input handler to
 * the handle. The static Procedure finds the object through GWLP_USERDATA, stored at WM_NCCREATE,
 * and passes each message to HandleMessage, which offers it to the input handler first and then
 * handles painting, closing and activation. Events reach IWindowEvents only through the context's
 * TDispatch::Report; an activation that arrives outside an active dispatch is posted back to the
 * window and reported once the pump delivers it.
 */
#include "vcl/backends/win32/Win32Window.h"

#include "vcl/Exception.h"
#include "vcl/backends/win32/Win32Icon.h"

namespace vcl::winapi {

namespace {

// Posted to itself by a window activated outside dispatch, to report it inside.
constexpr UINT kDeferredActivate = WM_APP + 1;

// A fixed frame: caption, system menu, no sizing border.
DWORD StyleFor(const TWindowParams& params) {
    // Without WS_THICKFRAME the user cannot resize the window; only SetClientSize changes its
    // size.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (params.MinimizeBox)
        style |= WS_MINIMIZEBOX;
    if (params.MaximizeBox)
        style |= WS_MAXIMIZEBOX;
    return style;
}

// The rectangle starts at the origin and AdjustWindowRectEx grows it by frame and caption; if the
// frame adds 3 px on each side and the caption 20 px, a 400x300 client gives 406x326.
TSize OuterSizeFor(DWORD style, TSize client) {
    RECT r{0, 0, client.Width, client.Height};
    ::AdjustWindowRectEx(&r, style, FALSE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace

HWND TWin32Window::Create(TWin32Context& context, const TWindowParams& params, DWORD style,
                          TWin32Window* self) {
    // Any owner that is not a TWin32Window, or none, falls back to the application window, so
    // every form is owned and the taskbar shows only the application window.
    auto* owner = dynamic_cast<TWin32Window*>(params.Owner);
    const TSize outer = OuterSizeFor(style, params.ClientSize);
    // self goes in as lpCreateParams, which Procedure stores at WM_NCCREATE; messages that arrive
    // earlier go to DefWindowProcA.
    HWND window = ::CreateWindowExA(0, kFormClass, params.Caption.c_str(), style, CW_USEDEFAULT,
                                    CW_USEDEFAULT, outer.Width, outer.Height,
                                    owner ? owner->Hwnd() : context.ApplicationWindow, nullptr,
                                    context.Instance, self);
    if (!window)
        throw Exception("Fenster kann nicht erzeugt werden");
    return window;
}

TWin32Window::TWin32Window(TWin32Context& context, const TWindowParams& params,
                           IWindowEvents& events)
    : context_(context), events_(events), style_(StyleFor(params)),
      window_(Create(context, params, style_, this)), surface_(window_, context.Fonts),
      input_(context.Dispatch, events, window_) {
    // Without an image, or when the system refuses it, the window keeps the class icon; icon_
    // holds the handle for the window's lifetime because WM_SETICON does not take it over.
    if (params.Icon)
        icon_ = CreateIconFromImage(*params.Icon);
    if (icon_) {
        ::SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.Get()));
        ::SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.Get()));
    }
}

TWin32Window::~TWin32Window() {
    // Messages sent while the window goes must not reach a half-destroyed object.
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
}

void TWin32Window::SetCaption(const AnsiString& caption) {
    ::SetWindowTextA(window_, caption.c_str());
}

void TWin32Window::SetClientSize(TSize size) {
    // Only the size changes: the position, z-order and activation stay as they are.
    const TSize outer = OuterSizeFor(style_, size);
    ::SetWindowPos(window_, nullptr, 0, 0, outer.Width, outer.Height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Window::Show(bool centred) {
    // Only the first showing centres; later ones keep wherever the user moved the window.
    if (centred && !shownBefore_) {
        // Placed by the outer size on the full screen, not the work area.
        RECT r{};
        ::GetWindowRect(window_, &r);
        const TPoint at =
            CentreOnScreen({::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)},
                           {r.right - r.left, r.bottom - r.top});
        ::SetWindowPos(window_, nullptr, at.X, at.Y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Set on every call, so a non-centred first showing also rules out later centring.
    shownBefore_ = true;
    // The application window shows with the first form: it is the taskbar entry.
    if (!::IsWindowVisible(context_.ApplicationWindow))
        ::ShowWindow(context_.ApplicationWindow, SW_SHOWNOACTIVATE);
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
}

void TWin32Window::Hide() {
    ::ShowWindow(window_, SW_HIDE);
}

bool TWin32Window::Visible() const {
    return ::IsWindowVisible(window_) != FALSE;
}

void TWin32Window::SetEnabled(bool enabled) {
    ::EnableWindow(window_, enabled ? TRUE : FALSE);
}

// FALSE asks for no erase; WM_ERASEBKGND answers 1 anyway.
void TWin32Window::Invalidate() {
    ::InvalidateRect(window_, nullptr, FALSE);
}

// BeginPaint validates the update region. The surface draws into the paint DC while the paint
// report runs, and surface_.EndPaint flushes GDI and drops the DC before ::EndPaint releases it.
void TWin32Window::Paint() {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(window_, &ps);
    surface_.BeginPaint(dc);
    context_.Dispatch.Report([this] { events_.WindowPaint(); });
    surface_.EndPaint();
    ::EndPaint(window_, &ps);
}

LRESULT CALLBACK TWin32Window::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(l);
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWin32Window*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    // self is null before WM_NCCREATE and after the destructor clears it; the handle check keeps a
    // stored pointer from serving another window.
    if (!self || self->window_ != window)
        return ::DefWindowProcA(window, message, w, l);
    return self->HandleMessage(message, w, l);
}

LRESULT TWin32Window::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    // WM_SYSKEYDOWN comes back as nullopt after being reported, so the switch and DefWindowProcA
    // still see it and Alt+F4 keeps working.
    if (std::optional<LRESULT> handled = input_.Handle(message, w, l))
        return *handled;
    switch (message) {
    case WM_PAINT:
        // Only a look at the queue delivers it: ours, or MessageBoxA's inside ours.
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // our paint covers every pixel
    case WM_CLOSE:
        // Returning 0 without DefWindowProcA keeps the window alive: the close request only
        // reports, and the events decide.
        context_.Dispatch.Report([this] { events_.WindowCloseRequest(); });
        return 0;
    case WM_ACTIVATE:
        // Activation can arrive outside the pump, for example from SetForegroundWindow in Show;
        // posting keeps w, so the report is only deferred.
        if (context_.Dispatch.Active())
            context_.Dispatch.Report(
                [this, w] { events_.WindowActivate(LOWORD(w) != WA_INACTIVE); });
        else
            ::PostMessageA(window_, kDeferredActivate, w, 0);
        // break lets DefWindowProcA also run, which sets the keyboard focus on activation.
        break;
    case kDeferredActivate:
        // WA_INACTIVE is 0 in the low word, so w = WA_CLICKACTIVE (2) reports true and w = 0
        // reports false.
        context_.Dispatch.Report([this, w] { events_.WindowActivate(LOWORD(w) != WA_INACTIVE); });
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(window_, message, w, l);
}

} // namespace vcl::winapi
