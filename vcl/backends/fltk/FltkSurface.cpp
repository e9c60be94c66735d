#include "vcl/backends/fltk/FltkSurface.h"

#include "vcl/backends/fltk/FltkContext.h"

#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace vcl::fltk {

// Makes the surface (the widget, or its 1x image) FLTK's drawing target outside its
// paint; inside it, FLTK already has (clipped to what needs painting). Another surface's
// running paint gets its target back.
class TFltkSurface::TDrawScope {
public:
    explicit TDrawScope(TFltkSurface& surface) : shown_(surface.widget_.shown()) {
        if (!shown_ || surface.context_.Painting == &surface)
            return;
        interrupted_ = surface.context_.Painting;
        if (surface.scaled_)
            image_.emplace(*surface.scaled_);
        else
            surface.widget_.make_current();
    }
    ~TDrawScope() {
        if (image_)
            return; // the image's target puts back what it found
        if (interrupted_)
            interrupted_->ResumeDrawing();
    }
    TDrawScope(const TDrawScope&) = delete;
    TDrawScope& operator=(const TDrawScope&) = delete;
    explicit operator bool() const { return shown_; }

private:
    bool shown_;
    TFltkSurface* interrupted_ = nullptr;
    std::optional<TScaledImage::TTarget> image_;
};

TFltkSurface::TPaintPass::TPaintPass(TFltkSurface& surface)
    : context_(surface.context_), surface_(surface), outer_(context_.Painting) {
    context_.Painting = &surface_;
    if (surface_.scaled_) {
        // FLTK paints after an exposure too: the whole image goes back on the screen.
        surface_.scaled_->TouchAll();
        image_.emplace(*surface_.scaled_);
    }
}

TFltkSurface::TPaintPass::~TPaintPass() {
    image_.reset();
    // A window destroyed by its own paint has taken itself out of the context.
    bool alive = context_.Painting == &surface_;
    if (alive && surface_.scaled_ && surface_.widget_.shown())
        surface_.scaled_->Present(fl_xid(&surface_.widget_)); // unless the paint's flush has
    context_.Painting = outer_;
}

TFltkSurface::TFltkSurface(TFltkContext& context, Fl_Window& widget, TSize size)
    : context_(context), widget_(widget), size_(size), clip_{0, 0, size.Width, size.Height},
      scaled_(context.Scale.Enlarges()
                  ? std::make_unique<TScaledImage>(fl_display, context.Scale, size)
                  : nullptr) {}

void TFltkSurface::SetSize(TSize size) {
    if (scaled_ && size != size_)
        scaled_->Resize(size);
    size_ = size;
    clip_ = {0, 0, size.Width, size.Height};
}

TRect TFltkSurface::Visible() const {
    return clip_.Intersect({0, 0, size_.Width, size_.Height});
}

void TFltkSurface::ResumeDrawing() {
    widget_.make_current();
    if (scaled_)
        scaled_->Resume();
}

void TFltkSurface::FillRect(const TRect& r, TRGB color) {
    TDrawScope scope(*this);
    if (!scope)
        return;
    TRect area = r.Intersect(Visible());
    if (area.IsEmpty())
        return;
    if (scaled_)
        scaled_->Touch(area);
    fl_color(color.R, color.G, color.B);
    fl_rectf(area.Left, area.Top, area.Width(), area.Height());
}

void TFltkSurface::DrawText(TPoint cell, const AnsiString& text, const TFontSpec& font,
                            TRGB color) {
    TDrawScope scope(*this);
    if (!scope || text.empty())
        return;
    TRect clip = Visible();
    if (clip.IsEmpty())
        return;
    if (scaled_)
        scaled_->Touch(clip);
    fl_color(color.R, color.G, color.B);
    fl_push_clip(clip.Left, clip.Top, clip.Width(), clip.Height());
    context_.Fonts.DrawText(cell, text, font);
    fl_pop_clip();
}

void TFltkSurface::Flush() {
    if (!widget_.shown())
        return;
    if (scaled_)
        scaled_->Present(fl_xid(&widget_));
    // A round trip: when it returns, the server has drawn everything we sent.
    XSync(fl_display, False);
}

} // namespace vcl::fltk
