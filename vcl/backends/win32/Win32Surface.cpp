#include "vcl/backends/win32/Win32Surface.h"

#include "vcl/backends/win32/Win32Fonts.h"

namespace vcl::winapi {

namespace {

COLORREF ColorRef(TRGB c) {
    return static_cast<COLORREF>(c.R | (c.G << 8) | (c.B << 16));
}

// A message nobody posts: looking for it finds the queue empty of it, which is when wine
// copies a window's drawing to the X server (other waiting messages would keep it back).
constexpr UINT kNeverPosted = WM_APP + 0x3FFF;

RECT WinRect(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

} // namespace

HDC TWin32Surface::Dc() {
    if (paintDc_)
        return paintDc_;
    if (!windowDc_)
        windowDc_.emplace(window_);
    return windowDc_->Get();
}

void TWin32Surface::BeginPaint(HDC paintDc) {
    windowDc_.reset();
    paintDc_ = paintDc;
}

void TWin32Surface::EndPaint() {
    ::GdiFlush();
    paintDc_ = nullptr;
}

void TWin32Surface::FillRect(const TRect& r, TRGB color) {
    const TRect visible = r.Intersect(clip_);
    if (visible.IsEmpty())
        return;
    TGdiObject brush(::CreateSolidBrush(ColorRef(color)));
    const RECT rect = WinRect(visible);
    ::FillRect(Dc(), &rect, static_cast<HBRUSH>(brush.Get()));
}

void TWin32Surface::DrawText(TPoint cell, const AnsiString& text, const TFontSpec& font,
                             TRGB color) {
    if (clip_.IsEmpty() || text.empty())
        return;
    HDC dc = Dc();
    TSavedDc saved(dc);
    ::IntersectClipRect(dc, clip_.Left, clip_.Top, clip_.Right, clip_.Bottom);
    ::SelectObject(dc, fonts_.Font(font));
    ::SetTextColor(dc, ColorRef(color));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::TextOutA(dc, cell.X, cell.Y, text.data(), static_cast<int>(text.size()));
}

void TWin32Surface::Flush() {
    ::GdiFlush();
    if (paintDc_ || !windowDc_)
        return;
    windowDc_.reset();
    // Wine shows drawing done outside WM_PAINT once the thread finds nothing in its queue;
    // on Windows the look takes and changes nothing.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, kNeverPosted, kNeverPosted, PM_NOREMOVE);
}

} // namespace vcl::winapi
