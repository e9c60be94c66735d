// Windows-1252 to UTF-8 and back: list bytes meet Linux names only through this pair.
#include "win32/Cp1252.h"
#include "win32/Cp1252Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const auto back = win32::Utf8ToCp1252(win32::Cp1252ToUtf8(byte));
        ASSERT_TRUE(back.has_value()) << "byte " << b;
        EXPECT_EQ(*back, byte) << "byte " << b;
    }
    EXPECT_EQ(win32::Utf8ToCp1252("W\xC3\xB6rter \xE2\x82\xAC.txt"), "W\xF6rter \x80.txt");
}

TEST(Cp1252, RefusesWhatItCannotSpell) {
    for (const char* utf8 : {
             "\xCC\x88",         // combining diaeresis (a decomposed umlaut)
             "\xC2\x80",         // a C1 control that has no byte of its own
             "\xE2\x82",         // a cut sequence
             "\xF6",             // Latin-1 byte, not UTF-8
             "\xF0\x9F\x98\x80", // beyond the basic plane
             "\xC0\xAF",         // overlong slash
         })
        EXPECT_FALSE(win32::Utf8ToCp1252(utf8).has_value()) << ::testing::PrintToString(utf8);
}

// Program texts are written in UTF-8 and compile into the bytes the escapes spelled.
TEST(Cp1252, SourceTextsCompileToTheirBytes) {
    using win32::Cp1252;
    const std::pair<std::string, std::string> cases[] = {
        {Cp1252(""), ""},
        {Cp1252("Ende\n\r1."), "Ende\n\r1."},
        {Cp1252("Zahl außerhalb des Wertebereichs"), "Zahl au\xDF"
                                                     "erhalb des Wertebereichs"},
        {Cp1252("lauffähig, Größe, Übel"), "lauff\xE4hig, Gr\xF6\xDF"
                                           "e, \xDC"
                                           "bel"},
        // The bytes 0x80..0x9F, where Windows-1252 and Latin-1 differ.
        {Cp1252("€ ‚ƒ„…†‡ˆ‰Š‹Œ Ž ‘’“”•–—˜™š›œ žŸ"),
         "\x80 \x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C \x8E "
         "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C \x9E\x9F"},
        {Cp1252("ÿ"), "\xFF"},
    };
    for (const auto& [compiled, bytes] : cases)
        EXPECT_EQ(compiled, bytes) << ::testing::PrintToString(bytes);
}

} // namespace
