// What the Win32 backend shares with its windows.
#pragma once

#include "vcl/backends/Dispatch.h"
#include "vcl/backends/win32/Win32Fonts.h"

namespace vcl::winapi {

struct TWin32Context {
    HINSTANCE Instance = nullptr;
    // The application's own top-level window: titled with the application's title, it is
    // the taskbar entry and the owner of every form and message box.
    HWND ApplicationWindow = nullptr;
    TWin32Fonts Fonts;
    TDispatch Dispatch;
};

// Window class names, as the platform's library names its windows.
inline constexpr char kApplicationClass[] = "TApplication";
inline constexpr char kFormClass[] = "TForm";

} // namespace vcl::winapi
