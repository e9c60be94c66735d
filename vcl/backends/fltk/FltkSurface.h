// A window's drawing surface through FLTK's graphics driver: inside the window's paint it
// draws where FLTK clips; outside it makes the window the drawing target, and Flush puts
// what it drew on the screen before returning.
#pragma once

#include "vcl/Surface.h"

class Fl_Window;

namespace vcl::fltk {

struct TFltkContext;

class TFltkSurface : public ISurface {
public:
    TFltkSurface(TFltkContext& context, Fl_Window& widget, TSize size);

    // The window's client size; drawing stays inside it, and the clip opens to all of it.
    void SetSize(TSize size);
    void SetClip(const TRect& clip) override { clip_ = clip; }
    void FillRect(const TRect& r, TRGB color) override;
    void DrawText(TPoint cell, const AnsiString& text, const TFontSpec& font, TRGB color) override;
    void Flush() override;

private:
    TRect Visible() const;

    TFltkContext& context_;
    Fl_Window& widget_;
    TSize size_;
    TRect clip_;
};

} // namespace vcl::fltk
