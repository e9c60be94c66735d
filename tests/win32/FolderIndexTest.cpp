// The case-insensitive lookup reads a folder once per run, not once per name, and still
// sees what other programs change in it.
#include "win32/linux/FolderIndex.h"
#include "tests/support/TestPrefix.h"
#include "win32/Files.h"
#include "win32/linux/Paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace testprefix;

constexpr int kExistingEntries = 2000;
constexpr int kNewNames = 500;
constexpr int kCopies = 100;

class FolderIndexTest : public PrefixTest {
protected:
    FolderIndexTest() {
        fs::create_directories(Big());
        for (int i = 0; i < kExistingEntries; ++i)
            WriteFile(Big() / ("Datei" + std::to_string(i) + ".dat"), "");
        WriteFile(Cwd() / "prog.exe", "program");
    }

    fs::path Big() const { return C() / "Big"; }

    static std::uint64_t Reads() { return win32::FolderIndex::Instance().FolderReads(); }

    // Where "C:\Big\<name>" maps, below C:.
    fs::path Mapped(const std::string& windows) const {
        const auto mapped = win32::MapWindowsPath(windows);
        EXPECT_TRUE(mapped) << windows;
        return fs::relative(mapped.Path, C());
    }
};

// After the first name, which reads C: and C:\Big once, no folder is read again.
TEST_F(FolderIndexTest, ReadsAFolderOnceForManyNewNames) {
    EXPECT_EQ(Mapped("C:\\big\\DATEI17.DAT"), fs::path("Big/Datei17.dat"));
    const std::uint64_t before = Reads();
    for (int i = 0; i < kNewNames; ++i)
        EXPECT_EQ(Mapped("C:\\big\\neu" + std::to_string(i) + ".txt"),
                  fs::path("Big") / ("neu" + std::to_string(i) + ".txt"));
    EXPECT_EQ(Reads(), before);
}

// The run's own copies change the folder after every file; they are noticed, not re-read.
TEST_F(FolderIndexTest, CopiesIntoTheFolderAreSeenWithoutReadingItAgain) {
    EXPECT_EQ(Mapped("C:\\BIG\\kopie.exe"), fs::path("Big/kopie.exe"));
    const std::uint64_t before = Reads();
    for (int i = 0; i < kCopies; ++i) {
        const std::string name = "Kopie" + std::to_string(i) + ".EXE";
        ASSERT_EQ(CopyFileA("prog.exe", ("C:\\Big\\" + name).c_str(), FALSE), TRUE);
        EXPECT_EQ(Mapped("C:\\BIG\\kopie" + std::to_string(i) + ".exe"), fs::path("Big") / name);
    }
    EXPECT_EQ(Reads(), before);
    EXPECT_EQ(Entries(Big()).size(), std::size_t{kExistingEntries + kCopies});
}

TEST_F(FolderIndexTest, SeesWhatOtherProgramsChange) {
    EXPECT_EQ(Mapped("C:\\Big\\readme.txt"), fs::path("Big/readme.txt"));

    WriteFile(Big() / "ReadMe.TXT", "theirs");
    EXPECT_EQ(Mapped("C:\\Big\\readme.txt"), fs::path("Big/ReadMe.TXT"));
    WriteFile(Big() / "readme.TXT", "another spelling");
    EXPECT_EQ(Mapped("C:\\Big\\README.txt"), fs::path("Big/ReadMe.TXT")); // the smallest

    fs::rename(Big() / "ReadMe.TXT", Big() / "LIESMICH.txt");
    EXPECT_EQ(Mapped("C:\\Big\\README.txt"), fs::path("Big/readme.TXT"));
    EXPECT_EQ(Mapped("C:\\Big\\liesmich.TXT"), fs::path("Big/LIESMICH.txt"));
    fs::remove(Big() / "readme.TXT");
    EXPECT_EQ(Mapped("C:\\Big\\README.txt"), fs::path("Big/README.txt"));
    fs::remove(Big() / "Datei5.dat");
    EXPECT_EQ(Mapped("C:\\Big\\datei5.DAT"), fs::path("Big/datei5.DAT"));
}

TEST_F(FolderIndexTest, AFolderReplacedUnderItsNameIsReadAfresh) {
    EXPECT_EQ(Mapped("C:\\Big\\datei1.dat"), fs::path("Big/Datei1.dat"));

    fs::rename(Big(), C() / "Alt");
    fs::create_directories(Big());
    WriteFile(Big() / "Andere.txt", "");
    EXPECT_EQ(Mapped("C:\\Big\\datei1.dat"), fs::path("Big/datei1.dat"));
    EXPECT_EQ(Mapped("C:\\Big\\ANDERE.TXT"), fs::path("Big/Andere.txt"));
    // The moved folder keeps its names under its new one.
    EXPECT_EQ(Mapped("C:\\alt\\datei1.dat"), fs::path("Alt/Datei1.dat"));

    fs::remove_all(C() / "Alt");
    fs::remove_all(Big());
    fs::create_directories(Big());
    WriteFile(Big() / "Zuletzt.txt", "");
    EXPECT_EQ(Mapped("C:\\Big\\datei1.dat"), fs::path("Big/datei1.dat"));
    EXPECT_EQ(Mapped("C:\\Big\\zuletzt.txt"), fs::path("Big/Zuletzt.txt"));
}

// More changes than the kernel queues between two lookups: the notices that were lost
// cannot say what changed, so the folder is read again.
TEST_F(FolderIndexTest, LostNoticesMakeTheFolderBeReadAgain) {
    std::ifstream limitFile("/proc/sys/fs/inotify/max_queued_events");
    std::size_t queueLimit = 0;
    constexpr std::size_t kMostWeCreate = 100000;
    if (!(limitFile >> queueLimit) || queueLimit > kMostWeCreate)
        GTEST_SKIP() << "the notice queue is too long to fill here";
    EXPECT_EQ(Mapped("C:\\Big\\zuletzt.txt"), fs::path("Big/zuletzt.txt"));
    const std::uint64_t before = Reads();

    for (std::size_t i = 0; i <= queueLimit; ++i)
        WriteFile(Big() / ("fremd" + std::to_string(i)), "");
    WriteFile(Big() / "Zuletzt.TXT", "");

    EXPECT_EQ(Mapped("C:\\Big\\zuletzt.txt"), fs::path("Big/Zuletzt.TXT"));
    EXPECT_EQ(Mapped("C:\\Big\\FREMD7"), fs::path("Big/fremd7"));
    EXPECT_EQ(Reads(), before + 1);
}

} // namespace
