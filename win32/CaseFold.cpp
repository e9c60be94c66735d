/*
 * Compares and keys UTF-8 names without regard to case by decoding each character with
 * DecodeUtf8At and lowering it with Fold. Both functions use the same fold, so names that
 * SameNameIgnoringCase matches get equal FoldCase keys.
 */
#include "win32/CaseFold.h"

#include "win32/Utf8.h"

namespace win32 {

namespace {

// Upper case to lower case for the letters Windows-1252 can spell.
char32_t Fold(char32_t cp) {
    constexpr char32_t kCaseDistance = 0x20;
    constexpr char32_t kMultiplication = 0xD7;
    // Latin-1 capitals sit 0x20 below their small letters, as in ASCII: 'A' (0x41) becomes 0x61.
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != kMultiplication))
        return cp + kCaseDistance;
    switch (cp) {
    case 0x0152: // OE
    case 0x0160: // S caron
    case 0x017D: // Z caron
        return cp + 1;
    case 0x0178: // Y diaeresis, lower case 0xFF
        return 0x00FF;
    default:
        return cp;
    }
}

} // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) noexcept {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const Utf8Char x = DecodeUtf8At(a, i);
        const Utf8Char y = DecodeUtf8At(b, j);
        if (Fold(x.CodePoint) != Fold(y.CodePoint))
            return false;
        i += x.Length;
        j += y.Length;
    }
    // Both names must run out together, so "ab" does not match "abc".
    return i == a.size() && j == b.size();
}

std::string FoldCase(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const Utf8Char c = DecodeUtf8At(name, i);
        // An invalid byte is copied as it stands, because its decoded value lies above Unicode and
        // AppendUtf8 cannot write it.
        if (c.Valid())
            AppendUtf8(folded, Fold(c.CodePoint));
        else
            folded += name[i];
        i += c.Length;
    }
    return folded;
}

} // namespace win32
