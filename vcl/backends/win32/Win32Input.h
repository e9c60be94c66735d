// A window's input: Win32's mouse and key messages reported to the component library in
// its terms (buttons, keys, the character for accelerators). The system itself keeps
// input from a disabled window.
#pragma once

#include "vcl/WindowEvents.h"
#include "vcl/backends/Dispatch.h"
#include "win32/windows/WinApi.h"

#include <optional>

namespace vcl::winapi {

class TWin32Input {
public:
    TWin32Input(TDispatch& dispatch, IWindowEvents& events, HWND window)
        : dispatch_(dispatch), events_(events), window_(window) {}

    // The message's result when the input ends there; nullopt when the message is not
    // input or goes on to the system's default handling as well.
    std::optional<LRESULT> Handle(UINT message, WPARAM w, LPARAM l);

private:
    TDispatch& dispatch_;
    IWindowEvents& events_;
    HWND window_;
};

} // namespace vcl::winapi
