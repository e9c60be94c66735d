#include "vcl/backends/win32/Win32Colors.h"

#include "win32/windows/WinApi.h"

namespace vcl::winapi {

namespace {
// The highest index GetSysColor answers (COLOR_MENUBAR).
constexpr unsigned kLastSystemColor = 30;
} // namespace

TRGB CurrentSystemColor(unsigned index) {
    if (index > kLastSystemColor)
        return {0, 0, 0};
    const COLORREF c = ::GetSysColor(static_cast<int>(index));
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

} // namespace vcl::winapi
