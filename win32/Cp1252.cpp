/*
 * Converts between Windows-1252 bytes and UTF-8. Bytes 0x80..0x9F go through kCp1252HighCodePoints
 * and the rest equal their code point. The reverse uses ForEachCp1252Byte and drops partial output
 * on failure.
 */
#include "win32/Cp1252.h"

#include <cstdint>

namespace win32 {

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<std::uint8_t>(ch);
        char32_t cp = (b >= kCp1252FirstHigh && b < kCp1252FirstLatin1)
                          ? kCp1252HighCodePoints[b - kCp1252FirstHigh]
                          : char32_t(b);
        AppendUtf8(out, cp);
    }
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    if (!ForEachCp1252Byte(utf8, [&](char byte) { out += byte; }))
        return std::nullopt;
    return out;
}

} // namespace win32
