// Conversion between Windows-1252 byte strings and UTF-8, for the screen and the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to
// the C1 control characters of the same value, as Windows' own conversion does.
std::string Cp1252ToUtf8(std::string_view bytes);

// The inverse: nothing when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot spell.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

} // namespace win32
