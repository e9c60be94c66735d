// The whole factor by which windows are enlarged on a screen set to a larger size, and
// where it comes from: SETUP_SCALE, GDK_SCALE, or the X resource Xft.dpi.
#pragma once

#include "vcl/Types.h"

// Xlib's display, declared as Xlib does: its header's macros would clash with callers'.
typedef struct _XDisplay Display;

namespace vcl::fltk {

// Every pixel of a window's 1x image becomes a Factor x Factor block on the screen.
class TScreenScale {
public:
    // Beyond this a window no longer fits any screen, and X limits a window's size.
    static constexpr int kLargest = 8;

    constexpr TScreenScale() = default;
    // Clamped to 1 .. kLargest.
    explicit constexpr TScreenScale(int factor)
        : factor_(factor < 1          ? 1
                  : factor > kLargest ? kLargest
                                      : factor) {}

    constexpr int Factor() const { return factor_; }
    constexpr bool Enlarges() const { return factor_ > 1; }
    constexpr TSize Up(TSize s) const { return {s.Width * factor_, s.Height * factor_}; }
    constexpr TRect Up(const TRect& r) const {
        return {r.Left * factor_, r.Top * factor_, r.Right * factor_, r.Bottom * factor_};
    }
    // The 1x pixel under a screen pixel (left of and above the window too).
    constexpr TPoint Down(TPoint p) const { return {Shrunk(p.X), Shrunk(p.Y)}; }
    // The whole 1x pixels that fit.
    constexpr TSize Down(TSize s) const { return {Shrunk(s.Width), Shrunk(s.Height)}; }

    friend constexpr bool operator==(TScreenScale, TScreenScale) = default;

private:
    constexpr int Shrunk(int v) const {
        return v >= 0 ? v / factor_ : -((-v + factor_ - 1) / factor_);
    }

    int factor_ = 1;
};

// What may set the scale; null where there is nothing.
struct TScaleSources {
    const char* SetupScale = nullptr; // SETUP_SCALE: a factor forced for this program
    const char* GdkScale = nullptr;   // GDK_SCALE: the desktop's factor for GTK programs
    const char* Resources = nullptr;  // the X resources (RESOURCE_MANAGER), for Xft.dpi
};

// The first source that names a usable factor wins, in the order of TScaleSources. The
// variables take a whole number (above kLargest: kLargest); Xft.dpi counts in steps of
// 96, from half a step up, so 144 and 192 both mean twice the size. Else 1.
TScreenScale ChooseScreenScale(const TScaleSources& sources);

// The scale for this process's environment and the display's resources; 1 where the
// server cannot enlarge an image (no RENDER extension).
TScreenScale ScreenScaleOf(Display* display);

} // namespace vcl::fltk
