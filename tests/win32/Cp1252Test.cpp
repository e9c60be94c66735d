// Windows-1252 to UTF-8 and back: list bytes meet Linux names only through this pair.
#include "win32/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
