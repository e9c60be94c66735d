#include "vcl/backends/win32/UiaNotifications.h"

#include "vcl/backends/win32/ComRef.h"
#include "vcl/backends/win32/MsaaText.h"

namespace vcl::winapi {

namespace {

// UI Automation's NotificationKind and NotificationProcessing.
enum TNotificationKind : int { nkActionCompleted = 2, nkActionAborted = 3, nkOther = 4 };
enum TNotificationProcessing : int {
    npImportantAll = 0, // at once, none dropped
    npAll = 2,          // after the current speech, none dropped
    npMostRecent = 3,   // after the current speech; a newer one replaces a waiting one
};

struct TNotification {
    TNotificationKind Kind;
    TNotificationProcessing Processing;
    // Each kind its own source, so a newer report never replaces an error or the summary.
    const wchar_t* Activity;
};

TNotification NotificationFor(TAnnouncePriority priority) {
    switch (priority) {
    case TAnnouncePriority::Polite:
        return {nkOther, npMostRecent, L"Setup.Meldung"};
    case TAnnouncePriority::Assertive:
        return {nkActionAborted, npImportantAll, L"Setup.Fehler"};
    case TAnnouncePriority::Uninterrupted:
        return {nkActionCompleted, npAll, L"Setup.Abschluss"};
    }
    return {nkOther, npMostRecent, L"Setup.Meldung"};
}

class TBstr {
public:
    explicit TBstr(BSTR text) : text_(text) {}
    TBstr(const TBstr&) = delete;
    TBstr& operator=(const TBstr&) = delete;
    ~TBstr() { ::SysFreeString(text_); }
    BSTR Get() const { return text_; }

private:
    BSTR text_;
};

// GetProcAddress's result as the function it is.
template <class F> F Function(HMODULE library, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(library, name)));
}

} // namespace

void TUiaNotifications::Load() {
    loaded_ = true;
    library_ = TModuleHandle(::LoadLibraryA("UIAutomationCore.dll"));
    if (!library_)
        return;
    hostProvider_ = Function<THostProvider>(library_.Get(), "UiaHostProviderFromHwnd");
    raise_ = Function<TRaise>(library_.Get(), "UiaRaiseNotificationEvent");
}

bool TUiaNotifications::Raise(HWND window, const AnsiString& text, TAnnouncePriority priority) {
    if (!loaded_)
        Load();
    if (!hostProvider_ || !raise_)
        return false;
    IUnknown* provider = nullptr;
    if (FAILED(hostProvider_(window, &provider)) || !provider)
        return false;
    const TComRef<IUnknown> held = TComRef<IUnknown>::Adopt(provider);
    const TNotification n = NotificationFor(priority);
    const TBstr shown(BstrFromAnsi(text));
    const TBstr activity(::SysAllocString(n.Activity));
    return SUCCEEDED(raise_(provider, n.Kind, n.Processing, shown.Get(), activity.Get()));
}

} // namespace vcl::winapi
