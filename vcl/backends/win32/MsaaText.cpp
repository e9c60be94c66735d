#include "vcl/backends/win32/MsaaText.h"

namespace vcl::winapi {

namespace {
// The model's texts are Windows-1252 whatever the system's ANSI code page is.
constexpr UINT kWindows1252 = 1252;
} // namespace

std::wstring WideFromAnsi(const AnsiString& text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(kWindows1252, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(kWindows1252, 0, text.data(), size, wide.data(), length);
    return wide;
}

BSTR BstrFromAnsi(const AnsiString& text) {
    const std::wstring wide = WideFromAnsi(text);
    return ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

} // namespace vcl::winapi
