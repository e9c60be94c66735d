// A window's input: FLTK's mouse and key events reported to the component library in its
// terms (buttons, keys, the typed character in Windows-1252), only while it is enabled.
#pragma once

#include "vcl/WindowEvents.h"
#include "vcl/backends/Dispatch.h"
#include "vcl/backends/fltk/ScreenScale.h"

#include <optional>

class Fl_Window;

namespace vcl::fltk {

class TFltkInput {
public:
    // Pointer positions on the screen are `scale` times the library's.
    TFltkInput(TDispatch& dispatch, IWindowEvents& events, const Fl_Window& widget,
               TScreenScale scale)
        : dispatch_(dispatch), events_(events), widget_(widget), scale_(scale) {}

    // A disabled window takes no input (its dialog is modal).
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    // FLTK's answer to an input event (1: ours, so FLTK does nothing of its own with it,
    // such as closing the window on Escape); nullopt when the event is not input.
    std::optional<int> Handle(int event);
    // The current event is a key pressed or released in this window.
    bool IsOwnKeyEvent() const;

private:
    TDispatch& dispatch_;
    IWindowEvents& events_;
    const Fl_Window& widget_;
    TScreenScale scale_;
    bool enabled_ = true;
};

} // namespace vcl::fltk
