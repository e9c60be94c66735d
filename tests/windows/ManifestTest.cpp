// Setup.exe's application manifest: compiled in where the loader looks for it, accepted by
// the system, asking for the starting user's rights and leaving the scaling to the system.
#include "win32/windows/WinApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The manifest resource of a program (RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID).
constexpr WORD kManifestType = 24;
constexpr WORD kProgramManifestId = 1;

// Setup.exe lies beside the test programs.
std::string SetupPath() {
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self);
    return path.substr(0, path.find_last_of('\\') + 1) + "Setup.exe";
}

std::string ManifestOf(const std::string& program) {
    HMODULE module = ::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return {};
    std::string text;
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(kProgramManifestId),
                                  MAKEINTRESOURCEA(kManifestType));
    if (HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr)
        text.assign(static_cast<const char*>(::LockResource(loaded)),
                    ::SizeofResource(module, found));
    ::FreeLibrary(module);
    return text;
}

// Removes every blank so attributes and elements compare however they are laid out.
std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            out += c;
    return out;
}

TEST(ManifestTest, SetupRunsAsInvokerAndUnawareOfTheScreensScale) {
    const std::string manifest = Squeezed(ManifestOf(SetupPath()));
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1 in " << SetupPath();
    EXPECT_NE(manifest.find("<requestedExecutionLevellevel=\"asInvoker\"uiAccess=\"false\"/>"),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find(">false</dpiAware>"), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find("dpiAwareness"), std::string::npos) << manifest;
}

TEST(ManifestTest, TheSystemAcceptsTheManifest) {
    const std::string program = SetupPath();
    ACTCTXA context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = program.c_str();
    context.lpResourceName = MAKEINTRESOURCEA(kProgramManifestId);
    HANDLE created = ::CreateActCtxA(&context);
    ASSERT_NE(created, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
    ::ReleaseActCtx(created);
}

} // namespace
