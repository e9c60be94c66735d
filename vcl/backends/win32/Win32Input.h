// The component library's view of Win32 keyboard messages.
#pragma once

#include "vcl/Backend.h"
#include "win32/windows/WinApi.h"

namespace vcl::winapi {

// The key of a WM_KEYDOWN/WM_KEYUP (or WM_SYS...) message, with its character for
// accelerators and the state of Shift and Alt.
TKeyEvent KeyFromMessage(WPARAM virtualKey, LPARAM flags);

TPoint PointFromMessage(LPARAM position);

// The button of a WM_?BUTTONDOWN or WM_?BUTTONUP message.
TMouseButton ButtonFromMessage(UINT message);

} // namespace vcl::winapi
