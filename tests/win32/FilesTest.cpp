// CopyFileA and DeleteFileA on a test prefix: what a copy keeps, and that every failure
// leaves source, old destination and destination folder exactly as they were.
#include "win32/Files.h"
#include "tests/support/TestPrefix.h"
#include "win32/linux/FaultInjection.h"
#include "win32/linux/UniqueFd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace testprefix;
using win32::testing::CopyMethod;
using win32::testing::TempFileKind;

// 3 MiB plus 12345 bytes, 3158073 in all: with the 1 MiB step cap below, a copy needs three full
// steps and a short fourth.
constexpr std::size_t kLargeSize = (std::size_t{3} << 20) + 12345; // several copy steps
// One kernel call moves a whole file; the tests cap it so that a fault can fall inside.
constexpr std::uint64_t kTestStep = std::uint64_t{1} << 20;
// Differs from the source in content and length, so any write that reaches the destination shows
// in a read.
const std::string kOldContent = "old destination content";

// Puts the copy's test seams back to normal whatever a test changed.
class SeamReset {
public:
    SeamReset() = default;
    SeamReset(const SeamReset&) = delete;
    SeamReset& operator=(const SeamReset&) = delete;
    // Runs for every test, including one that an ASSERT ended early. It clears the fault hook,
    // sets the first method back to Clone, the temp kind back to Anonymous, the step limit to 0
    // and leases to available.
    ~SeamReset() {
        win32::testing::SetCopyFault({});
        win32::testing::SetFirstCopyMethod(CopyMethod::Clone);
        win32::testing::SetTempFileKind(TempFileKind::Anonymous);
        win32::testing::SetCopyStepLimit(0);
        win32::testing::SetLeasesAvailable(true);
    }
};

class FilesTest : public PrefixTest {
protected:
    // Every test starts from C:\in\src.bin holding the patterned bytes, C:\out\dest.bin holding
    // kOldContent, and an empty C:\out\sub, which several rows use as a folder.
    FilesTest() {
        fs::create_directories(C() / "in");
        fs::create_directories(C() / "out" / "sub");
        WriteFile(Source(), source_);
        WriteFile(Destination(), kOldContent);
    }

public:
    // Host paths of what the tests call C:\in\src.bin and C:\out\dest.bin.
    fs::path Source() const { return C() / "in" / "src.bin"; }
    fs::path Destination() const { return C() / "out" / "dest.bin"; }
    const std::string& SourceContent() const { return source_; }

private:
    // A member, so its destructor restores the seams after the test body and before the prefix is
    // torn down.
    SeamReset seams_;
    // Initialised before the constructor body runs, so WriteFile in the constructor writes the
    // full pattern.
    std::string source_ = PatternedBytes(kLargeSize);
};

// How another program holds a file.
enum class Hold {
    OpenForReading,
    OpenForWriting,
    FlockShared,
    FlockExclusive,
    RecordRead,
    RecordWrite,
    OpenFileRead,
    OpenFileWrite,
};

// Indexed by the enumerator's value, so the names follow the order of Hold; a new Hold needs its
// name in the same position.
const char* HoldName(Hold hold) {
    static const char* const names[] = {"open for reading", "open for writing", "flock shared",
                                        "flock exclusive",  "record read lock", "record write lock",
                                        "OFD read lock",    "OFD write lock"};
    return names[static_cast<int>(hold)];
}

// Another program holding a file: a child process that opens (and locks) it and keeps it
// so until this object goes.
class HeldFile {
public:
    // The constructor returns only after the child has reported whether it took the hold, so the
    // hold is in place before the test goes on. If the pipe cannot be made, no child is started
    // and Held() stays false.
    HeldFile(const fs::path& file, Hold hold) {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            // The child runs Take and reports one byte, 1 on success.
            const char taken = Take(file, hold) ? 1 : 0;
            // After reporting, the child sleeps in pause() and keeps its descriptor and locks
            // until the destructor's SIGKILL. _exit skips the atexit handlers and stdio flushing
            // inherited from the test process.
            if (::write(ready[1], &taken, 1) == 1)
                for (;;)
                    ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char taken = 0;
        // True only when fork gave a child, a byte arrived and it was 1. A child that died early
        // closes the last write end (the parent's copy is already closed), so read sees end of
        // file and returns 0.
        held_ = child_ > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 1;
        ::close(ready[0]);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    // Killing and reaping the child ends the process, which closes its descriptor and drops its
    // locks, so a retry after this scope sees the file free.
    ~HeldFile() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    bool Held() const { return held_; }

private:
    // Write-kind holds open the file read-write, because a POSIX F_WRLCK needs a descriptor open
    // for writing. flock needs no write access, so FlockExclusive opens read-only.
    static bool Take(const fs::path& file, Hold hold) {
        const bool writing = hold == Hold::OpenForWriting || hold == Hold::RecordWrite ||
                             hold == Hold::OpenFileWrite;
        // The descriptor is never closed here; the child holds it until it is killed.
        const int fd = ::open(file.c_str(), writing ? O_RDWR : O_RDONLY);
        if (fd < 0)
            return false;
        // Zeroed: l_start 0 with l_len 0 covers the whole file, and l_pid 0 is what F_OFD_SETLK
        // requires.
        struct flock lock {};
        lock.l_whence = SEEK_SET;
        switch (hold) {
        case Hold::OpenForReading:
        case Hold::OpenForWriting:
            return true;
        case Hold::FlockShared:
            // LOCK_NB makes a conflict fail at once, rather than block the child and leave the
            // parent waiting on the pipe.
            return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        case Hold::FlockExclusive:
            return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        case Hold::RecordRead:
        case Hold::RecordWrite:
            lock.l_type = hold == Hold::RecordRead ? F_RDLCK : F_WRLCK;
            // A classic record lock, owned by the child process.
            return ::fcntl(fd, F_SETLK, &lock) == 0;
        case Hold::OpenFileRead:
        case Hold::OpenFileWrite:
            lock.l_type = hold == Hold::OpenFileRead ? F_RDLCK : F_WRLCK;
            // An open file description lock, owned by the open file rather than the process.
            return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
        }
        // Reached only by a value outside the listed enumerators.
        return false;
    }

    pid_t child_ = -1;
    bool held_ = false;
};

// Iterated by the hold tests, so a new Hold joins every one of them through this list.
constexpr Hold kEveryHold[] = {Hold::OpenForReading, Hold::OpenForWriting, Hold::FlockShared,
                               Hold::FlockExclusive, Hold::RecordRead,     Hold::RecordWrite,
                               Hold::OpenFileRead,   Hold::OpenFileWrite};

// Only the two plain opens take no lock.
bool IsLock(Hold hold) {
    return hold != Hold::OpenForReading && hold != Hold::OpenForWriting;
}

// An exclusive flock counts as a write lock, alongside both F_WRLCK kinds.
bool IsWriteLock(Hold hold) {
    return hold == Hold::FlockExclusive || hold == Hold::RecordWrite || hold == Hold::OpenFileWrite;
}

struct CopyFault {
    const char* Name;
    const char* From;
    const char* To;
    BOOL FailIfExists;
    // Runs before the snapshot, so whatever it creates belongs to the state that must come out
    // unchanged.
    std::function<void(FilesTest&)> Arrange;
};

// Each row must fail and change nothing: no new entry anywhere in C:\out, C:\in or C:\.
class CopyFailures : public FilesTest {
public:
    // The rows share one fixture, so what an earlier row arranged (a link, a read-only
    // destination, another current folder) is still there for later rows. Each row is still judged
    // against its own snapshot.
    void Check(const CopyFault& row) {
        SCOPED_TRACE(row.Name);
        if (row.Arrange)
            row.Arrange(*this);
        const auto outBefore = Entries(C() / "out");
        const auto inBefore = Entries(C() / "in");
        const auto rootBefore = Entries(C());
        const mode_t destinationMode = ModeBits(Destination());

        // The source, the old destination and its mode, and the listings of both folders and the
        // drive root are compared with the snapshot afterwards.
        EXPECT_EQ(CopyFileA(row.From, row.To, row.FailIfExists), FALSE);

        EXPECT_EQ(ReadFile(Source()), SourceContent());
        EXPECT_EQ(ReadFile(Destination()), kOldContent);
        EXPECT_EQ(ModeBits(Destination()), destinationMode);
        EXPECT_EQ(Entries(C() / "out"), outBefore);
        EXPECT_EQ(Entries(C() / "in"), inBefore);
        EXPECT_EQ(Entries(C()), rootBefore);
        EXPECT_TRUE(fs::is_directory(C() / "out" / "sub"));
    }
};

TEST_F(CopyFailures, LeaveEverythingAsItWas) {
    // Besides missing and misnamed paths, the rows cover every way the destination can be the
    // source itself (case, "..", a relative name, a symlink, a hard link), and device names even
    // with an extension. The last row shows that aux.bin is refused as a device although a regular
    // file by that name exists.
    const std::vector<CopyFault> rows = {
        {"missing source", "C:\\in\\missing.bin", "C:\\out\\dest.bin", FALSE, {}},
        {"source is a folder", "C:\\out\\sub", "C:\\out\\dest.bin", FALSE, {}},
        {"missing destination folder", "C:\\in\\src.bin", "C:\\nofolder\\dest.bin", FALSE, {}},
        {"destination is a folder", "C:\\in\\src.bin", "C:\\out\\sub", FALSE, {}},
        {"destination is the drive", "C:\\in\\src.bin", "C:\\", FALSE, {}},
        {"destination exists, fail if exists", "C:\\in\\src.bin", "C:\\out\\dest.bin", TRUE, {}},
        {"read-only destination", "C:\\in\\src.bin", "C:\\out\\dest.bin", FALSE,
         [](FilesTest& t) { fs::permissions(t.Destination(), fs::perms(0444)); }},
        {"same file, other case", "C:\\in\\src.bin", "c:\\IN\\SRC.BIN", FALSE, {}},
        {"same file through ..", "C:\\in\\src.bin", "C:\\out\\..\\in\\src.bin", FALSE, {}},
        {"same file, relative source", "src.bin", "C:\\in\\SRC.bin", FALSE,
         [](FilesTest& t) { fs::current_path(t.Source().parent_path()); }},
        {"same file through a link", "C:\\in\\src.bin", "C:\\out\\link.bin", FALSE,
         [](FilesTest& t) { fs::create_symlink("../in/src.bin", t.C() / "out" / "link.bin"); }},
        {"same file through a hard link", "C:\\in\\src.bin", "C:\\out\\hard.bin", FALSE,
         [](FilesTest& t) { fs::create_hard_link(t.Source(), t.C() / "out" / "hard.bin"); }},
        {"invalid destination name", "C:\\in\\src.bin", "C:\\out\\dest?.bin", FALSE, {}},
        {"missing drive", "C:\\in\\src.bin", "Q:\\dest.bin", FALSE, {}},
        {"network path", "C:\\in\\src.bin", "\\\\server\\share\\dest.bin", FALSE, {}},
        {"empty destination", "C:\\in\\src.bin", "", FALSE, {}},
        {"destination is a device", "C:\\in\\src.bin", "C:\\out\\CON", FALSE, {}},
        {"destination is a device with extension",
         "C:\\in\\src.bin",
         "C:\\out\\nul.txt",
         FALSE,
         {}},
        {"destination below a device", "C:\\in\\src.bin", "C:\\out\\COM1\\dest.bin", FALSE, {}},
        {"destination is a console", "C:\\in\\src.bin", "C:\\out\\conout$", FALSE, {}},
        {"source is a device", "C:\\in\\aux.bin", "C:\\out\\dest.bin", FALSE,
         [](FilesTest& t) { WriteFile(t.C() / "in" / "aux.bin", "a file named like a device"); }},
    };
    for (const auto& row : rows)
        Check(row);
}

// Null for either name, and for DeleteFileA, gives FALSE.
TEST_F(FilesTest, NullNamesFail) {
    EXPECT_EQ(CopyFileA(nullptr, "C:\\out\\x", FALSE), FALSE);
    EXPECT_EQ(CopyFileA("C:\\in\\src.bin", nullptr, FALSE), FALSE);
    EXPECT_EQ(DeleteFileA(nullptr), FALSE);
}

// Every kernel path and both kinds of temporary file, with an error half way through.
class CopyEngines : public FilesTest,
                    public ::testing::WithParamInterface<std::tuple<CopyMethod, TempFileKind>> {
protected:
    // Forces the parameter's kernel method first and its kind of temporary file, and caps a step
    // at 1 MiB so the large source takes several steps.
    CopyEngines() {
        win32::testing::SetFirstCopyMethod(std::get<0>(GetParam()));
        win32::testing::SetTempFileKind(std::get<1>(GetParam()));
        win32::testing::SetCopyStepLimit(kTestStep);
    }
};

TEST_P(CopyEngines, OverwriteKeepsContentModeAndTime) {
    // Source and destination get different modes, so 0640 afterwards can only come from the
    // source.
    fs::permissions(Source(), fs::perms(0640));
    fs::permissions(Destination(), fs::perms(0600));
    // Access time first, then modification time. Only the modification time, with its nanoseconds,
    // is checked after the copy.
    const struct timespec times[2] = {{1000000000, 1}, {981173106, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Source().c_str(), times, 0), 0);
    const auto outBefore = Entries(C() / "out");

    // The other-case destination resolves to the existing dest.bin; the unchanged listing shows
    // that no "Dest.BIN" entry was created beside it.
    ASSERT_EQ(CopyFileA("C:\\in\\src.bin", "C:\\OUT\\Dest.BIN", FALSE), TRUE);

    // EXPECT_TRUE on == keeps a failure from printing two 3 MiB strings.
    EXPECT_TRUE(ReadFile(Destination()) == SourceContent()) << "content differs";
    EXPECT_EQ(ModeBits(Destination()), 0640u);
    struct stat copied {};
    ASSERT_EQ(::stat(Destination().c_str(), &copied), 0);
    EXPECT_EQ(copied.st_mtim.tv_sec, times[1].tv_sec);
    EXPECT_EQ(copied.st_mtim.tv_nsec, times[1].tv_nsec);
    EXPECT_EQ(Entries(C() / "out"), outBefore);
    EXPECT_TRUE(ReadFile(Source()) == SourceContent());
}

TEST_P(CopyEngines, CopiesAnEmptyFileToANewName) {
    WriteFile(C() / "in" / "empty", "");
    // FailIfExists TRUE succeeds because "new" does not exist yet. A zero-byte source must still
    // yield a regular file.
    ASSERT_EQ(CopyFileA("C:\\in\\empty", "C:\\out\\new", TRUE), TRUE);
    EXPECT_TRUE(fs::is_regular_file(C() / "out" / "new"));
    EXPECT_EQ(fs::file_size(C() / "out" / "new"), 0u);
}

TEST_P(CopyEngines, ErrorHalfWayLeavesOldDestination) {
    std::uint64_t failedAt = 0;
    // Any call to the hook fails the copy with EIO; failedAt keeps the byte count it last saw.
    win32::testing::SetCopyFault([&](std::uint64_t copied) {
        failedAt = copied;
        return EIO;
    });
    const auto outBefore = Entries(C() / "out");

    EXPECT_EQ(CopyFileA("C:\\in\\src.bin", "C:\\out\\dest.bin", FALSE), FALSE);
    // A copy to a name that does not exist yet must not leave fresh.bin behind.
    EXPECT_EQ(CopyFileA("C:\\in\\src.bin", "C:\\out\\fresh.bin", FALSE), FALSE);

    EXPECT_GT(failedAt, 0u);
    // A clone copies in one step, so only the other ways can fail inside the file.
    if (std::get<0>(GetParam()) != CopyMethod::Clone) {
        // With a 1 MiB step, a step-wise method reaches the hook before all 3158073 bytes are
        // copied.
        EXPECT_LT(failedAt, kLargeSize);
    }
    EXPECT_EQ(ReadFile(Destination()), kOldContent);
    EXPECT_EQ(Entries(C() / "out"), outBefore);
    EXPECT_TRUE(ReadFile(Source()) == SourceContent());
}

// Another program writing to the source during the copy: nothing is committed, since what
// was copied is neither the old content nor the new.
TEST_P(CopyEngines, SourceChangedDuringTheCopyFailsAndCommitsNothing) {
    struct Change {
        const char* Name;
        void (*Apply)(const fs::path& source);
    };
    const Change changes[] = {
        {"grows", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "appended"; }},
        {"shrinks", [](const fs::path& f) { fs::resize_file(f, kLargeSize / 2); }},
        {"rewritten in place",
         [](const fs::path& f) {
             // Same size, first byte changed: only the content and modification time tell this
             // change apart.
             win32::UniqueFd fd(::open(f.c_str(), O_WRONLY));
             ASSERT_EQ(::pwrite(fd.Get(), "X", 1, 0), 1);
         }},
    };
    // An old time, so a change at once still differs from it.
    const struct timespec old[2] = {{0, UTIME_OMIT}, {981173106, 0}};
    const auto outBefore = Entries(C() / "out");
    for (const Change& change : changes) {
        for (const char* destination : {"C:\\out\\dest.bin", "C:\\out\\fresh.bin"}) {
            SCOPED_TRACE(std::string(change.Name) + " " + destination);
            // Each pass restores the source, because the previous pass grew, shrank or rewrote it.
            WriteFile(Source(), SourceContent());
            // UTIME_OMIT leaves the access time alone; only the modification time is set back.
            ASSERT_EQ(::utimensat(AT_FDCWD, Source().c_str(), old, 0), 0);
            bool changed = false;
            // std::exchange makes the change happen on the first call only. Returning 0 injects no
            // error, so the failure must come from detecting the change.
            win32::testing::SetCopyFault([&](std::uint64_t) {
                if (!std::exchange(changed, true))
                    change.Apply(Source());
                return 0;
            });

            EXPECT_EQ(CopyFileA("C:\\in\\src.bin", destination, FALSE), FALSE);

            // Proves the hook ran, so the expected FALSE comes from the change.
            EXPECT_TRUE(changed);
            EXPECT_EQ(ReadFile(Destination()), kOldContent);
            EXPECT_EQ(Entries(C() / "out"), outBefore);
        }
    }
}

// A sparse source keeps its holes: data here and there in a large, mostly empty file,
// ending in a hole, as a disk image or a database file might be.
TEST_P(CopyEngines, KeepsTheHolesOfASparseSource) {
    // 64 MiB apparent size, with three 64 KiB extents at 0, 5 MiB and 40 MiB + 4096. The last
    // extent ends near 40 MiB, and ftruncate extends the file to 64 MiB, so the file ends in a
    // hole.
    constexpr off_t kApparentSize = off_t{64} << 20;
    const std::vector<off_t> dataAt = {0, off_t{5} << 20, (off_t{40} << 20) + 4096};
    const std::string data = PatternedBytes(64 * 1024);
    const fs::path sparse = C() / "in" / "sparse.img";
    {
        win32::UniqueFd fd(::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        for (off_t at : dataAt)
            ASSERT_EQ(::pwrite(fd.Get(), data.data(), data.size(), at), ssize_t(data.size()));
        ASSERT_EQ(::ftruncate(fd.Get(), kApparentSize), 0);
    }
    struct stat source {};
    ASSERT_EQ(::stat(sparse.c_str(), &source), 0);
    // st_blocks counts 512-byte units. The data is 192 KiB against an 8 MiB bound, so only a file
    // system that fills holes stops the test here.
    ASSERT_LT(source.st_blocks * 512, kApparentSize / 8) << "this file system fills holes";

    ASSERT_EQ(CopyFileA("C:\\in\\sparse.img", "C:\\out\\sparse.img", FALSE), TRUE);

    struct stat copy {};
    ASSERT_EQ(::stat((C() / "out" / "sparse.img").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_size, kApparentSize);
    // The same data blocks, give or take the file system's rounding of each part.
    constexpr blkcnt_t kSlackBlocks = 3 * (64 * 1024 / 512);
    EXPECT_LE(copy.st_blocks, source.st_blocks + kSlackBlocks);
    EXPECT_TRUE(ReadFile(C() / "out" / "sparse.img") == ReadFile(sparse)) << "content differs";
}

// Indexes by the enumerators' integer values, so these lists line up only while they follow the
// order of those enums; for example, ("SendFile", "Named") gives SendFile_Named.
std::string EngineName(const ::testing::TestParamInfo<CopyEngines::ParamType>& info) {
    static const char* const methods[] = {"Clone", "CopyFileRange", "SendFile", "ReadWrite"};
    static const char* const kinds[] = {"Anonymous", "Named"};
    return std::string(methods[int(std::get<0>(info.param))]) + "_" +
           kinds[int(std::get<1>(info.param))];
}

// Empty prefix; 4 methods × 2 temp kinds run every TEST_P eight times.
INSTANTIATE_TEST_SUITE_P(
    , CopyEngines,
    ::testing::Combine(::testing::Values(CopyMethod::Clone, CopyMethod::CopyFileRange,
                                         CopyMethod::SendFile, CopyMethod::ReadWrite),
                       ::testing::Values(TempFileKind::Anonymous, TempFileKind::Named)),
    EngineName);

TEST_F(FilesTest, CopiesFromTheCurrentFolderToANewFile) {
    WriteFile(Cwd() / "prog.exe", "program");
    fs::create_directories(C() / "Keldrano" / "bin");
    // The relative source resolves against the current folder, and the other-case folder names
    // reach the existing Keldrano/bin.
    ASSERT_EQ(CopyFileA("prog.exe", "C:\\KELDRANO\\Bin\\prog.exe", FALSE), TRUE);
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "bin" / "prog.exe"), "program");
    // Only prog.exe: no temporary file is left beside it.
    EXPECT_EQ(Entries(C() / "Keldrano" / "bin"), std::set<std::string>{"prog.exe"});
    EXPECT_EQ(ReadFile(Cwd() / "prog.exe"), "program");
}

TEST_F(FilesTest, WritesThroughADestinationLink) {
    // A relative link beside its target; the copy must write through it and leave it a link.
    fs::create_symlink("dest.bin", C() / "out" / "link.bin");
    ASSERT_EQ(CopyFileA("C:\\in\\src.bin", "C:\\out\\link.bin", FALSE), TRUE);
    EXPECT_TRUE(fs::is_symlink(C() / "out" / "link.bin"));
    EXPECT_TRUE(ReadFile(Destination()) == SourceContent());
}

// A copy killed before its rename leaves a hidden file; the next copy into that folder
// removes it, and nothing that only looks alike or that a running copy holds.
TEST_F(FilesTest, CopyRemovesLeftoverCopiesOfKilledRunsAndNothingElse) {
    const fs::path out = C() / "out";
    // A leftover name is ".~cp", 16 lowercase hex digits and ".tmp". The look-alikes break that
    // form by case, length, suffix or leading dot, or are not regular files.
    const std::string leftover = ".~cp0123456789abcdef.tmp";
    const std::string heldByARunningCopy = ".~cp00000000000000ff.tmp";
    const std::set<std::string> lookAlikes = {".~cp0123456789ABCDEF.tmp",
                                              ".~cp0123.tmp",
                                              ".~cp0123456789abcdef.tmp.bak",
                                              "~cp0123456789abcdef.tmp",
                                              ".~cpfedcba9876543210.tmp" /* a folder */,
                                              ".~cp1111111111111111.tmp" /* a link */};
    WriteFile(out / leftover, "stale copy");
    WriteFile(out / heldByARunningCopy, "a copy in progress");
    win32::UniqueFd running(::open((out / heldByARunningCopy).c_str(), O_RDONLY));
    // An exclusive flock marks the file as a copy still running, so it must survive.
    ASSERT_EQ(::flock(running.Get(), LOCK_EX | LOCK_NB), 0);
    for (const std::string& name : lookAlikes)
        if (name != ".~cpfedcba9876543210.tmp" && name != ".~cp1111111111111111.tmp")
            WriteFile(out / name, "not ours");
    fs::create_directory(out / ".~cpfedcba9876543210.tmp");
    fs::create_symlink("dest.bin", out / ".~cp1111111111111111.tmp");
    // The same name in another folder: cleanup touches only the destination folder.
    WriteFile(C() / "in" / leftover, "in another folder");
    // Another program's files under such a name, or its read-only one, are left alone.
    const std::string readOnly = ".~cp00000000000000aa.tmp";
    WriteFile(out / readOnly, "read-only");
    fs::permissions(out / readOnly, fs::perms(0444));
    std::vector<std::unique_ptr<HeldFile>> holders;
    std::set<std::string> held = {readOnly};
    for (const Hold hold : kEveryHold) {
        char name[32];
        // Base 0xb0 plus the hold's index gives valid leftover names ending b0 to b7, so only the
        // hold keeps each one from removal.
        std::snprintf(name, sizeof name, ".~cp%016x.tmp", 0xb0 + static_cast<int>(hold));
        WriteFile(out / name, HoldName(hold));
        holders.push_back(std::make_unique<HeldFile>(out / name, hold));
        ASSERT_TRUE(holders.back()->Held()) << HoldName(hold);
        held.insert(name);
    }

    // Both temp kinds, each overwriting and creating; removing new.bin keeps the final listing
    // fixed.
    for (TempFileKind kind : {TempFileKind::Anonymous, TempFileKind::Named}) {
        win32::testing::SetTempFileKind(kind);
        ASSERT_EQ(CopyFileA("C:\\in\\src.bin", "C:\\out\\dest.bin", FALSE), TRUE);
        ASSERT_EQ(CopyFileA("C:\\in\\src.bin", "C:\\out\\new.bin", FALSE), TRUE);
        fs::remove(out / "new.bin");
    }

    // Everything that was there stays, except the unheld leftover.
    std::set<std::string> expected = lookAlikes;
    expected.insert({heldByARunningCopy, "dest.bin", "sub"});
    expected.insert(held.begin(), held.end());
    EXPECT_EQ(Entries(out), expected);
    EXPECT_EQ(ReadFile(out / heldByARunningCopy), "a copy in progress");
    EXPECT_EQ(ReadFile(C() / "in" / leftover), "in another folder");
    EXPECT_TRUE(ReadFile(Destination()) == SourceContent());
}

// A tmpfs too small for the source: the kernel itself runs out of space mid-copy.
class FullFileSystem : public FilesTest {
protected:
    // 1 MiB, against a source of over 3 MiB.
    static constexpr const char* kSize = "size=1m";

    void SetUp() override {
        mountPoint_ = Root() / "small";
        fs::create_directories(mountPoint_);
        // Mounting usually needs privileges; without them the test is skipped.
        if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, kSize) != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                         << "); the injected error covers a failing write";
        mounted_ = true;
        fs::create_symlink(mountPoint_, Prefix() / "dosdevices" / "e:");
        WriteFile(mountPoint_ / "dest.bin", kOldContent);
    }
    // MNT_DETACH unmounts even if something still has a file open there.
    void TearDown() override {
        if (mounted_)
            ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }

    fs::path mountPoint_;
    bool mounted_ = false;
};

TEST_F(FullFileSystem, FailsAndLeavesOldDestination) {
    for (TempFileKind kind : {TempFileKind::Anonymous, TempFileKind::Named}) {
        win32::testing::SetTempFileKind(kind);
        // The copy runs out of space part way through and must report FALSE.
        EXPECT_EQ(CopyFileA("C:\\in\\src.bin", "E:\\DEST.bin", FALSE), FALSE);
        EXPECT_EQ(ReadFile(mountPoint_ / "dest.bin"), kOldContent);
        // No temporary file is left on the mount.
        EXPECT_EQ(Entries(mountPoint_), std::set<std::string>{"dest.bin"});
        // The space the failed copy took is given back.
        EXPECT_EQ(CopyFileA("C:\\out\\dest.bin", "E:\\small.bin", FALSE), TRUE);
        // Removes it so the next temp kind starts from the same free space.
        EXPECT_TRUE(DeleteFileA("E:\\small.bin"));
    }
}

// As Windows refuses to delete a file another program has open, so that what it writes
// later is not lost. Without leases only a lock tells; a file merely open is deleted then.
TEST_F(FilesTest, DeleteFileAFailsWhileAnotherProgramHoldsTheFile) {
    const fs::path file = C() / "out" / "held.bin";
    for (const bool leases : {true, false}) {
        win32::testing::SetLeasesAvailable(leases);
        for (const Hold hold : kEveryHold) {
            SCOPED_TRACE(std::string(HoldName(hold)) + (leases ? "" : ", no leases"));
            WriteFile(file, "held");
            // With leases, even a plain open blocks the delete; without them, only the six lock
            // kinds do.
            const bool refused = leases || IsLock(hold);
            {
                // Scoped, so the child is killed before the retry below.
                const HeldFile held(file, hold);
                ASSERT_TRUE(held.Held());
                EXPECT_EQ(DeleteFileA("C:\\out\\held.bin"), refused ? FALSE : TRUE);
                EXPECT_EQ(fs::exists(file), refused);
            }
            if (refused) {
                EXPECT_EQ(DeleteFileA("C:\\out\\held.bin"), TRUE) << "once let go";
                EXPECT_FALSE(fs::exists(file));
            }
        }
    }
}

// Windows refuses to read a file another program keeps for writing; a read lock or a
// writer without a lock does not stop the copy.
TEST_F(FilesTest, CopyFileAFailsOnASourceLockedForWriting) {
    for (const Hold hold : kEveryHold) {
        SCOPED_TRACE(HoldName(hold));
        // Restored each pass, since a copy that succeeded overwrote it.
        WriteFile(Destination(), kOldContent);
        const HeldFile held(Source(), hold);
        ASSERT_TRUE(held.Held());
        // Only write locks stop the copy; read locks and unlocked opens do not.
        const bool refused = IsWriteLock(hold);
        EXPECT_EQ(CopyFileA("C:\\in\\src.bin", "C:\\out\\dest.bin", FALSE), refused ? FALSE : TRUE);
        EXPECT_TRUE(ReadFile(Destination()) == (refused ? kOldContent : SourceContent()));
        // Failing or not, no temporary file is left in C:\out.
        EXPECT_EQ(Entries(C() / "out"), (std::set<std::string>{"dest.bin", "sub"}));
    }
}

struct DeleteCase {
    const char* Name;
    const char* Windows;
    BOOL Expected;
    // Checked with symlink_status, so a link counts as itself and not as its target.
    fs::path (*Target)(const FilesTest&); // what must be gone, or still there on failure
};

TEST_F(FilesTest, DeleteFileA) {
    fs::create_symlink("../in/src.bin", C() / "out" / "link.bin");
    WriteFile(C() / "out" / "locked.bin", "locked");
    // Mode 0444 counts as read-only, so its delete must fail.
    fs::permissions(C() / "out" / "locked.bin", fs::perms(0444));
    const std::vector<DeleteCase> cases = {
        {"folder", "C:\\out\\sub", FALSE, [](const FilesTest& t) { return t.C() / "out/sub"; }},
        {"read-only", "C:\\out\\locked.bin", FALSE,
         [](const FilesTest& t) { return t.C() / "out/locked.bin"; }},
        {"missing", "C:\\out\\missing.bin", FALSE,
         [](const FilesTest& t) { return t.C() / "out/missing.bin"; }},
        {"invalid name", "C:\\out\\dest.bin?", FALSE,
         [](const FilesTest& t) { return t.C() / "out/dest.bin"; }},
        {"link, target stays", "C:\\out\\LINK.bin", TRUE,
         [](const FilesTest& t) { return t.C() / "out/link.bin"; }},
        {"file in other case", "c:\\OUT\\Dest.Bin", TRUE,
         [](const FilesTest& t) { return t.Destination(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path target = c.Target(*this);
        const bool existed = fs::exists(fs::symlink_status(target));
        EXPECT_EQ(DeleteFileA(c.Windows), c.Expected);
        // The target is gone exactly when the delete succeeded. The missing file never existed,
        // and dest.bin stays after the invalid-name case.
        EXPECT_EQ(fs::exists(fs::symlink_status(target)), existed && c.Expected == FALSE);
    }
    // Deleting link.bin removed only the link.
    EXPECT_TRUE(ReadFile(Source()) == SourceContent());
    // link.bin and dest.bin were deleted; the read-only file and the folder remain.
    EXPECT_EQ(Entries(C() / "out"), (std::set<std::string>{"locked.bin", "sub"}));
}

} // namespace
