// The system's accessibility interfaces for the Win32 backend: COM, MSAA's IAccessible and
// the window events screen readers follow.
#pragma once

#include "win32/windows/WinApi.h"

#include <ole2.h>
#include <oleacc.h>

namespace vcl::winapi {

// IAccessible's id, defined here: with MinGW, oleacc's import library resolves
// IID_IAccessible to an import stub, and every request for the interface would fail.
inline constexpr IID kIidAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

} // namespace vcl::winapi
