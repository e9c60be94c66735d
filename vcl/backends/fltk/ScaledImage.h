// A window's 1x image on a screen set to N times the size: FLTK draws into it offscreen,
// and what changed is shown in the window enlarged by nearest neighbour, every pixel an
// N x N block (the X server enlarges it through RENDER; nothing is smoothed).
#pragma once

#include "vcl/backends/fltk/ScreenScale.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

namespace vcl::fltk {

class TScaledImage {
public:
    TScaledImage(Display* display, TScreenScale scale, TSize size);
    ~TScaledImage();
    TScaledImage(const TScaledImage&) = delete;
    TScaledImage& operator=(const TScaledImage&) = delete;

    // A new, unpainted image; a paint follows.
    void Resize(TSize size);

    // Notes 1x pixels drawn since the last Present.
    void Touch(const TRect& area);
    void TouchAll() { Touch({0, 0, size_.Width, size_.Height}); }
    // Shows the touched pixels in `window` (the image's size times the scale). Sends the
    // requests; whoever needs them on the screen flushes or syncs.
    void Present(Window window);

    // FLTK's drawing target (and its graphics context) is the image, unclipped, for the
    // life of a TTarget; then what was current before.
    class TTarget {
    public:
        explicit TTarget(TScaledImage& image);
        ~TTarget();
        TTarget(const TTarget&) = delete;
        TTarget& operator=(const TTarget&) = delete;

    private:
        Window window_;
        GC gc_;
    };
    // Makes the image FLTK's target again after another window drew in between.
    void Resume();

private:
    void Create();
    void Release();

    Display* display_;
    TScreenScale scale_;
    TSize size_;
    Pixmap pixmap_ = None;
    GC gc_ = nullptr;
    Picture picture_ = None; // the image as a RENDER source that enlarges as it is read
    XRenderPictFormat* format_ = nullptr;
    TRect touched_;
};

} // namespace vcl::fltk
