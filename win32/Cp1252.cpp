#include "win32/Cp1252.h"

#include "win32/Utf8.h"

#include <array>
#include <cstdint>

namespace win32 {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the range equals Latin-1.
constexpr std::uint8_t kFirstHigh = 0x80;
constexpr std::uint8_t kFirstLatin1 = 0xA0;
constexpr char32_t kLastLatin1 = 0xFF;
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> ToCp1252(char32_t cp) {
    if (cp < kFirstHigh || (cp >= kFirstLatin1 && cp <= kLastLatin1))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<char>(kFirstHigh + i);
    return std::nullopt;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<std::uint8_t>(ch);
        char32_t cp =
            (b >= kFirstHigh && b < kFirstLatin1) ? kHighControls[b - kFirstHigh] : char32_t(b);
        AppendUtf8(out, cp);
    }
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = DecodeUtf8At(utf8, i);
        const auto byte = c.Valid() ? ToCp1252(c.CodePoint) : std::nullopt;
        if (!byte)
            return std::nullopt;
        out += *byte;
        i += c.Length;
    }
    return out;
}

} // namespace win32
