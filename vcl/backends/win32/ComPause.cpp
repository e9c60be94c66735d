#include "vcl/backends/win32/ComPause.h"

#include <cstring>

namespace vcl::winapi {

namespace {

// COM's window of a single-threaded apartment (wine adds a suffix to the name).
constexpr char kApartmentClass[] = "OleMainThreadWndClass";
constexpr int kClassNameSize = 64;

HWND ApartmentWindow() {
    const DWORD thread = ::GetCurrentThreadId();
    for (HWND w = nullptr; (w = ::FindWindowExA(HWND_MESSAGE, w, nullptr, nullptr));) {
        if (::GetWindowThreadProcessId(w, nullptr) != thread)
            continue;
        char name[kClassNameSize] = {};
        ::GetClassNameA(w, name, sizeof name);
        if (std::strncmp(name, kApartmentClass, sizeof kApartmentClass - 1) == 0)
            return w;
    }
    return nullptr;
}

} // namespace

void PauseAnsweringScreenReaders(DWORD milliseconds) {
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    const HWND apartment = ApartmentWindow();
    for (ULONGLONG now = ::GetTickCount64(); now < end; now = ::GetTickCount64()) {
        const DWORD woke = ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now),
                                                         QS_SENDMESSAGE | QS_POSTMESSAGE, 0);
        if (woke == WAIT_TIMEOUT)
            return;
        MSG msg;
        // Looking delivers the messages sent to the thread's windows, and nothing else.
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        while (apartment && ::PeekMessageA(&msg, apartment, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
}

} // namespace vcl::winapi
