// Conversion between Windows-1252 byte strings and UTF-8, for the screen and the file system.
#pragma once

#include "win32/Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// Code points of bytes 0x80..0x9F; the rest of the range equals Latin-1. The five bytes
// Windows-1252 leaves undefined map to the C1 control characters of the same value, as
// Windows' own conversion does.
inline constexpr std::uint8_t kCp1252FirstHigh = 0x80;
inline constexpr std::uint8_t kCp1252FirstLatin1 = 0xA0;
inline constexpr std::array<char32_t, 32> kCp1252HighCodePoints = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte that spells a code point; nothing when Windows-1252 has none for it.
constexpr std::optional<char> Cp1252Byte(char32_t cp) {
    constexpr char32_t lastLatin1 = 0xFF;
    if (cp < kCp1252FirstHigh || (cp >= kCp1252FirstLatin1 && cp <= lastLatin1))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kCp1252HighCodePoints.size(); ++i)
        if (kCp1252HighCodePoints[i] == cp)
            return static_cast<char>(kCp1252FirstHigh + i);
    return std::nullopt;
}

// Hands each Windows-1252 byte of a UTF-8 text to `put`; false, part way through, when
// the text is not valid UTF-8 or holds a character Windows-1252 cannot spell.
template <typename Put> constexpr bool ForEachCp1252Byte(std::string_view utf8, Put&& put) {
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = DecodeUtf8At(utf8, i);
        const std::optional<char> byte = c.Valid() ? Cp1252Byte(c.CodePoint) : std::nullopt;
        if (!byte)
            return false;
        put(*byte);
        i += c.Length;
    }
    return true;
}

// Every byte maps to one character.
std::string Cp1252ToUtf8(std::string_view bytes);

// The inverse: nothing when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot spell.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

} // namespace win32
