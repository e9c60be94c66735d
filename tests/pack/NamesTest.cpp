// Names that setup-pack turns into something else on the way, and outputs whose names are
// long or short: decomposed names installed composed, OUTPUT names up to the longest a
// folder entry may have, .tgz written as a gzip'd tar; and refusals cut short readably.
#include "PackFixture.h"

#include "tools/pack/Utf8Locale.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

using namespace packtest;

struct NameCase {
    const char* Name;
    std::string Staged;   // UTF-8 path below the staging folder, as on disk
    std::string Flat;     // the file's name beside Setup
    std::string Listed;   // its line in the lists, Windows-1252
    std::string ListName; // which list
};

const std::vector<NameCase> kNames = {
    {"plain ASCII stays", "Daten/readme.txt", "readme.txt", "C:\\Daten\\readme.txt",
     "InstFile.inf"},
    {"composed stays", "Daten/W\xC3\xB6rter.txt", "W\xC3\xB6rter.txt", "C:\\Daten\\W\xF6rter.txt",
     "InstFile.inf"},
    {"o + combining diaeresis", "Daten/Wo\xCC\x88rter.txt", "W\xC3\xB6rter.txt",
     "C:\\Daten\\W\xF6rter.txt", "InstFile.inf"},
    {"e + combining acute, A + ring", "Ame\xCC\x81lie A\xCC\x8A.txt", "Am\xC3\xA9lie \xC3\x85.txt",
     "C:\\Am\xE9lie \xC5.txt", "InstFile.inf"},
    {"a decomposed folder",
     "U\xCC\x88"
     "bersicht/a.txt",
     "a.txt",
     "C:\\\xDC"
     "bersicht",
     "InstDir.inf"},
    {"below a decomposed folder",
     "U\xCC\x88"
     "bersicht/a.txt",
     "a.txt",
     "C:\\\xDC"
     "bersicht\\a.txt",
     "InstFile.inf"},
    {"S + combining caron (in Windows-1252 too)",
     "S\xCC\x8C"
     "ach.txt",
     "\xC5\xA0"
     "ach.txt",
     "C:\\\x8A"
     "ach.txt",
     "InstFile.inf"},
};

TEST_F(PackTest, DecomposedNamesAreListedAndInstalledComposed) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(staging);
        Stage({{c.Staged, "inhalt"}});
        const fs::path output = temp.Path() / "out";
        fs::remove_all(output);
        const PackResult r = Pack(output);
        ASSERT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(ReadFile(output / c.Flat), "inhalt");
        EXPECT_NE(ReadFile(output / c.ListName).find(c.Listed + "\r\n"), std::string::npos)
            << ReadFile(output / c.ListName);
    }
}

// The format libarchive finds in a file, and the names of its entries.
std::pair<std::string, std::vector<std::string>> ArchiveKind(const fs::path& path) {
    pack::Utf8Locale locale;
    std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
    archive_read_support_format_all(a.get());
    archive_read_support_filter_all(a.get());
    std::vector<std::string> names;
    if (archive_read_open_filename(a.get(), path.c_str(), 1 << 16) != ARCHIVE_OK)
        return {"unreadable", names};
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a.get(), &entry) == ARCHIVE_OK)
        names.push_back(archive_entry_pathname_utf8(entry));
    const std::string filter = archive_filter_name(a.get(), 0);
    const bool tar = (archive_format(a.get()) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_TAR;
    return {filter + " " + (tar ? std::string("tar") : archive_format_name(a.get())), names};
}

TEST_F(PackTest, OutputNamesUpToTheLongestAndTgzAsGzipTar) {
    Stage({{"Daten/a.txt", "a"}});
    struct Case {
        std::string Output;
        std::string Kind; // empty: a folder
        std::string Top;  // the archive's one folder
    };
    const std::string n244(244, 'n'), n249(249, 'n');
    const std::vector<Case> cases = {
        {"Keldrano.tgz", "gzip", "Keldrano"},
        {"Keldrano.TGZ", "gzip", "Keldrano"},
        {n244, "", ""},
        {std::string(255, 'o'), "", ""},
        {n244 + ".zip", "none ZIP", n244},
        {n249 + ".tgz", "gzip", n249},
        {std::string(248, 't') + ".tar.gz", "gzip", std::string(248, 't')},
        {std::string(243, '\xC3') + "", "", ""}, // replaced below: 2-byte letters
    };
    for (Case c : cases) {
        if (c.Output[0] == '\xC3') {
            c.Output.clear();
            for (int i = 0; i < 127; ++i)
                c.Output += "\xC3\xB6"; // 254 bytes of whole letters
        }
        SCOPED_TRACE(c.Output.size());
        const fs::path output = temp.Path() / c.Output;
        const PackResult r = Pack(output);
        ASSERT_EQ(r.Status, 0) << r.Err;
        if (c.Kind.empty()) {
            EXPECT_EQ(ReadFile(output / "a.txt"), "a");
        } else {
            const auto [kind, names] = ArchiveKind(output);
            EXPECT_EQ(kind.substr(0, c.Kind.size()), c.Kind) << kind;
            if (c.Kind == "gzip") {
                EXPECT_EQ(kind, "gzip tar");
            }
            EXPECT_NE(std::find(names.begin(), names.end(), c.Top + "/a.txt"), names.end());
        }
        fs::remove_all(output);
        EXPECT_EQ(testprefix::Entries(temp.Path()), (std::set<std::string>{"setup", "staging"}));
    }
}

TEST_F(PackTest, WithoutAGzipProgramTarGzIsCompressedInProcess) {
    Stage({{"Daten/a.txt", "a"}});
    const fs::path output = temp.Path() / "out.tar.gz";
    {
        testprefix::ScopedEnv path("PATH", (temp.Path() / "nowhere").c_str());
        const PackResult r = Pack(output);
        ASSERT_EQ(r.Status, 0) << r.Err;
    }
    const auto [kind, names] = ArchiveKind(output);
    EXPECT_EQ(kind, "gzip tar");
    EXPECT_NE(std::find(names.begin(), names.end(), "out/a.txt"), names.end());
}

TEST_F(PackTest, ManyRefusalsShowTwentyGroupsEachOnItsLineAndCountTheRest) {
    constexpr int kPairs = 50, kCrowd = 30;
    for (int i = 0; i < kPairs; ++i)
        Stage({{"p" + std::to_string(i) + "/x" + std::to_string(i) + ".txt"},
               {"q" + std::to_string(i) + "/X" + std::to_string(i) + ".txt"}});
    for (int i = 0; i < kCrowd; ++i)
        Stage({{"c" + std::to_string(100 + i) + "/menge.txt"}});
    const PackResult r = Pack(temp.Path() / "out");
    EXPECT_EQ(r.Status, 1);
    // Groups in install order, each on a line of its own: the crowd, then the pairs.
    EXPECT_NE(r.Err.find("\n    p0/x0.txt and q0/X0.txt\n"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("\n    ... and " + std::to_string(kPairs + 1 - 20) + " more\n"),
              std::string::npos)
        << r.Err;
    // The crowd of thirty is too long for a line: twenty of them, and a count.
    EXPECT_NE(r.Err.find("c119/menge.txt and " + std::to_string(kCrowd - 20) + " more\n"),
              std::string::npos)
        << r.Err;
    EXPECT_EQ(r.Err.find("c120/menge.txt"), std::string::npos) << r.Err;
}

} // namespace
