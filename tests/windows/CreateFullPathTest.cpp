// FILE.dll's CreateFullPath on Windows, called through its import like the program calls
// it: every missing folder along the path, the verdict whether the folder exists after.
#include "file/FILE.h"
#include "tests/windows/WindowsFiles.h"
#include "win32/Cp1252Text.h"

#include <gtest/gtest.h>

namespace {

using win32::Cp1252;

using wintest::IsFolder;

// Each test gets its own temporary folder. Its path ends in a separator, since the cases append
// names to root directly.
class CreateFullPathTest : public ::testing::Test {
protected:
    wintest::TempFolder temp;
    // Declared after temp, so it binds to temp's path only once temp exists; swapping the two
    // members would bind it first.
    const std::string& root = temp.Path();
};

TEST_F(CreateFullPathTest, CreatesEveryMissingFolderAlongThePath) {
    struct Case {
        const char* what;
        std::string path;
        std::string folder; // what must exist afterwards
    };
    // Cp1252 turns the names into the Windows-1252 bytes the program passes. "exists already"
    // checks that a folder that is already there still counts as success.
    const Case cases[] = {
        {"deep", root + "Keldrano\\Daten\\Bilder", root + "Keldrano\\Daten\\Bilder"},
        {"slashes", root + Cp1252("Schräg/unter/tief"), root + Cp1252("Schräg\\unter\\tief")},
        {"trailing separator", root + "Ende\\", root + "Ende"},
        {"dot and dot-dot", root + "A\\.\\B\\..\\C", root + "A\\C"},
        {"exists already", root, root},
    };
    for (const Case& c : cases) {
        EXPECT_NE(CreateFullPath(c.path.c_str()), 0) << c.what;
        EXPECT_TRUE(IsFolder(c.folder)) << c.what;
    }
}

TEST_F(CreateFullPathTest, RelativePathsLieInTheCurrentFolder) {
    wintest::ScopedCurrentFolder here(root);
    EXPECT_NE(CreateFullPath("relativ\\unter"), 0);
    EXPECT_TRUE(IsFolder(root + "relativ\\unter"));
}

TEST_F(CreateFullPathTest, FailuresReturnZeroAndCreateNothingBeyond) {
    wintest::WriteFile(root + "datei", "a file where a folder should go");
    const std::string missingDrive = wintest::MissingDrive() + "\\Fehlt";
    const std::string blocked = root + "datei\\unter";
    // '<' and '>' are refused by Windows, so no folder of this name may appear.
    const std::string refused = root + "Name<mit>Zeichen";
    EXPECT_EQ(CreateFullPath(blocked.c_str()), 0);
    EXPECT_EQ(CreateFullPath(missingDrive.c_str()), 0);
    EXPECT_EQ(CreateFullPath(refused.c_str()), 0);
    EXPECT_EQ(CreateFullPath(""), 0);
    // Both an empty string and a null pointer are answered with 0, with no folder created.
    EXPECT_EQ(CreateFullPath(nullptr), 0);
    EXPECT_EQ(wintest::ReadFile(root + "datei"), "a file where a folder should go");
    EXPECT_FALSE(wintest::Exists(refused));
}

} // namespace
