// Windows paths mapped onto a Wine prefix: normalisation, drives, case, names Windows refuses.
#include "win32/linux/Paths.h"
#include "tests/support/TestPrefix.h"
#include "win32/CaseFold.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testprefix::PrefixTest;
using win32::MapWindowsPath;
using win32::PathError;

// Names the fixture folder that an expected path is relative to, so the case tables hold only
// short relative spellings; BaseFolder turns it into the real path.
enum class Base { C, D, Cwd, Root };

// One mapping expectation; an empty Expected means the base folder itself, which the loop below
// handles apart from the others.
struct MappingCase {
    const char* Windows;
    Base Under;
    const char* Expected; // UTF-8, below the base
};

// Builds folders whose spelling on disk differs from the spelling the cases use, so each case must
// find the real spelling by a case-insensitive lookup.
class PathMapping : public PrefixTest {
protected:
    PathMapping() {
        fs::create_directories(C() / "Keldrano" / "Bin");
        fs::create_directories(C() / "\xC3\x84rger"); // "Ärger" in UTF-8
        fs::create_directories(D() / "Data");
        // Two spellings of one name. Byte-wise, DATA sorts before Data, because 'A' is 0x41 and
        // 'a' is 0x61, and DATA is what the d:\data case expects when neither spelling matches
        // exactly.
        fs::create_directories(D() / "DATA");
        // sub lies under the current folder, for the relative cases that resolve against Cwd.
        fs::create_directories(Cwd() / "sub");
    }

    // The return after the switch only covers values outside the enum; all four enumerators return
    // inside the switch.
    fs::path BaseFolder(Base base) const {
        switch (base) {
        case Base::C:
            return C();
        case Base::D:
            return D();
        case Base::Cwd:
            return Cwd();
        case Base::Root:
            return Root();
        }
        return {};
    }
};

TEST_F(PathMapping, MapsLikeWindowsOntoThePrefix) {
    const std::vector<MappingCase> cases = {
        {"C:\\Keldrano\\bin\\prog.exe", Base::C, "Keldrano/Bin/prog.exe"},
        {"c:/KELDRANO/BIN/", Base::C, "Keldrano/Bin"},
        {"C:\\Keldrano/\\//Bin\\.\\x", Base::C, "Keldrano/Bin/x"},
        {"C:\\..\\..\\Keldrano", Base::C, "Keldrano"},
        {"C:\\Keldrano\\..\\..\\..\\new", Base::C, "new"},
        {"C:\\Keldrano\\Bin\\..\\x", Base::C, "Keldrano/x"},
        {"C:\\new. . \\file.txt. ", Base::C, "new/file.txt"},
        {"C:\\ lead", Base::C, " lead"},
        {"C:Keldrano", Base::C, "Keldrano"},
        {"\\Keldrano\\Bin", Base::C, "Keldrano/Bin"},
        {"/keldrano", Base::C, "Keldrano"},
        {"C:", Base::C, ""},
        {"C:\\", Base::C, ""},
        {"\\\\?\\C:\\keldrano", Base::C, "Keldrano"}, // the same drive path on Windows
        {"\\\\.\\d:\\Data\\x", Base::D, "Data/x"},
        {"C:\\..", Base::C, ""},
        {"d:\\data", Base::D, "DATA"}, // no exact match: the first of the two spellings
        {"D:\\Data\\x", Base::D, "Data/x"},
        {"D:\\", Base::D, ""},
        {"C:\\M\xFCller", Base::C, "M\xC3\xBCller"},
        {"C:\\\xE4RGER\\x", Base::C, "\xC3\x84rger/x"},
        {"C:\\\x80uro", Base::C,
         "\xE2\x82\xAC"
         "uro"},
        {"prog.exe", Base::Cwd, "prog.exe"},
        {".\\prog.exe", Base::Cwd, "prog.exe"},
        {"SUB\\x", Base::Cwd, "sub/x"},
        {"sub\\..\\prog.exe", Base::Cwd, "prog.exe"},
        {"..\\x", Base::Cwd, "x"}, // outside every drive, the current folder is a root
        {"..\\..\\sub\\..\\..\\x", Base::Cwd, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Windows);
        const auto mapped = MapWindowsPath(c.Windows);
        // On failure, the error's name is printed next to the traced Windows path.
        ASSERT_TRUE(mapped) << win32::PathErrorName(mapped.Error);
        // Appending an empty path would add a trailing separator, and the comparison would then
        // fail, so an empty Expected selects the bare base folder.
        const fs::path expected =
            *c.Expected ? BaseFolder(c.Under) / c.Expected : BaseFolder(c.Under);
        EXPECT_EQ(mapped.Path, expected);
    }
}

TEST_F(PathMapping, RefusesWhatWindowsRefuses) {
    const std::vector<std::pair<std::string, PathError>> cases = {
        {"", PathError::Empty},
        {"\\\\server\\share\\x", PathError::Unc},
        {"//server/share", PathError::Unc},
        {"\\/server", PathError::Unc},
        {"\\\\?\\UNC\\server\\share\\x", PathError::Unc},
        {"\\\\.\\COM1", PathError::Unc},
        {"\\\\?\\C:", PathError::Unc}, // the volume itself, not its root folder
        {"//?/C:/x", PathError::Unc},
        {"\\\\?\\E:\\x", PathError::MissingDrive},
        {"\\\\?\\C:\\CON", PathError::InvalidName},
        {"E:\\x", PathError::MissingDrive},
        {"C:\\a<b", PathError::InvalidName},
        {"C:\\a>b", PathError::InvalidName},
        {"C:\\a:b", PathError::InvalidName},
        {"C:\\a\"b", PathError::InvalidName},
        {"C:\\a|b\\c", PathError::InvalidName},
        {"C:\\a?b", PathError::InvalidName},
        {"C:\\a*", PathError::InvalidName},
        {"C:\\a\x01", PathError::InvalidName},
        {"C:\\a\x1F"
         "b",
         PathError::InvalidName},
        {std::string("C:\\a\0b", 6), PathError::InvalidName},
        {"C:\\...\\x", PathError::InvalidName},
        {"C:\\ \\x", PathError::InvalidName},
        {"C:\\. .", PathError::InvalidName},
        {"1:\\x", PathError::InvalidName},
        {"C:\\CON", PathError::InvalidName},
        {"C:\\Keldrano\\nul.txt", PathError::InvalidName},
        {"C:\\com1\\x", PathError::InvalidName},
        {"LPT9.log", PathError::InvalidName},
        {"C:\\a\\CONOUT$", PathError::InvalidName},
    };
    for (const auto& [windows, error] : cases) {
        SCOPED_TRACE(windows);
        const auto mapped = MapWindowsPath(windows);
        EXPECT_EQ(mapped.Error, error) << win32::PathErrorName(mapped.Error);
        // A refusal must not leave a partial mapping behind: Path stays empty for every error.
        EXPECT_TRUE(mapped.Path.empty());
    }
}

// A relative path climbs with ".." no higher than the root of the drive holding the
// current folder: the deepest drive folder that contains it.
TEST_F(PathMapping, DotDotOfARelativePathStopsAtTheCurrentDrivesRoot) {
    // Makes K: a drive whose folder lies inside C:, so for a current folder within Keldrano the
    // deepest drive that contains it is K:, not C:.
    fs::create_symlink("../drive_c/Keldrano", Prefix() / "dosdevices" / "k:");
    struct Case {
        fs::path Current;
        const char* Windows;
        fs::path Expected;
    };
    // From the folder under C:, the eight '..' stop at C:'s root, so etc\passwd lands inside drive
    // C. From Keldrano\Bin, three '..' climb only to K:'s root, and the result is spelled through
    // the dosdevices entry k:.
    const std::vector<Case> cases = {
        {C() / "\xC3\x84rger", "..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd",
         C() / "etc" / "passwd"},
        {C(), "..\\x", C() / "x"},
        {D() / "Data", "../../../../x", D() / "x"},
        {D() / "Data", "..\\y", D() / "y"},
        {C() / "Keldrano" / "Bin", "..\\..\\..\\x", Prefix() / "dosdevices" / "k:" / "x"},
        {C() / "Keldrano", "..\\x", Prefix() / "dosdevices" / "k:" / "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Current.string() + " + " + c.Windows);
        // Each case needs its own current folder, so the scope covers a single iteration.
        testprefix::ScopedCurrentFolder current(c.Current);
        const auto mapped = MapWindowsPath(c.Windows);
        ASSERT_TRUE(mapped) << win32::PathErrorName(mapped.Error);
        EXPECT_EQ(mapped.Path, c.Expected);
    }
}

// The drives are those present at each mapping: entries made or removed between two
// mappings count at once; the earlier letter wins between two equally deep drives.
TEST_F(PathMapping, RelativePathFindsItsDriveAmongTheEntriesPresentNow) {
    const fs::path devices = Prefix() / "dosdevices";
    // Three '..' from Keldrano\Bin reach C:'s root, unless a drive set deeper contains the current
    // folder.
    testprefix::ScopedCurrentFolder current(C() / "Keldrano" / "Bin");
    struct Step {
        const char* What;
        std::function<void()> Change;
        fs::path Expected; // of "..\..\..\x"
    };
    // The Y: entry is upper case and is ignored. B: and Z: are equally deep, and the earlier
    // letter wins. Removing both returns to C:. Without any dosdevices folder, the drive_c
    // fallback is used.
    const std::vector<Step> steps = {
        {"only C:", [] {}, C() / "x"},
        {"deeper Z: added", [&] { fs::create_symlink("../drive_c/Keldrano", devices / "z:"); },
         devices / "z:" / "x"},
        {"an upper-case entry names no drive",
         [&] { fs::create_symlink("../drive_c/Keldrano/Bin", devices / "Y:"); },
         devices / "z:" / "x"},
        {"B: as deep as Z:", [&] { fs::create_symlink("../drive_c/Keldrano", devices / "b:"); },
         devices / "b:" / "x"},
        {"B: and Z: removed",
         [&] {
             fs::remove(devices / "b:");
             fs::remove(devices / "z:");
         },
         C() / "x"},
        {"no dosdevices folder", [&] { fs::remove_all(devices); }, Prefix() / "drive_c" / "x"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.What);
        // The changes build on each other: each one stays in place for the steps after it.
        step.Change();
        // The same path is mapped after every change, so these expectations only hold if the
        // entries present at each call are the ones consulted.
        const auto mapped = MapWindowsPath("..\\..\\..\\x");
        ASSERT_TRUE(mapped) << win32::PathErrorName(mapped.Error);
        EXPECT_EQ(mapped.Path, step.Expected);
    }
}

TEST_F(PathMapping, DriveCFallsBackToDriveCFolder) {
    // Only the c: entry goes; Keldrano is still found under drive_c in the next lookup.
    fs::remove(C());
    const auto mapped = MapWindowsPath("C:\\Keldrano");
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped.Path, Prefix() / "drive_c" / "Keldrano");

    // Once drive_c is gone as well, no folder is left for C:.
    fs::remove_all(Prefix() / "drive_c");
    EXPECT_EQ(MapWindowsPath("C:\\Keldrano").Error, PathError::MissingDrive);
}

TEST_F(PathMapping, DriveThatIsNoFolderIsMissing) {
    // e: is a regular file and f: a link that leads nowhere; neither makes a drive.
    testprefix::WriteFile(Prefix() / "dosdevices" / "e:", "not a folder");
    fs::create_symlink("../nowhere", Prefix() / "dosdevices" / "f:");
    EXPECT_EQ(MapWindowsPath("E:\\x").Error, PathError::MissingDrive);
    EXPECT_EQ(MapWindowsPath("F:\\x").Error, PathError::MissingDrive);
    // A dangling C: entry does not fall back to drive_c: the prefix says C: is elsewhere.
    fs::remove(C());
    fs::create_symlink("../nowhere", C());
    EXPECT_EQ(MapWindowsPath("C:\\x").Error, PathError::MissingDrive);
}

TEST_F(PathMapping, PrefixDefaultsToWineInHome) {
    const fs::path home = Root() / "home";
    // Only drive_c is created under .wine, with no dosdevices, so C: has to resolve through the
    // drive_c fallback.
    fs::create_directories(home / ".wine" / "drive_c");
    // WINEPREFIX is cleared and HOME points at the fresh folder, so the prefix can only come from
    // HOME.
    testprefix::ScopedEnv noPrefix("WINEPREFIX", nullptr);
    testprefix::ScopedEnv homeEnv("HOME", home.c_str());
    const auto mapped = MapWindowsPath("C:\\x");
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped.Path, home / ".wine" / "drive_c" / "x");
}

// Checks on each pair that SameNameIgnoringCase agrees in both directions and agrees with equality
// of FoldCase keys, so a lookup keyed by FoldCase and a direct comparison judge names alike.
TEST(CaseFold, FoldsTheLettersOfWindows1252OnlyAndKeysAgree) {
    struct Case {
        const char* A;
        const char* B;
        bool Same;
    };
    // The pairs are UTF-8. Folding maps one letter to one letter, so sharp s never equals ss.
    // Bytes that form no UTF-8 sequence match only the same bytes, not a letter or a longer
    // string.
    const std::vector<Case> cases = {
        {"Setup.EXE", "setup.exe", true},
        {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\x84\xC3\x96\xC3\x9C", true}, // umlauts
        {"\xC3\x80\xC3\x9E", "\xC3\xA0\xC3\xBE", true},                 // A grave, thorn
        {"\xC5\xA0\xC5\x92\xC5\xBD", "\xC5\xA1\xC5\x93\xC5\xBE", true}, // S caron, OE, Z caron
        {"\xC5\xB8", "\xC3\xBF", true},                                 // Y diaeresis
        {"\xC3\x97", "\xC3\xB7", false}, // multiplication and division signs are no pair
        {"\xC3\x9F", "ss", false},
        {"\xFF", "\xFF", true},
        {"\xC3", "\xC3\xA4", false}, // cut sequence
        {"\xFF", "\xFE", false},
        {"\xFF", "\xC3\xBF", false}, // a stray byte is not the letter of the same value
        {"\xFF\xFF", "\xC3\xBF", false},
        {"abc", "ab", false},
        {"[", "{", false}, // 0x5B and 0x7B are 0x20 apart but no letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B);
        EXPECT_EQ(win32::SameNameIgnoringCase(c.A, c.B), c.Same);
        // The pair is also run swapped, which catches a comparison that only holds one way.
        EXPECT_EQ(win32::SameNameIgnoringCase(c.B, c.A), c.Same);
        // The keys must split names exactly as the comparison does, or an index keyed by FoldCase
        // would disagree with the direct comparison.
        EXPECT_EQ(win32::FoldCase(c.A) == win32::FoldCase(c.B), c.Same);
    }
}

} // namespace
