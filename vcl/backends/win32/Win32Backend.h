// Real windows on Windows through Win32 and GDI: the backend Setup.exe runs on.
#pragma once

#include "vcl/Backend.h"

#include <memory>

namespace vcl::winapi {

// Registers the window classes and creates the application window; throws Exception
// when the system refuses.
std::unique_ptr<IBackend> CreateWin32Backend();

} // namespace vcl::winapi
