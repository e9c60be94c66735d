#include "vcl/backends/win32/Win32Input.h"

#include <cctype>
#include <utility>

namespace vcl::winapi {

namespace {

constexpr LPARAM kAltDownFlag = 1 << 29; // the context code of a key message

const std::pair<WPARAM, TKey> kKeys[] = {
    {VK_RETURN, TKey::Enter},  {VK_SPACE, TKey::Space}, {VK_TAB, TKey::Tab},
    {VK_ESCAPE, TKey::Escape}, {VK_LEFT, TKey::Left},   {VK_RIGHT, TKey::Right},
    {VK_UP, TKey::Up},         {VK_DOWN, TKey::Down},
};

} // namespace

TKeyEvent KeyFromMessage(WPARAM virtualKey, LPARAM flags) {
    TKeyEvent key;
    for (const auto& [vk, k] : kKeys)
        if (vk == virtualKey)
            key.Key = k;
    const UINT ch = ::MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR);
    key.Char = static_cast<char>(std::tolower(static_cast<unsigned char>(ch & 0xFF)));
    key.Shift = ::GetKeyState(VK_SHIFT) < 0;
    key.Alt = (flags & kAltDownFlag) != 0;
    return key;
}

TPoint PointFromMessage(LPARAM position) {
    // Signed: a captured mouse left of or above the window gives negative coordinates.
    return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
}

TMouseButton ButtonFromMessage(UINT message) {
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return TMouseButton::mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

} // namespace vcl::winapi
