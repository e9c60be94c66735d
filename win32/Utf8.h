// Reads and writes one character of UTF-8; shared by the case folding and the Windows-1252
// conversion so both agree on what counts as valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win32 {

// Bytes that are not valid UTF-8 decode one by one to values above Unicode, so they equal
// only themselves.
constexpr char32_t kInvalidByteBase = 0x110000;

struct Utf8Char {
    char32_t CodePoint;
    std::size_t Length;

    bool Valid() const { return CodePoint < kInvalidByteBase; }
};

// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// The character that starts at byte `i` (which must be inside `s`).
Utf8Char DecodeUtf8At(std::string_view s, std::size_t i) noexcept;

} // namespace win32
