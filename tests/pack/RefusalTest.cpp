// What setup-pack refuses: every case exits 1, names each offending file, writes nothing
// (no output, no temporary beside it) and leaves the staging folder as it was.
#include "PackFixture.h"

#include <sys/stat.h>

#include <functional>

namespace {

using namespace packtest;

using Prepare = std::function<void(const fs::path& staging, const fs::path& outside)>;

struct RefusalCase {
    RefusalCase(const char* name, std::vector<Staged> tree, Prepare extra,
                std::vector<std::string> mentioned, std::vector<std::string> args = {})
        : Name(name), Tree(std::move(tree)), Extra(std::move(extra)),
          Mentioned(std::move(mentioned)), Args(std::move(args)) {}
    const char* Name;
    std::vector<Staged> Tree;
    Prepare Extra;
    std::vector<std::string> Mentioned; // the reason and every offending path
    std::vector<std::string> Args;
};

const std::string kName255(255, 'n');
const std::string kFolder102(102, 'f');

const std::vector<RefusalCase> kCases = {
    {"file names equal ignoring case in different folders",
     {{"a/readme.txt"}, {"b/README.TXT"}, {"c/ok.txt"}},
     nullptr,
     {"equal ignoring case", "a/readme.txt and b/README.TXT"}},
    {"umlauts and other Windows-1252 letters fold too",
     {{"x/\xC3\x84rger.txt"}, {"y/\xC3\xA4rger.txt"}, {"x/\xC5\x92"}, {"y/\xC5\x93"}},
     nullptr,
     {"x/\xC3\x84rger.txt and y/\xC3\xA4rger.txt", "x/\xC5\x92 and y/\xC5\x93"}},
    {"siblings equal ignoring case",
     {{"Daten/a.txt"}, {"daten/b.txt"}},
     nullptr,
     {"entries of one folder whose names are equal ignoring case", "Daten and daten"}},
    {"names Windows-1252 cannot spell, composed or not",
     {{"\xE6\x97\xA5\xE6\x9C\xAC.txt"}, {"q\xCC\x88.txt"}, {"\xF6l/"}},
     nullptr,
     {"Windows-1252 cannot spell", "\xE6\x97\xA5\xE6\x9C\xAC.txt", "q\xCC\x88.txt", "\xF6l"}},
    {"a decomposed name is the composed one: two of them clash",
     {{"W\xC3\xB6rter.txt"}, {"Wo\xCC\x88rter.txt"}},
     nullptr,
     {"entries of one folder whose names are equal ignoring case",
      "Wo\xCC\x88rter.txt and W\xC3\xB6rter.txt"}},
    {"characters Windows refuses",
     {{"a<b.txt"}, {"frage?.txt"}, {"back\\slash.txt"}, {"tab\t.txt"}, {"doppel:punkt/"}},
     nullptr,
     {"a character Windows refuses", "a<b.txt", "frage?.txt", "back\\slash.txt", "tab\t.txt",
      "doppel:punkt"}},
    {"device names",
     {{"CON.txt"}, {"Daten/lpt1"}, {"aux/x.txt"}, {"conout$"}},
     nullptr,
     {"devices", "CON.txt", "Daten/lpt1", "aux\n", "conout$"}},
    {"trailing dots and blanks",
     {{"name."}, {"name2 "}, {"ordner./x.txt"}},
     nullptr,
     {"end in a dot or a blank", "name.\n", "name2 \n", "ordner.\n"}},
    {"a name over 254 characters",
     {{"d/" + kName255}},
     nullptr,
     {"names longer than 254 characters", "d/" + kName255}},
    {"a line over 260 characters",
     {{kFolder102 + "/" + std::string(155, 'g')}},
     nullptr,
     {"longer than 260 characters", kFolder102 + "/" + std::string(155, 'g')}},
    {"the names of the lists and of Setup's files",
     {{"InstDir.inf"},
      {"a/instfile.INF"},
      {"b/setup"},
      {"c/LIBFILE.SO"},
      {"d/Setup.exe"},
      {"e/file.dll"},
      {"f/libsetupatk.so"}},
     nullptr,
     {"named like the lists or Setup's own files", "InstDir.inf", "a/instfile.INF", "b/setup",
      "c/LIBFILE.SO", "d/Setup.exe", "e/file.dll", "f/libsetupatk.so"}},
    {"links out of the staging folder, broken links, loops, folders twice",
     {{"ok.txt"}, {"sub/"}, {"zwei/leer/"}},
     [](const fs::path& staging, const fs::path& outside) {
         WriteFile(outside / "geheim.txt", "secret");
         fs::create_symlink(outside / "geheim.txt", staging / "raus.txt");
         fs::create_symlink("../../", staging / "sub" / "hoch");
         fs::create_symlink("fehlt.txt", staging / "kaputt.txt");
         fs::create_symlink("..", staging / "sub" / "schleife");
         fs::create_symlink("../zwei", staging / "sub" / "auch");
     },
     {"links that leave the staging folder", "raus.txt", "sub/hoch", "links that lead nowhere",
      "kaputt.txt", "lead back into a folder that holds them", "sub/schleife",
      "folders reached twice", "zwei and sub/auch"}},
    {"special files",
     {{"ok.txt"}},
     [](const fs::path& staging, const fs::path&) {
         ASSERT_EQ(::mkfifo((staging / "rohr").c_str(), 0644), 0);
     },
     {"neither files nor folders", "rohr"}},
    {"an empty staging folder", {}, nullptr, {"holds nothing to install"}},
    {"Setup for Windows not built",
     {{"ok.txt"}},
     nullptr,
     {"Setup for Windows is not built", "nowhere/Setup.exe", "nowhere/FILE.dll"},
     {"--windows", "--setup-dir", "nowhere"}},
    {"several problems at once, all named",
     {{"a/x.txt"}, {"b/X.txt"}, {"nul"}, {"p|q"}},
     nullptr,
     {"a/x.txt and b/X.txt", "nul", "p|q"}},
};

class RefusalTest : public PackTest {
protected:
    // Refuses with exit 1, names everything in `mentioned`, leaves no trace.
    void ExpectRefused(const fs::path& output, const std::vector<std::string>& args,
                       const std::vector<std::string>& mentioned) {
        const auto stagedBefore = Snapshot(staging);
        const auto besideBefore = testprefix::Entries(output.parent_path());
        const PackResult r = Pack(output, args);
        EXPECT_EQ(r.Status, 1);
        EXPECT_NE(r.Err.find("nothing was written"), std::string::npos) << r.Err;
        for (const auto& m : mentioned)
            EXPECT_NE(r.Err.find(m), std::string::npos)
                << "missing " << ::testing::PrintToString(m) << " in\n"
                << r.Err;
        EXPECT_EQ(testprefix::Entries(output.parent_path()), besideBefore);
        EXPECT_EQ(Snapshot(staging), stagedBefore);
    }
};

TEST_F(RefusalTest, EachRefusalNamesItsFilesAndWritesNothing) {
    const fs::path outside = temp.Path() / "outside";
    fs::create_directories(outside);
    for (const RefusalCase& c : kCases) {
        for (const char* output : {"out", "out.zip", "out.tar.gz"}) {
            SCOPED_TRACE(std::string(c.Name) + " -> " + output);
            fs::remove_all(staging);
            fs::create_directories(staging);
            Stage(c.Tree);
            if (c.Extra)
                c.Extra(staging, outside);
            std::vector<std::string> args = c.Args;
            for (auto& a : args)
                if (a == "nowhere")
                    a = (temp.Path() / "nowhere").string();
            ExpectRefused(temp.Path() / output, args, c.Mentioned);
            EXPECT_FALSE(fs::exists(temp.Path() / output));
        }
    }
}

TEST_F(RefusalTest, AnExistingOutputIsNeverReplaced) {
    Stage({{"a.txt", "a"}});
    for (const char* output : {"out", "out.zip", "out.tar.gz"}) {
        SCOPED_TRACE(output);
        const fs::path path = temp.Path() / output;
        if (std::string(output) == "out")
            Stage({{"../out/mine.txt", "mine"}});
        else
            WriteFile(path, "mine");
        const auto before = Snapshot(temp.Path() / "out");
        ExpectRefused(path, {}, {"exists already", path.string()});
        EXPECT_EQ(Snapshot(temp.Path() / "out"), before);
        if (std::string(output) != "out") {
            EXPECT_EQ(ReadFile(path), "mine");
        }
    }
}

TEST_F(RefusalTest, TheOutputMayNotLieInsideTheStagingFolderOrInAMissingFolder) {
    Stage({{"a.txt", "a"}, {"sub/"}});
    ExpectRefused(staging / "sub" / "out.zip", {}, {"OUTPUT lies inside STAGING"});
    ExpectRefused(staging / "out", {}, {"OUTPUT lies inside STAGING"});
    const PackResult r = Pack(temp.Path() / "fehlt" / "out");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("OUTPUT's folder does not exist"), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(temp.Path() / "fehlt"));
}

TEST_F(RefusalTest, WrongArgumentsExitWithTwoAndSayHowToCallIt) {
    const std::string s = staging.string(), o = (temp.Path() / "out").string();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {s},
        {s, o, "extra"},
        {s, o, "--drive"},
        {s, o, "--drive", "1"},
        {s, o, "--drive", "CD"},
        {s, o, "--setup-dir"},
        {s, o, "--fast"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const PackResult r = PackWith(args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_NE(r.Err.find("usage: setup-pack STAGING OUTPUT"), std::string::npos) << r.Err;
        EXPECT_FALSE(fs::exists(temp.Path() / "out"));
    }
    const PackResult help = PackWith({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("usage: setup-pack"), std::string::npos);

    const PackResult missing = PackWith({(temp.Path() / "fehlt").string(), o});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("STAGING is not a folder"), std::string::npos) << missing.Err;
}

} // namespace
