#include "vcl/backends/win32/Win32Surface.h"

#include "vcl/backends/win32/Win32Fonts.h"

namespace vcl::winapi {

namespace {

COLORREF ColorRef(TRGB c) {
    return static_cast<COLORREF>(c.R | (c.G << 8) | (c.B << 16));
}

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
    // Wine copies a window's drawing to the X server when the thread next looks at its
    // queue; looking without taking anything puts it on the screen now.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
}

} // namespace vcl::winapi
