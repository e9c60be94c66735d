// Where a Windows path (Windows-1252 bytes) lies on Linux, laid out as a Wine prefix lays
// out drives. Every file operation of the win32 layer and the FILE library maps through here.
//
// - "X:" is $WINEPREFIX/dosdevices/x: (a folder or a link to one); "C:" falls back to
//   $WINEPREFIX/drive_c when that entry is absent; WINEPREFIX defaults to $HOME/.wine.
// - "\" and "/" separate; "C:foo" is "C:\foo"; "\foo" is on drive C:; a path without drive
//   or leading separator is relative to the current folder. "\\?\C:\x" and "\\.\C:\x" are
//   "C:\x"; "\\server\share", "\\?\UNC\..." and every other device path are refused.
// - The current folder lies on the deepest drive folder that holds it, or is the root of
//   a drive of its own when none does: no path reaches outside the drives.
// - "." is dropped, ".." removes its parent but stops at the root; trailing dots and blanks
//   of a component are dropped. A component of only dots and blanks (other than "." and
//   "..") would name nothing after that, so it is refused like a forbidden character, and
//   so is a device name (win32/NameRules.h) in any component.
// - Existing components are found ignoring case (exact spelling first, then letters of
//   Windows-1252 folded); components that do not exist keep the spelling given.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace win32 {

enum class PathError {
    None,
    Empty,        // nothing to map
    Unc,          // a network path: there are no shares here
    InvalidName,  // a component Windows refuses
    MissingDrive, // the drive letter has no folder
    System,       // no current folder, no home folder or no memory
};

struct MappedPath {
    std::filesystem::path Path;    // empty unless Error is None
    std::filesystem::path Drive;   // the folder of the drive Path lies on
    std::size_t WindowsLength = 0; // characters of the full Windows path, as "C:\a\b"
    PathError Error = PathError::None;

    explicit operator bool() const { return Error == PathError::None; }
};

MappedPath MapWindowsPath(std::string_view windowsPath) noexcept;

// Characters a Linux (UTF-8) name of a mapped path has in Windows-1252.
std::size_t WindowsNameLength(std::string_view linuxName) noexcept;

const char* PathErrorName(PathError error) noexcept;

} // namespace win32
