// INativeWindow: a top-level window as a backend offers it, and the parameters it is
// created with.
#pragma once

#include "vcl/Accessible.h"
#include "vcl/Surface.h"
#include "vcl/Types.h"

namespace vcl {

class INativeWindow;
struct TIconImage;

struct TWindowParams {
    AnsiString Caption;
    TSize ClientSize;
    bool MinimizeBox = true;
    bool MaximizeBox = false;
    INativeWindow* Owner = nullptr; // a dialog stays above its owner
    // A dialog frame: a close box only, no caption icon, never minimised on its own.
    bool Dialog = false;
    const TIconImage* Icon = nullptr;
};

class INativeWindow {
public:
    virtual ~INativeWindow() = default;
    virtual ISurface& Surface() = 0;
    virtual void SetCaption(const AnsiString& caption) = 0;
    virtual void SetClientSize(TSize size) = 0;
    // Shows the window; `centred` places it once on the full screen by its framed size.
    virtual void Show(bool centred) = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    // A disabled window takes no input (its dialog is modal).
    virtual void SetEnabled(bool enabled) = 0;
    // Asks for a later WindowPaint.
    virtual void Invalidate() = 0;

    // The accessibility model of the window's contents (its form), or null when it goes.
    virtual void SetAccessibleRoot(IAccessibleObject* root) = 0;
    // An object of this window's tree changed; after Destroyed the object must not be used.
    virtual void AccessibleChanged(IAccessibleObject& object, TAccessibleChange change) = 0;
    // Tells the screen reader a text without moving the focus.
    virtual void Announce(const AnsiString& text, TAnnouncePriority priority) = 0;
};

} // namespace vcl
