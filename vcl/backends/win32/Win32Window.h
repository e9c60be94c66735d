// A native window as one Win32 top-level window, owned by the application window (or by
// its owner form): its caption, size, placement and activation, and the paint pass; it
// owns the window's surface (Win32Surface.h) and input (Win32Input.h) and reports the
// window's messages to the component library.
#pragma once

#include "vcl/Backend.h"
#include "vcl/backends/win32/Win32Context.h"
#include "vcl/backends/win32/Win32Input.h"
#include "vcl/backends/win32/Win32Surface.h"

namespace vcl::winapi {

class TWin32Window : public INativeWindow {
public:
    TWin32Window(TWin32Context& context, const TWindowParams& params, IWindowEvents& events);
    ~TWin32Window() override;
    TWin32Window(const TWin32Window&) = delete;
    TWin32Window& operator=(const TWin32Window&) = delete;

    ISurface& Surface() override { return surface_; }
    void SetCaption(const AnsiString& caption) override;
    void SetClientSize(TSize size) override;
    void Show(bool centred) override;
    void Hide() override;
    bool Visible() const override;
    void SetEnabled(bool enabled) override;
    void Invalidate() override;
    // Not exposed to a screen reader yet.
    void SetAccessibleRoot(IAccessibleObject*) override {}
    void AccessibleChanged(IAccessibleObject&, TAccessibleChange) override {}
    void Announce(const AnsiString&, TAnnouncePriority) override {}

    HWND Hwnd() const { return window_; }
    // The window procedure of every form window: hands each message to its window.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);

private:
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
    void Paint();
    static HWND Create(TWin32Context& context, const TWindowParams& params, DWORD style,
                       TWin32Window* self);

    TWin32Context& context_;
    IWindowEvents& events_;
    DWORD style_;
    HWND window_;
    TWin32Surface surface_;
    TWin32Input input_;
    TIconHandle icon_;
    bool shownBefore_ = false;
};

} // namespace vcl::winapi
