// A window's drawing surface through FLTK's graphics driver: inside the window's paint it
// draws where FLTK clips; outside it makes the window the drawing target, and Flush puts
// what it drew on the screen before returning. On an enlarging screen it draws into the
// window's 1x image (ScaledImage.h) instead, which it shows enlarged.
#pragma once

#include "vcl/Surface.h"
#include "vcl/backends/fltk/ScaledImage.h"

#include <memory>
#include <optional>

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

    // The window's paint (FLTK's draw()) for its lifetime: drawing goes where FLTK has set
    // up, or into the 1x image, which is shown whole at the end.
    class TPaintPass {
    public:
        explicit TPaintPass(TFltkSurface& surface);
        ~TPaintPass();
        TPaintPass(const TPaintPass&) = delete;
        TPaintPass& operator=(const TPaintPass&) = delete;

    private:
        TFltkContext& context_;
        TFltkSurface& surface_;
        TFltkSurface* outer_;
        std::optional<TScaledImage::TTarget> image_;
    };

private:
    class TDrawScope;
    TRect Visible() const;
    // Makes this surface FLTK's drawing target again after another one drew.
    void ResumeDrawing();

    TFltkContext& context_;
    Fl_Window& widget_;
    TSize size_;
    TRect clip_;
    std::unique_ptr<TScaledImage> scaled_; // only on an enlarging screen
};

} // namespace vcl::fltk
