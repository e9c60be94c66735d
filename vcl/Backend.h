// The seam between the component library and a windowing system. Our code paints every
// control; a backend only offers windows (NativeWindow.h) with their drawing surface
// (Surface.h) and events (WindowEvents.h), and a few services.
#pragma once

#include "vcl/FontSpec.h"
#include "vcl/NativeWindow.h"
#include "vcl/Surface.h"
#include "vcl/WindowEvents.h"
#include "win32/Desktop.h"

#include <memory>

namespace vcl {

// Where a window of the given framed size sits when centred on a screen.
TPoint CentreOnScreen(TSize screen, TSize outer);

// The backend is also the desktop that sounds the bell and keeps the time.
class IBackend : public win32::IDesktop {
public:
    virtual ~IBackend() = default;
    virtual std::unique_ptr<INativeWindow> CreateNativeWindow(const TWindowParams& params,
                                                              IWindowEvents& events) = 0;
    // The name the window manager and taskbar know the program by.
    virtual void SetApplicationTitle(const AnsiString& title) = 0;
    // Dispatches every event that is waiting, then returns.
    virtual void ProcessPending() = 0;
    // Waits for at least one event and dispatches what is waiting.
    virtual void WaitEvent() = 0;
    virtual TSize ScreenSize() = 0;
    virtual TFontMetrics FontMetrics(const TFontSpec& font) = 0;
    virtual int TextWidth(const AnsiString& text, const TFontSpec& font) = 0;
    // The colour a system colour index stands for now: the system's scheme where the
    // platform has one, the classic scheme (ClassicSystemColor) elsewhere.
    virtual TRGB SystemColor(unsigned index) = 0;
    // A modal box over the application's windows; returns the pressed button's id. Ours
    // is ShowMessageDialog; a platform with a box of its own may show that instead.
    virtual int ShowMessageBox(const AnsiString& text, const AnsiString& caption,
                               unsigned flags) = 0;
};

// The backend in use. The program installs one before anything else runs.
IBackend& Backend();
void InstallBackend(std::unique_ptr<IBackend> backend);
std::unique_ptr<IBackend> RemoveBackend();

} // namespace vcl
