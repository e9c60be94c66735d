/*
 * Sets up the process-wide runtime around the program's WinMain and takes it down again in reverse
 * order.
 */
#include "vcl/Runtime.h"

#include "vcl/Application.h"
#include "vcl/Backend.h"
#include "vcl/FloatingPoint.h"
#include "vcl/Form.h"

#include <filesystem>

namespace vcl {

int RunProgram(std::unique_ptr<IBackend> backend, const char* programPath) {
    SetStartupFloatingPoint();
    InstallBackend(std::move(backend));
    int result = 0;
    {
        // The application object lives for the whole program and frees its forms.
        auto application = std::make_unique<TApplication>(nullptr);
        Application = application.get();
        application->SetTitle(
            std::filesystem::path(programPath ? programPath : "").stem().string());
        result = WinMain(nullptr, nullptr, nullptr, 0);
        Application = nullptr;
    }
    RemoveBackend();
    return result;
}

} // namespace vcl
