/*
 * Encodes one code point into one to four UTF-8 bytes, and decodes one character. A bad lead byte,
 * a truncated or broken sequence, an overlong form or a value above U+10FFFF becomes a one-byte
 * invalid character, so decoding resumes at the next byte.
 */
#include "win32/Utf8.h"

#include <cstdint>

namespace win32 {

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes hold 11 bits: U+00E9 gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

Utf8Char DecodeUtf8At(std::string_view s, std::size_t i) noexcept {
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
    // The minimum refuses overlong forms: 0xC0 0x80 decodes to 0, which is below 0x80, so it
    // counts as an invalid byte.
    if (cp < minimum || cp > 0x10FFFF)
        return {kInvalidByteBase + lead, 1};
    return {cp, length};
}

} // namespace win32
