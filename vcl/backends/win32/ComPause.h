// The program's pauses on Windows: like the system's Sleep they take no input and paint
// nothing, but screen readers' requests are answered meanwhile (WM_GETOBJECT, which is
// sent, and COM's calls, which are posted to the apartment's window), so a screen reader
// never waits out a pause of Setup's.
#pragma once

#include "vcl/backends/win32/MsaaApi.h"

namespace vcl::winapi {

void PauseAnsweringScreenReaders(DWORD milliseconds);

} // namespace vcl::winapi
