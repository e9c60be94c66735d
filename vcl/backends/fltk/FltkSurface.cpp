// The drawing surface of a TFltkWindow: fills and text through FLTK's graphics driver, the
// flush to the X server, and the paint pass FLTK asks for.
#include "vcl/backends/fltk/FltkWindow.h"

#include "vcl/backends/fltk/FlWindow.h"
#include "win32/Cp1252.h"

#include <FL/fl_draw.H>
#include <FL/x.H>

#include <optional>

namespace vcl::fltk {

// Makes the window (or its 1x image) FLTK's drawing target outside its paint; inside it,
// FLTK already has (clipped to what needs painting). Another window's running paint gets
// its target back.
class TFltkWindow::TDrawScope {
public:
    explicit TDrawScope(TFltkWindow& w) {
        shown_ = w.window_->shown();
        if (!shown_ || w.context_.Painting == &w)
            return;
        interrupted_ = w.context_.Painting;
        if (w.scaled_)
            image_.emplace(*w.scaled_);
        else
            w.window_->make_current();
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
    TFltkWindow* interrupted_ = nullptr;
    std::optional<TScaledImage::TTarget> image_;
    bool shown_ = false;
};

void TFltkWindow::ResumeDrawing() {
    window_->make_current();
    if (scaled_)
        scaled_->Resume();
}

void TFltkWindow::FillRect(const TRect& r, TRGB color) {
    TDrawScope scope(*this);
    if (!scope)
        return;
    TRect area = r.Intersect(clip_).Intersect({0, 0, size_.Width, size_.Height});
    if (area.IsEmpty())
        return;
    if (scaled_)
        scaled_->Touch(area);
    fl_color(color.R, color.G, color.B);
    fl_rectf(area.Left, area.Top, area.Width(), area.Height());
}

void TFltkWindow::DrawText(TPoint cell, const AnsiString& text, const TFontSpec& font, TRGB color) {
    TDrawScope scope(*this);
    if (!scope || text.empty())
        return;
    TRect clip = clip_.Intersect({0, 0, size_.Width, size_.Height});
    if (clip.IsEmpty())
        return;
    if (scaled_)
        scaled_->Touch(clip);
    fl_color(color.R, color.G, color.B);
    fl_push_clip(clip.Left, clip.Top, clip.Width(), clip.Height());
    context_.Fonts.DrawText(cell, text, font);
    fl_pop_clip();
}

void TFltkWindow::Flush() {
    if (!window_->shown())
        return;
    if (scaled_)
        scaled_->Present(XId());
    // A round trip: when it returns, the server has drawn everything we sent.
    XSync(fl_display, False);
}

void TFltkWindow::Paint() {
    if (context_.Failure || context_.Dispatching == 0) {
        repaintLater_ = true;
        return;
    }
    TFltkWindow* outer = context_.Painting;
    context_.Painting = this;
    if (scaled_) {
        // FLTK paints after an exposure too: the whole image goes back on the screen.
        scaled_->TouchAll();
        {
            TScaledImage::TTarget image(*scaled_);
            Report([this] { events_.WindowPaint(); });
        }
        scaled_->Present(XId()); // unless the paint's own flush has
    } else {
        Report([this] { events_.WindowPaint(); });
    }
    context_.Painting = outer;
}

} // namespace vcl::fltk
