// Texts of the accessibility model (Windows-1252) as the system's wide strings.
#pragma once

#include "vcl/Types.h"
#include "vcl/backends/win32/MsaaApi.h"

#include <string>

namespace vcl::winapi {

std::wstring WideFromAnsi(const AnsiString& text);
// A BSTR the caller owns (COM's out-parameter rule), or null when out of memory.
BSTR BstrFromAnsi(const AnsiString& text);

} // namespace vcl::winapi
