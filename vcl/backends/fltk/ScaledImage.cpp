/*
 * Keeps a window's picture as a pixmap at 1x size, which FLTK draws into while a TTarget or Resume
 * has made it the current drawable and graphics context. Touch collects the drawn pixels into one
 * bounding rectangle, clipped to the image. Present multiplies that rectangle by the scale and
 * copies it through a RENDER picture whose transform shrinks coordinates, so the server reads each
 * image pixel into an N x N block. Resize drops the pixmap, context and picture and builds new
 * ones, forgetting what was touched.
 */
#include "vcl/backends/fltk/ScaledImage.h"

#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

namespace vcl::fltk {

namespace {

// An empty side gives the other unchanged, so the first Touch after a Present starts the box
// afresh; otherwise the bounding box, which may take in untouched pixels: {0,0,2,2} and {5,5,6,6}
// give {0,0,6,6}.
TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Frees a RENDER picture of a window at the end of one presentation: FLTK destroys its X
// window when it hides it, so nothing of it is kept.
class TWindowPicture {
public:
    TWindowPicture(Display* display, Window window, XRenderPictFormat* format)
        : display_(display), picture_(XRenderCreatePicture(display, window, format, 0, nullptr)) {}
    ~TWindowPicture() { XRenderFreePicture(display_, picture_); }
    TWindowPicture(const TWindowPicture&) = delete;
    TWindowPicture& operator=(const TWindowPicture&) = delete;
    Picture Id() const { return picture_; }

private:
    Display* display_;
    Picture picture_;
};

} // namespace

TScaledImage::TScaledImage(Display* display, TScreenScale scale, TSize size)
    : display_(display), scale_(scale), size_(size),
      format_(XRenderFindVisualFormat(display, fl_visual->visual)) {
    Create();
}

TScaledImage::~TScaledImage() {
    Release();
}

void TScaledImage::Create() {
    // X refuses a pixmap with a zero side, so an empty size still gets a 1x1 pixmap.
    auto side = [](int v) { return static_cast<unsigned>(std::max(1, v)); };
    pixmap_ = XCreatePixmap(display_, RootWindow(display_, fl_screen), side(size_.Width),
                            side(size_.Height), static_cast<unsigned>(fl_visual->depth));
    gc_ = XCreateGC(display_, pixmap_, 0, nullptr);
    picture_ = XRenderCreatePicture(display_, pixmap_, format_, 0, nullptr);
    // Screen pixel (x, y) reads image pixel (x / N, y / N): sampled at its centre, the
    // nearest image pixel is always the one it lies in.
    XFixed shrink = XDoubleToFixed(1.0 / scale_.Factor());
    XTransform transform{{{shrink, 0, 0}, {0, shrink, 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(display_, picture_, &transform);
    XRenderSetPictureFilter(display_, picture_, FilterNearest, nullptr, 0);
    touched_ = {};
}

void TScaledImage::Release() {
    if (picture_ != None)
        XRenderFreePicture(display_, picture_);
    if (gc_)
        XFreeGC(display_, gc_);
    if (pixmap_ != None)
        XFreePixmap(display_, pixmap_);
    picture_ = None;
    gc_ = nullptr;
    pixmap_ = None;
}

void TScaledImage::Resize(TSize size) {
    Release();
    size_ = size;
    Create();
}

void TScaledImage::Touch(const TRect& area) {
    // Clipping to the image keeps Present inside the pixmap: at size 10x10, a touch of {8,8,14,14}
    // counts as {8,8,10,10}.
    touched_ = Union(touched_, area.Intersect({0, 0, size_.Width, size_.Height}));
}

void TScaledImage::Present(Window window) {
    // Cleared before the empty check, so each Present consumes the touches exactly once. At scale
    // 2, touched {1,2,4,5} becomes {2,4,8,10}, a 6x6 copy whose source coordinates are screen
    // coordinates because the picture transform does the shrinking.
    TRect area = scale_.Up(touched_);
    touched_ = {};
    if (area.IsEmpty())
        return;
    // A fresh picture on each call, since the window's X id does not outlive a hide.
    TWindowPicture screen(display_, window, format_);
    XRenderComposite(display_, PictOpSrc, picture_, None, screen.Id(), area.Left, area.Top, 0, 0,
                     area.Left, area.Top, static_cast<unsigned>(area.Width()),
                     static_cast<unsigned>(area.Height()));
}

// Saves FLTK's current drawable and context to put back in the destructor; the unclipped push is
// undone by the pop there.
TScaledImage::TTarget::TTarget(TScaledImage& image) : window_(fl_window), gc_(fl_gc) {
    fl_window = image.pixmap_;
    fl_gc = image.gc_;
    fl_push_no_clip();
}

TScaledImage::TTarget::~TTarget() {
    fl_pop_clip();
    fl_window = window_;
    fl_gc = gc_;
}

// Pushes and saves nothing, unlike TTarget: it reinstates the clip already on FLTK's stack for the
// drawing underway.
void TScaledImage::Resume() {
    fl_window = pixmap_;
    fl_gc = gc_;
    fl_restore_clip();
}

} // namespace vcl::fltk
