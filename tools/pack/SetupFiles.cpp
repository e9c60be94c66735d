/*
 * Locates the platform's Setup files in a folder and describes each one for packing.
 * FindSetupFiles looks up each required name through SetupFileAt. A missing or non-regular file is
 * refused with a hint on how to build it. The others are returned with their size, mode,
 * modification time and a device/inode identity, which later opening checks against. The
 * reserved-name table feeds IsReservedName.
 */
#include "tools/pack/SetupFiles.h"

#include "win32/CaseFold.h"

#include <array>
#include <system_error>

namespace fs = std::filesystem;

namespace pack {

namespace {

// Read, write and run for owner, group and others; set-id bits are not shipped.
constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kExecutable = 0111;

constexpr std::array<std::string_view, 2> kLinuxFiles = {"Setup", "libFILE.so"};
constexpr std::array<std::string_view, 2> kWindowsFiles = {"Setup.exe", "FILE.dll"};
// Shipped where it lies beside Setup: without it Setup works, unread by screen readers.
constexpr std::string_view kLinuxAccessibilityPlugin = "libSetupAtk.so";
constexpr std::array<std::string_view, 7> kReserved = {
    "InstDir.inf", "InstFile.inf",           "Setup", "libFILE.so", "Setup.exe",
    "FILE.dll",    kLinuxAccessibilityPlugin};

// Uses stat, so links are followed; anything that is not a regular file counts as absent, just
// like a missing one.
std::optional<SetupFile> SetupFileAt(const fs::path& folder, std::string_view name) {
    const fs::path path = folder / name;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    SetupFile f;
    f.File.Name = std::string(name);
    f.File.Size = static_cast<std::uintmax_t>(info.st_size);
    // Whoever unpacks the archive must be able to start the program.
    f.File.Mode = (info.st_mode & kPermissionBits) | kExecutable;
    f.File.Modified = info.st_mtim;
    f.Source = path;
    // Device, inode and size let a later open confirm that it reads this same file, unchanged in
    // length.
    f.Identity = {info.st_dev, info.st_ino, f.File.Size};
    return f;
}

} // namespace

bool IsReservedName(std::string_view name) {
    for (const auto reserved : kReserved)
        if (win32::SameNameIgnoringCase(name, reserved))
            return true;
    return false;
}

fs::path DefaultSetupFolder(Platform platform) {
    return platform == Platform::Windows ? SETUP_WINDOWS_PROGRAM_DIR : SETUP_LINUX_PROGRAM_DIR;
}

std::vector<SetupFile> FindSetupFiles(const fs::path& folder, Platform platform,
                                      std::vector<Refusal>& refusals) {
    const auto& names = platform == Platform::Windows ? kWindowsFiles : kLinuxFiles;
    const std::string reason =
        platform == Platform::Windows
            ? "Setup for Windows is not built (build it into build-windows/, or name its "
              "folder with --setup-dir); missing"
            : "Setup is not built (run scripts/build, or name its folder with --setup-dir); "
              "missing";
    std::vector<SetupFile> files;
    // Each missing name is refused separately under the same reason, so every missing file is
    // listed together in one message.
    for (const auto name : names) {
        if (auto f = SetupFileAt(folder, name))
            files.push_back(std::move(*f));
        else
            AddRefusal(refusals, reason, (folder / name).string());
    }
    // The plugin's absence is never refused; it is only added when it is a regular file there.
    if (platform == Platform::Linux)
        if (auto plugin = SetupFileAt(folder, kLinuxAccessibilityPlugin))
            files.push_back(std::move(*plugin));
    return files;
}

} // namespace pack
