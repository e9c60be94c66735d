// The system's own message box, modal over every window of the application.
#pragma once

#include "vcl/Types.h"
#include "win32/windows/WinApi.h"

namespace vcl::winapi {

// Shows MessageBoxA owned by `owner` with the application's other windows disabled while
// it shows; afterwards they are enabled and the window active before is active again.
int ShowSystemMessageBox(HWND owner, const AnsiString& text, const AnsiString& caption,
                         unsigned flags);

} // namespace vcl::winapi
