// A decoded icon image as a Windows icon for a window's caption and taskbar entry.
#pragma once

#include "vcl/Icon.h"
#include "vcl/backends/win32/Win32Handles.h"

namespace vcl::winapi {

// Null when the system refuses; the window then keeps its class icon.
TIconHandle CreateIconFromImage(const TIconImage& image);

} // namespace vcl::winapi
