// What the Win32 backend shares with its windows.
#pragma once

#include "vcl/backends/win32/UiaNotifications.h"
#include "vcl/backends/win32/Win32Fonts.h"

#include <exception>

namespace vcl::winapi {

struct TWin32Context {
    HINSTANCE Instance = nullptr;
    // The application's own top-level window: titled with the application's title, it is
    // the taskbar entry and the owner of every form and message box.
    HWND ApplicationWindow = nullptr;
    TWin32Fonts Fonts;
    TUiaNotifications Notifications;
    // Above zero while a message is being dispatched inside ProcessPending/WaitEvent:
    // the only time our windows may report to the component library.
    int Dispatching = 0;
    // An exception a handler threw: it cannot pass through the system's dispatch, so it
    // waits here until DispatchMessageA returns.
    std::exception_ptr Failure;
};

// Window class names, as the platform's library names its windows.
inline constexpr char kApplicationClass[] = "TApplication";
inline constexpr char kFormClass[] = "TForm";

} // namespace vcl::winapi
