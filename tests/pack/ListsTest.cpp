// Staging trees and the archives packed from them: both lists byte for byte (Windows-1252,
// CR LF, parents before children, names ordered ignoring case), every file flat beside
// them with its content and mode, and Setup's files.
#include "PackFixture.h"
#include "tests/support/ListText.h"

namespace {

using namespace packtest;

// Each case's Tree is staged alone. Args are appended after the fixed arguments, and FolderList
// and FileList are the exact expected contents of InstDir.inf and InstFile.inf.
struct ListCase {
    const char* Name;
    std::vector<Staged> Tree;
    std::vector<std::string> Args;
    std::string FolderList, FileList;
};

using testprefix::ListText;

// With no '/' in the path, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
// comes back: "Z.txt" stays "Z.txt", while "a/b/e.txt" gives "e.txt".
std::string LastName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Joined with the 155-letter file below it, the listed line is "C:\" (3) + 101 + "\" (1) + 155 =
// 260 bytes. The 254-letter name alone lists as 257 bytes.
const std::string kLongFolder(101, 'f');
const std::string kLongestName(254, 'n');

// Expected lines are Windows-1252, so UTF-8 C3 B6 (ö) is expected as the single byte F6. Empty
// folders such as a2/Leer appear in the folder list but never in the file list.
const std::vector<ListCase> kCases = {
    {"the sample",
     {{"Keldrano/bin/keldrano.sh", "#!/bin/sh\n", 0755},
      {"Keldrano/Daten/Karte.dat", "karte"},
      {"Keldrano/Daten/W\xC3\xB6rter.txt", "w\xC3\xB6rter"},
      {"Keldrano/Dokumente/readme.txt", "lies mich"}},
     {},
     ListText(
         {"C:\\Keldrano", "C:\\Keldrano\\bin", "C:\\Keldrano\\Daten", "C:\\Keldrano\\Dokumente"}),
     ListText({"C:\\Keldrano\\bin\\keldrano.sh", "C:\\Keldrano\\Daten\\Karte.dat",
               "C:\\Keldrano\\Daten\\W\xF6rter.txt", "C:\\Keldrano\\Dokumente\\readme.txt"})},
    {"files on the drive's root, empty folders, order ignoring case",
     {{"Z.txt", "z"}, {"b.txt", "b"}, {"A/x.txt", "x"}, {"a2/"}, {"a2/Leer/"}},
     {},
     ListText({"C:\\A", "C:\\a2", "C:\\a2\\Leer"}),
     ListText({"C:\\A\\x.txt", "C:\\b.txt", "C:\\Z.txt"})},
    {"parents before children, deep",
     {{"a/b/c/d.txt", "d"}, {"a/b/e.txt", "e"}},
     {},
     ListText({"C:\\a", "C:\\a\\b", "C:\\a\\b\\c"}),
     ListText({"C:\\a\\b\\c\\d.txt", "C:\\a\\b\\e.txt"})},
    {"another drive and the letters beyond Latin-1",
     {{"Caf\xC3\xA9/\xC5\x92uvre \xE2\x82\xAC 1.txt", "oeuvre"}, {"Caf\xC3\xA9/\xC5\xB8.dat", "y"}},
     {"--drive", "d"},
     ListText({"D:\\Caf\xE9"}),
     ListText({"D:\\Caf\xE9\\\x9F.dat", "D:\\Caf\xE9\\\x8Cuvre \x80 1.txt"})},
    {"names and lines at their limits, blanks and dots inside names",
     {{kLongFolder + "/" + std::string(155, 'g'), "longest line"},
      {kLongestName, "longest name"},
      {" a.b. c", "inner dots and blanks"}},
     {},
     ListText({"C:\\" + kLongFolder}),
     ListText({"C:\\ a.b. c", "C:\\" + kLongFolder + "\\" + std::string(155, 'g'),
               "C:\\" + kLongestName})},
    {"empty files",
     {{"leer/nichts.txt", ""}},
     {},
     ListText({"C:\\leer"}),
     ListText({"C:\\leer\\nichts.txt"})},
};

class ListsTest : public PackTest {};

TEST_F(ListsTest, EachTreeGivesItsListsAndItsFilesFlat) {
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        // The staging folder is rebuilt empty so no entry of an earlier case leaks into this one.
        fs::remove_all(staging);
        fs::create_directories(staging);
        Stage(c.Tree);
        const fs::path output = temp.Path() / "out";
        // Removed so the later Entries check sees only what this case's pack wrote.
        fs::remove_all(output);

        const PackResult r = Pack(output, c.Args);

        ASSERT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Err, "") << "quiet without a terminal";
        EXPECT_EQ(ReadFile(output / "InstDir.inf"), c.FolderList);
        EXPECT_EQ(ReadFile(output / "InstFile.inf"), c.FileList);
        std::set<std::string> expected = {"InstDir.inf", "InstFile.inf", "Setup", "libFILE.so"};
        for (const Staged& s : c.Tree) {
            // Folder entries end in '/' and leave nothing flat beside Setup.
            if (s.Path.back() == '/')
                continue;
            // Files land flat under their last name alone, so two files of one case must not share
            // a last name or this check would miss one.
            const std::string name = LastName(s.Path);
            expected.insert(name);
            EXPECT_EQ(ReadFile(output / name), s.Content) << name;
            // Staged defaults to 0644, so this checks both the default and the 0755 of
            // keldrano.sh.
            EXPECT_EQ(testprefix::ModeBits(output / name), s.Mode) << name;
        }
        EXPECT_EQ(testprefix::Entries(output), expected);
        EXPECT_EQ(ReadFile(output / "Setup"), "stand-in for Setup");
        EXPECT_EQ(testprefix::ModeBits(output / "Setup") & 0111, 0111u) << "Setup must run";
    }
}

TEST_F(ListsTest, TheSampleStagingFolderPacksToTheListsItAlwaysHad) {
    // The example folder in the source tree must keep packing to exactly kCases[0]'s lists, so
    // that case and the folder have to change together.
    staging = fs::path(SETUP_SOURCE_DIR) / "examples" / "Keldrano";
    const fs::path output = temp.Path() / "Keldrano";

    const PackResult r = Pack(output);

    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadFile(output / "InstDir.inf"), kCases[0].FolderList);
    EXPECT_EQ(ReadFile(output / "InstFile.inf"), kCases[0].FileList);
    EXPECT_EQ(testprefix::ModeBits(output / "keldrano.sh") & 0111, 0111u);
}

TEST_F(ListsTest, LinksInsideTheStagingFolderArePackedAsWhatTheyNameAndWindowsShipsItsFiles) {
    Stage({{"Programm/echt.txt", "echter Inhalt"}, {"Andere/"}});
    // The link is relative to Andere. The file list names the link's own path, and its flat copy
    // must be a regular file holding the target's content.
    fs::create_symlink("../Programm/echt.txt", staging / "Andere" / "verweis.txt");
    const fs::path output = temp.Path() / "out";

    const PackResult r = Pack(output, {"--windows"});

    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadFile(output / "InstFile.inf"),
              ListText({"C:\\Andere\\verweis.txt", "C:\\Programm\\echt.txt"}));
    EXPECT_EQ(ReadFile(output / "verweis.txt"), "echter Inhalt");
    EXPECT_FALSE(fs::is_symlink(output / "verweis.txt"));
    EXPECT_EQ(testprefix::Entries(output),
              (std::set<std::string>{"InstDir.inf", "InstFile.inf", "Setup.exe", "FILE.dll",
                                     "verweis.txt", "echt.txt"}));
}

TEST_F(ListsTest, TheAccessibilityPluginTravelsWithSetupForLinuxWhereItLiesBesideIt) {
    Stage({{"Programm/a.txt", "a"}});
    // The plugin exists only in this test's setupDir. The Linux pack must carry it and the
    // --windows pack must not.
    WriteFile(setupDir / "libSetupAtk.so", "stand-in for the plugin");

    const PackResult linux = Pack(temp.Path() / "linux", {});
    const PackResult windows = Pack(temp.Path() / "windows", {"--windows"});

    ASSERT_EQ(linux.Status, 0) << linux.Err;
    EXPECT_EQ(ReadFile(temp.Path() / "linux" / "libSetupAtk.so"), "stand-in for the plugin");
    ASSERT_EQ(windows.Status, 0) << windows.Err;
    EXPECT_FALSE(fs::exists(temp.Path() / "windows" / "libSetupAtk.so"));
}

TEST_F(ListsTest, SetIdBitsStayBehindAndAnOutputWithATrailingSlashIsThatFolder) {
    Stage({{"bin/werkzeug", "tool", 0755}});
    // Adding set_uid to a 0755 file must still give exactly 0755 in the output.
    fs::permissions(staging / "bin" / "werkzeug", fs::perms::set_uid, fs::perm_options::add);
    // The output argument ends in two slashes. Entries below proves they name the folder "out" and
    // leave nothing else beside it.
    const PackResult r = PackWith({staging.string(), (temp.Path() / "out").string() + "//",
                                   "--setup-dir", setupDir.string()});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(testprefix::ModeBits(temp.Path() / "out" / "werkzeug"), 0755u);
    EXPECT_EQ(testprefix::Entries(temp.Path()), (std::set<std::string>{"out", "setup", "staging"}));
}

} // namespace
