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

// The key of a WM_KEYDOWN/WM_KEYUP (or WM_SYS...) message, with its character for
// accelerators and the state of Shift and Alt.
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

// The button of a WM_?BUTTONDOWN or WM_?BUTTONUP message.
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

} // namespace

std::optional<LRESULT> TWin32Input::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const TMouseButton button = ButtonFromMessage(message);
        if (button == TMouseButton::mbLeft)
            ::SetCapture(window_);
        dispatch_.Report(
            [this, l, button] { events_.WindowMouseDown(PointFromMessage(l), button); });
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const TMouseButton button = ButtonFromMessage(message);
        if (button == TMouseButton::mbLeft)
            ::ReleaseCapture();
        dispatch_.Report([this, l, button] { events_.WindowMouseUp(PointFromMessage(l), button); });
        return 0;
    }
    case WM_MOUSEMOVE:
        dispatch_.Report([this, l] { events_.WindowMouseMove(PointFromMessage(l)); });
        return 0;
    case WM_KEYDOWN:
        dispatch_.Report([this, w, l] { events_.WindowKeyDown(KeyFromMessage(w, l)); });
        return 0;
    case WM_KEYUP:
        dispatch_.Report([this, w, l] { events_.WindowKeyUp(KeyFromMessage(w, l)); });
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+letter reaches the form; Alt+F4 and the system menu stay the system's.
        dispatch_.Report([this, w, l] { events_.WindowKeyDown(KeyFromMessage(w, l)); });
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace vcl::winapi
