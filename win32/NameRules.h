// The rules Windows applies to one component of a path (a file or folder name, bytes in
// Windows-1252). The path mapping and the archive packer judge names by them alike.
#pragma once

#include <string_view>

namespace win32 {

// A control character or one of <>:"|?* anywhere in the name.
bool HasRefusedCharacter(std::string_view name) noexcept;

// CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, COM and LPT with a superscript 1, 2 or 3
// (with or without an extension, any case, with blanks before the dot), CONIN$ and
// CONOUT$: names Windows opens as devices, not files.
bool IsReservedDeviceName(std::string_view name) noexcept;

// Windows drops trailing dots and blanks from a name; what remains is the name it uses.
std::string_view TrimTrailingDotsAndBlanks(std::string_view name) noexcept;

// Whether Windows can create a file or folder of this name at all: no refused character,
// no device name, and something left after the trailing dots and blanks are dropped.
bool IsCreatableName(std::string_view name) noexcept;

} // namespace win32
