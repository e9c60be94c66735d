// Reads and writes one character of UTF-8; shared by the case folding and the Windows-1252
// conversion so both agree on what counts as valid UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace win32 {

// Bytes that are not valid UTF-8 decode one by one to values above Unicode, so they equal
// only themselves.
constexpr char32_t kInvalidByteBase = 0x110000;

struct Utf8Char {
    char32_t CodePoint;
    std::size_t Length;

    constexpr bool Valid() const { return CodePoint < kInvalidByteBase; }
};

// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// The character that starts at byte `i` (which must be inside `s`). Usable while compiling,
// for the program's own texts (Cp1252Text.h).
constexpr Utf8Char DecodeUtf8At(std::string_view s, std::size_t i) noexcept {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return {kInvalidByteBase + lead, 1};
    }
    if (i + length > s.size())
        return {kInvalidByteBase + lead, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {kInvalidByteBase + lead, 1};
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF)
        return {kInvalidByteBase + lead, 1};
    return {cp, length};
}

} // namespace win32
