#include "vcl/backends/win32/Win32MessageBox.h"

#include <vector>

namespace vcl::winapi {

namespace {

// The thread's enabled, visible windows, disabled for a scope and enabled again after.
class TDisabledThreadWindows {
public:
    TDisabledThreadWindows() {
        ::EnumThreadWindows(::GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
        for (HWND w : windows_)
            ::EnableWindow(w, FALSE);
    }
    ~TDisabledThreadWindows() {
        for (HWND w : windows_)
            ::EnableWindow(w, TRUE);
    }
    TDisabledThreadWindows(const TDisabledThreadWindows&) = delete;
    TDisabledThreadWindows& operator=(const TDisabledThreadWindows&) = delete;

private:
    static BOOL CALLBACK Collect(HWND w, LPARAM self) {
        if (::IsWindowVisible(w) && ::IsWindowEnabled(w))
            reinterpret_cast<TDisabledThreadWindows*>(self)->windows_.push_back(w);
        return TRUE;
    }
    std::vector<HWND> windows_;
};

} // namespace

int ShowSystemMessageBox(HWND owner, const AnsiString& text, const AnsiString& caption,
                         unsigned flags) {
    HWND active = ::GetActiveWindow();
    int answer = 0;
    {
        TDisabledThreadWindows disabled;
        answer = ::MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
    }
    // The box's owner, the application window, would take the activation; the window the
    // user worked in gets it back, keyboard focus included.
    if (active && ::IsWindow(active)) {
        ::SetForegroundWindow(active);
        ::SetActiveWindow(active);
    }
    return answer;
}

} // namespace vcl::winapi
