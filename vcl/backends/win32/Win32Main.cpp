// The program's process entry on Windows: the real windows, then the platform's start-up.
#include "vcl/Exception.h"
#include "vcl/Runtime.h"
#include "vcl/backends/win32/Win32Backend.h"

int main(int, char** argv) {
    std::unique_ptr<vcl::IBackend> backend;
    try {
        backend = vcl::winapi::CreateWin32Backend();
    } catch (const Exception&) {
        return 1; // no window station: nothing can be shown, not even why
    }
    return vcl::RunProgram(std::move(backend), argv[0]);
}
