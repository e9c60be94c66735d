/*
 * Runs TAccelText::Parse over a table of captions and checks the shown text, the underlined index
 * (npos when there is none) and the key, which is lower case and 0 when nothing is underlined.
 */
#include "vcl/AccelText.h"

#include <gtest/gtest.h>

namespace {

using vcl::TAccelText;

TEST(AccelTextTest, MarkersAreTakenOutAndTheFirstAcceleratorIsUnderlined) {
    struct Case {
        const char* caption;
        const char* shown;
        std::size_t underline;
        char key;
    };
    // In "&&&X" the doubled marker becomes a literal & and the third marks X, which is now at
    // index 1.
    const Case cases[] = {
        {"&Ja", "Ja", 0, 'j'},
        {"&Nein", "Nein", 0, 'n'},
        {"Da&tei", "Datei", 2, 't'},
        {"A && B", "A & B", TAccelText::npos, 0},
        {"&&&X", "&X", 1, 'x'},
        {"&a&b", "ab", 0, 'a'},
        {"Ende&", "Ende&", TAccelText::npos, 0},
        {"", "", TAccelText::npos, 0},
    };
    for (const Case& c : cases) {
        TAccelText t = TAccelText::Parse(c.caption);
        EXPECT_EQ(t.Text, c.shown) << c.caption;
        EXPECT_EQ(t.Underline, c.underline) << c.caption;
        EXPECT_EQ(t.Key(), c.key) << c.caption;
    }
}

} // namespace
