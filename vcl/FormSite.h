// What a control needs of the form it lies on, so that controls never include the form:
// its native window, the focus, the mouse capture and whether a paint pass is running.
#pragma once

#include "vcl/Backend.h"

class TControl;
class TWinControl;

namespace vcl {

class IFormSite {
public:
    virtual ~IFormSite() = default;
    // The native window; null until the form first needs one.
    virtual INativeWindow* Native() const = 0;
    // True while the form repaints its window (drawing then waits for the pass's flush).
    virtual bool InPaintPass() const = 0;
    virtual TWinControl* ActiveControl() const = 0;
    virtual void SetActiveControl(TWinControl* c) = 0;
    // Whether the window has the keyboard focus: only then are focus marks drawn.
    virtual bool WindowActive() const = 0;
    // Whether the window takes input: not while a modal form of the application is up.
    virtual bool WindowEnabled() const = 0;
    // A control leaves the form: it loses the focus and the mouse capture.
    virtual void ControlRemoved(TControl* c) = 0;
};

} // namespace vcl
