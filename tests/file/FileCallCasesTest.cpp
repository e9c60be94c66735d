// The file calls' cases both builds answer alike, here on a test prefix.
#include "tests/support/FileCallCases.h"
#include "tests/support/TestPrefix.h"
#include "win32/Files.h"
#include "win32/linux/Paths.h"
#include "win32/linux/UniqueFd.h"

#include <fcntl.h>
#include <sys/file.h>

namespace {

namespace fs = std::filesystem;

// Gives the shared file-call cases access to the test prefix: setup and checks go through the
// mapped host paths, while Copy and Delete go through the Win32 calls being tested.
class PrefixSite : public filecases::Site {
public:
    void WriteFile(const std::string& file, const std::string& content) override {
        testprefix::WriteFile(Mapped(file), content);
    }
    bool Exists(const std::string& path) override {
        const win32::MappedPath mapped = win32::MapWindowsPath(path);
        return mapped && fs::exists(mapped.Path);
    }
    // Takes an exclusive, non-blocking flock on the file; the lock and its descriptor last as long
    // as the returned pointer.
    std::shared_ptr<void> Hold(const std::string& file) override {
        auto fd = std::make_shared<win32::UniqueFd>(::open(Mapped(file).c_str(), O_RDWR));
        EXPECT_EQ(::flock(fd->Get(), LOCK_EX | LOCK_NB), 0);
        return fd;
    }
    bool Copy(const std::string& from, const std::string& to) override {
        // FALSE as the third argument allows an existing target to be overwritten.
        return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
    }
    bool Delete(const std::string& file) override { return DeleteFileA(file.c_str()) != FALSE; }

private:
    // A path that does not map records a test failure but still returns the mapped Path.
    static fs::path Mapped(const std::string& file) {
        const win32::MappedPath mapped = win32::MapWindowsPath(file);
        EXPECT_TRUE(mapped) << file;
        return mapped.Path;
    }
};

class FileCallCases : public testprefix::PrefixTest {};

TEST_F(FileCallCases, AnswerAsTheWindowsBuild) {
    // The folder the cases run in must exist first.
    fs::create_directories(C() / "Faelle");
    PrefixSite site;
    filecases::Run("C:\\Faelle\\", site);
}

} // namespace
