#include "win32/NameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    std::string Name;
    bool Creatable;
};

TEST(NameRules, JudgesNamesAsWindowsDoes) {
    const NameCase cases[] = {
        {"prog.exe", true},    {"W\xF6rter.txt", true},
        {"CONSOLE", true}, // only the exact device names are reserved
        {"COM0", true},    // COM0 and LPT0 are ordinary names
        {"COM10", true},       {"xcon", true},
        {"CON", false},        {"con", false}, // any case
        {"Nul.txt", false},                    // with an extension
        {"aux.tar.gz", false},                 // with several
        {"PRN .txt", false},                   // blanks before the dot do not count
        {"COM1", false},       {"lpt9.doc", false},
        {"CONIN$", false},     {"conout$.x", false},
        {"COM\xB9", false},    {"lpt\xB2.txt", false}, // superscript digits count too
        {"COM\xB3", false},    {"LPT\xB9", false},
        {"COM\xBC", true}, // a vulgar fraction is no digit
        {"a<b", false},        {"a|b", false},
        {"tab\there", false},  {"...", false},    // nothing left once trailing dots go
        {"  ", false},         {"name. .", true}, // becomes "name"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(win32::IsCreatableName(c.Name), c.Creatable);
    }
}

} // namespace
