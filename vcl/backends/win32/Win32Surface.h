// A window's drawing surface over GDI: inside WM_PAINT it draws into the paint context;
// outside it draws through the window's own device context and Flush puts it on the
// screen before returning.
#pragma once

#include "vcl/Backend.h"
#include "vcl/backends/win32/Win32Handles.h"

#include <optional>

namespace vcl::winapi {

class TWin32Fonts;

class TWin32Surface : public ISurface {
public:
    TWin32Surface(HWND window, TWin32Fonts& fonts) : window_(window), fonts_(fonts) {}

    void SetClip(const TRect& clip) override { clip_ = clip; }
    void FillRect(const TRect& r, TRGB color) override;
    void DrawText(TPoint cell, const AnsiString& text, const TFontSpec& font, TRGB color) override;
    void Flush() override;

    // Between BeginPaint and EndPaint of the window's WM_PAINT.
    void BeginPaint(HDC paintDc);
    void EndPaint();

private:
    HDC Dc();

    HWND window_;
    TWin32Fonts& fonts_;
    HDC paintDc_ = nullptr;
    std::optional<TWindowDc> windowDc_;
    TRect clip_{0, 0, 0x7FFF, 0x7FFF};
};

} // namespace vcl::winapi
