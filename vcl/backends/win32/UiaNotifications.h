// UI Automation's notification event, where the system has it (Windows 10 1709 on): an
// announcement a screen reader speaks without moving the focus, queued or interrupting as
// asked. UIAutomationCore is loaded on first use, so the program imports no more of it.
#pragma once

#include "vcl/Accessible.h"
#include "vcl/backends/win32/MsaaApi.h"
#include "vcl/backends/win32/Win32Handles.h"

namespace vcl::winapi {

class TUiaNotifications {
public:
    // False when the system has no such event: the caller announces another way.
    bool Raise(HWND window, const AnsiString& text, TAnnouncePriority priority);

private:
    using THostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
    using TRaise = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, BSTR text, BSTR activity);

    void Load();

    bool loaded_ = false;
    TModuleHandle library_;
    THostProvider hostProvider_ = nullptr;
    TRaise raise_ = nullptr;
};

} // namespace vcl::winapi
