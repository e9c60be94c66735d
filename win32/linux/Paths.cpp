#include "win32/linux/Paths.h"

#include "win32/Cp1252.h"
#include "win32/NameRules.h"
#include "win32/linux/FolderIndex.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <bitset>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace win32 {

namespace {

constexpr char kDefaultDrive = 'c';
constexpr std::size_t kDriveLength = 2; // "C:"

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<fs::path> HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return fs::path(home);
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    constexpr long kFallbackBufferSize = 16384;
    std::vector<char> buffer(
        static_cast<std::size_t>(suggested > 0 ? suggested : kFallbackBufferSize));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr)
        return std::nullopt;
    return fs::path(found->pw_dir);
}

std::optional<fs::path> WinePrefix() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0')
        return fs::path(prefix);
    auto home = HomeFolder();
    if (!home)
        return std::nullopt;
    return *home / ".wine";
}

// The folder a drive letter stands for, or nothing for a missing drive.
std::optional<fs::path> DriveFolder(const fs::path& prefix, char letter) {
    std::error_code ec;
    const fs::path device = prefix / "dosdevices" / std::string{letter, ':'};
    if (fs::exists(fs::symlink_status(device, ec))) {
        if (fs::is_directory(device, ec))
            return device;
        return std::nullopt;
    }
    if (letter == kDefaultDrive) {
        const fs::path driveC = prefix / "drive_c";
        if (fs::is_directory(driveC, ec))
            return driveC;
    }
    return std::nullopt;
}

std::optional<fs::path> DriveFolder(char letter) {
    const auto prefix = WinePrefix();
    if (!prefix)
        return std::nullopt;
    return DriveFolder(*prefix, letter);
}

constexpr std::size_t kDriveLetters = 'z' - 'a' + 1;
using DriveLetterSet = std::bitset<kDriveLetters>;

// The letters that may name a drive of the prefix: one read of its dosdevices folder
// instead of a look-up per letter, which every relative path would otherwise cost. Names
// are taken ignoring case, as the folder's file system may find them; drive C: always,
// for its fallback. When the folder cannot be read, every letter, each then looked up.
DriveLetterSet CandidateDriveLetters(const fs::path& prefix) {
    DriveLetterSet letters;
    letters.set(kDefaultDrive - 'a');
    std::error_code ec;
    fs::directory_iterator entry(prefix / "dosdevices", ec);
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return letters;
    for (const fs::directory_iterator end; !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name.size() == 2 && IsAsciiLetter(name[0]) && name[1] == ':')
            letters.set(static_cast<std::size_t>(LowerAscii(name[0]) - 'a'));
    }
    if (ec)
        letters.set();
    return letters;
}

// The name of an existing entry of `folder` that matches `name` ignoring case, preferring
// the exact spelling; nothing when there is none. Throws when the folder cannot be read.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(folder / name, ec)))
        return name;
    return FolderIndex::Instance().Find(folder, name);
}

// The drive the current folder lies on: the deepest mapped drive folder that holds it, or,
// when none does, a drive of its own rooted at the current folder. `..` stops at its root.
struct CurrentDrive {
    fs::path Root;
    fs::path Below; // the current folder relative to Root
};

CurrentDrive DriveOfCurrentFolder(const fs::path& current) {
    CurrentDrive best{current, {}};
    const auto prefix = WinePrefix();
    if (!prefix)
        return best;
    const DriveLetterSet candidates = CandidateDriveLetters(*prefix);
    std::size_t bestDepth = 0;
    std::error_code ec;
    for (std::size_t index = 0; index < kDriveLetters; ++index) {
        if (!candidates.test(index))
            continue;
        const auto folder = DriveFolder(*prefix, static_cast<char>('a' + index));
        if (!folder)
            continue;
        const fs::path real = fs::canonical(*folder, ec);
        if (ec)
            continue;
        const fs::path below = current.lexically_relative(real);
        if (below.empty() || *below.begin() == "..")
            continue;
        const auto depth = static_cast<std::size_t>(std::distance(real.begin(), real.end()));
        if (depth > bestDepth) {
            bestDepth = depth;
            best = {*folder, below == "." ? fs::path() : below};
        }
    }
    return best;
}

struct Layout {
    fs::path Root;
    std::vector<std::string> Components; // Linux (UTF-8) names below Root
};

// Splits the path below its root, applying Windows' normalisation; names become UTF-8.
PathError AppendComponents(std::string_view rest, std::vector<std::string>& components) {
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        const std::string_view name = rest.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            if (!components.empty())
                components.pop_back();
            continue;
        }
        if (HasRefusedCharacter(name) || IsReservedDeviceName(name))
            return PathError::InvalidName;
        const std::string_view trimmed = TrimTrailingDotsAndBlanks(name);
        if (trimmed.empty())
            return PathError::InvalidName;
        components.push_back(win32::Cp1252ToUtf8(trimmed));
    }
    return PathError::None;
}

MappedPath Failure(PathError error) {
    MappedPath result;
    result.Error = error;
    return result;
}

// "\\?\C:\x" (no length limit) and "\\.\C:\x" (device namespace) name the drive path
// "C:\x" on Windows; any other path under those prefixes is a device or a share.
constexpr std::array<std::string_view, 2> kLocalPrefixes = {"\\\\?\\", "\\\\.\\"};

std::string_view WithoutLocalPrefix(std::string_view path) {
    for (const std::string_view prefix : kLocalPrefixes) {
        if (path.substr(0, prefix.size()) != prefix)
            continue;
        const std::string_view rest = path.substr(prefix.size());
        if (rest.size() >= 3 && IsAsciiLetter(rest[0]) && rest[1] == ':' && IsSeparator(rest[2]))
            return rest;
    }
    return path;
}

MappedPath Map(std::string_view windowsPath) {
    if (windowsPath.empty())
        return Failure(PathError::Empty);
    windowsPath = WithoutLocalPrefix(windowsPath);
    if (windowsPath.size() >= 2 && IsSeparator(windowsPath[0]) && IsSeparator(windowsPath[1]))
        return Failure(PathError::Unc);

    Layout layout;
    std::string_view rest = windowsPath;
    std::optional<char> drive;
    if (windowsPath.size() >= 2 && IsAsciiLetter(windowsPath[0]) && windowsPath[1] == ':') {
        drive = LowerAscii(windowsPath[0]);
        rest.remove_prefix(2);
    } else if (IsSeparator(windowsPath[0])) {
        drive = kDefaultDrive;
    }

    if (drive) {
        auto folder = DriveFolder(*drive);
        if (!folder)
            return Failure(PathError::MissingDrive);
        layout.Root = std::move(*folder);
    } else {
        // Relative to the current folder; ".." climbs no higher than its drive's root.
        std::error_code ec;
        const fs::path current = fs::current_path(ec);
        if (ec)
            return Failure(PathError::System);
        CurrentDrive currentDrive = DriveOfCurrentFolder(current);
        layout.Root = std::move(currentDrive.Root);
        for (const auto& part : currentDrive.Below)
            layout.Components.push_back(part.string());
    }

    if (const PathError error = AppendComponents(rest, layout.Components); error != PathError::None)
        return Failure(error);

    MappedPath result;
    result.Path = layout.Root;
    result.Drive = layout.Root;
    result.WindowsLength = kDriveLength + 1;
    for (const auto& name : layout.Components)
        result.WindowsLength += WindowsNameLength(name) + 1;
    if (!layout.Components.empty())
        --result.WindowsLength; // "C:\a", not "C:\a\"
    bool existing = true;
    for (const auto& name : layout.Components) {
        std::optional<std::string> entry;
        if (existing)
            entry = FindEntry(result.Path, name);
        existing = entry.has_value();
        result.Path /= existing ? *entry : name;
    }
    return result;
}

} // namespace

MappedPath MapWindowsPath(std::string_view windowsPath) noexcept {
    try {
        return Map(windowsPath);
    } catch (...) {
        return Failure(PathError::System);
    }
}

std::size_t WindowsNameLength(std::string_view linuxName) noexcept {
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    std::size_t characters = 0;
    for (const char c : linuxName)
        characters += (static_cast<unsigned char>(c) & kContinuationMask) != kContinuation;
    return characters;
}

const char* PathErrorName(PathError error) noexcept {
    switch (error) {
    case PathError::None:
        return "none";
    case PathError::Empty:
        return "empty path";
    case PathError::Unc:
        return "network path";
    case PathError::InvalidName:
        return "invalid name";
    case PathError::MissingDrive:
        return "missing drive";
    case PathError::System:
        return "system failure";
    }
    return "unknown";
}

} // namespace win32
