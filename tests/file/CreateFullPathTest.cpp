// The FILE library's CreateFullPath on a test prefix, and that it exports nothing else.
#include "file/FILE.h"
#include "tests/support/TestPrefix.h"
#include "win32/Cp1252Text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using win32::Cp1252;

namespace fs = std::filesystem;
using namespace testprefix;

// Sets the process umask for the lifetime of the object and restores the previous mask on
// destruction; copying is deleted so the mask is restored only once.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

class CreateFullPathTest : public PrefixTest {
protected:
    // Every test starts with C:\Keldrano\bin as a folder and C:\file.txt as a file on the prefix.
    CreateFullPathTest() {
        fs::create_directories(C() / "Keldrano" / "bin");
        WriteFile(C() / "file.txt", "a file");
    }
};

TEST_F(CreateFullPathTest, CreatesEveryMissingFolder) {
    // Mask 022 makes the created folders' modes predictable: 0755.
    ScopedUmask mask(022);
    // A nonzero return means success. Both missing levels, sub and deeper, are created.
    EXPECT_NE(CreateFullPath("C:\\Keldrano\\bin\\sub\\deeper"), 0);
    EXPECT_TRUE(fs::is_directory(C() / "Keldrano" / "bin" / "sub" / "deeper"));
    EXPECT_EQ(ModeBits(C() / "Keldrano" / "bin" / "sub"), 0755u);
    EXPECT_EQ(ModeBits(C() / "Keldrano" / "bin" / "sub" / "deeper"), 0755u);

    // Forward slashes and a trailing separator are accepted as well.
    EXPECT_NE(CreateFullPath("D:/a/b/"), 0);
    EXPECT_TRUE(fs::is_directory(D() / "a" / "b"));

    // A path without a drive is resolved against the current folder.
    EXPECT_NE(CreateFullPath("rel\\dir"), 0);
    EXPECT_TRUE(fs::is_directory(Cwd() / "rel" / "dir"));

    // The name is given in Windows-1252 bytes, and the trailing dot and space are dropped, so the
    // folder on disk is named Straße.
    EXPECT_NE(CreateFullPath(std::string(Cp1252("C:\\Müller\\Straße. ")).c_str()), 0);
    EXPECT_TRUE(fs::is_directory(C() / "Müller" / "Straße"));
}

TEST_F(CreateFullPathTest, ExistingFolderSucceedsWithoutDuplicates) {
    const auto before = Entries(C());
    EXPECT_NE(CreateFullPath("C:\\Keldrano\\bin"), 0);
    // The existing folder is matched regardless of case, so no second KELDRANO appears beside
    // Keldrano.
    EXPECT_NE(CreateFullPath("c:\\KELDRANO\\BIN\\"), 0);
    EXPECT_NE(CreateFullPath("C:\\"), 0);
    EXPECT_EQ(Entries(C()), before);
    EXPECT_EQ(Entries(C() / "Keldrano"), std::set<std::string>{"bin"});
}

TEST_F(CreateFullPathTest, DotDotStopsAtTheDriveRoot) {
    EXPECT_NE(CreateFullPath("C:\\..\\..\\..\\top"), 0);
    EXPECT_TRUE(fs::is_directory(C() / "top"));
    EXPECT_FALSE(fs::exists(Prefix() / "top"));
    EXPECT_FALSE(fs::exists(Root() / "top"));
}

TEST_F(CreateFullPathTest, FailsAndCreatesNothing) {
    // Cases: an empty path; a file in the way; an unmapped drive; a UNC path; invalid characters;
    // a dots-only name; reserved device names, including ones with an extension or a trailing
    // space.
    const std::vector<const char*> cases = {
        "",
        "C:\\file.txt",
        "C:\\FILE.TXT\\sub",
        "Q:\\new",
        "\\\\server\\share\\new",
        "C:\\new\\bad|name",
        "C:\\new\\what?",
        "C:\\new\\...",
        "C:\\new\\CON",
        "C:\\new\\aux.txt",
        "C:\\LPT1\\new",
        "C:\\new\\ConIn$",
        "C:\\new\\com9 .log\\x",
    };
    const auto before = Entries(C());
    for (const char* path : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CreateFullPath(path), 0);
        EXPECT_EQ(Entries(C()), before);
    }
    // A null pointer fails as well, and the file that was in the way keeps its content.
    EXPECT_EQ(CreateFullPath(nullptr), 0);
    EXPECT_EQ(ReadFile(C() / "file.txt"), "a file");
}

TEST(FileLibrary, ExportsOnlyCreateFullPath) {
    const std::string library = std::string(SETUP_BINARY_DIR) + "/app/libFILE.so";
    ASSERT_TRUE(fs::exists(library)) << library;
    const std::string command = "nm -D --defined-only '" + library + "' 2>/dev/null";
    // pclose runs on every way out of the test, including an early return from a failed ASSERT.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> symbols;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // The symbol name is the last space-separated field of each nm line.
        symbols.push_back(text.substr(text.rfind(' ') + 1));
    }
    if (symbols.empty())
        GTEST_SKIP() << "nm printed nothing; binutils missing?";
    EXPECT_EQ(symbols, std::vector<std::string>{"CreateFullPath"});
}

} // namespace
