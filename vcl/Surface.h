// ISurface: a window's drawing surface as a backend offers it.
#pragma once

#include "vcl/FontSpec.h"

namespace vcl {

// A window's drawing surface, in client coordinates. Drawing outside the clip does nothing.
class ISurface {
public:
    virtual ~ISurface() = default;
    virtual void SetClip(const TRect& clip) = 0;
    virtual void FillRect(const TRect& r, TRGB color) = 0;
    // Draws text (Windows-1252) with the top-left corner of its text cell at `cell`.
    virtual void DrawText(TPoint cell, const AnsiString& text, const TFontSpec& font,
                          TRGB color) = 0;
    // Puts everything drawn so far on the screen before returning.
    virtual void Flush() = 0;
};

} // namespace vcl
