#include "vcl/backends/fltk/FltkSurface.h"

#include "vcl/backends/fltk/FltkContext.h"

#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace vcl::fltk {

namespace {

// Makes the widget FLTK's drawing target outside its paint; inside it, FLTK already has
// (clipped to what needs painting). Another widget's running paint gets its target back.
class TDrawScope {
public:
    TDrawScope(const TFltkContext& context, Fl_Window& widget) : shown_(widget.shown()) {
        if (!shown_ || context.Painting == &widget)
            return;
        widget.make_current();
        interrupted_ = context.Painting;
    }
    ~TDrawScope() {
        if (interrupted_)
            interrupted_->make_current();
    }
    TDrawScope(const TDrawScope&) = delete;
    TDrawScope& operator=(const TDrawScope&) = delete;
    explicit operator bool() const { return shown_; }

private:
    bool shown_;
    Fl_Window* interrupted_ = nullptr;
};

} // namespace

TFltkSurface::TFltkSurface(TFltkContext& context, Fl_Window& widget, TSize size)
    : context_(context), widget_(widget) {
    SetSize(size);
}

void TFltkSurface::SetSize(TSize size) {
    size_ = size;
    clip_ = {0, 0, size.Width, size.Height};
}

TRect TFltkSurface::Visible() const {
    return clip_.Intersect({0, 0, size_.Width, size_.Height});
}

void TFltkSurface::FillRect(const TRect& r, TRGB color) {
    TDrawScope scope(context_, widget_);
    if (!scope)
        return;
    TRect area = r.Intersect(Visible());
    if (area.IsEmpty())
        return;
    fl_color(color.R, color.G, color.B);
    fl_rectf(area.Left, area.Top, area.Width(), area.Height());
}

void TFltkSurface::DrawText(TPoint cell, const AnsiString& text, const TFontSpec& font,
                            TRGB color) {
    TDrawScope scope(context_, widget_);
    if (!scope || text.empty())
        return;
    TRect clip = Visible();
    if (clip.IsEmpty())
        return;
    fl_color(color.R, color.G, color.B);
    fl_push_clip(clip.Left, clip.Top, clip.Width(), clip.Height());
    context_.Fonts.DrawText(cell, text, font);
    fl_pop_clip();
}

void TFltkSurface::Flush() {
    // A round trip: when it returns, the server has drawn everything we sent.
    if (widget_.shown())
        XSync(fl_display, False);
}

} // namespace vcl::fltk
