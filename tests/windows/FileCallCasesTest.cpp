// The file calls' cases both builds answer alike, here with the system's own calls: the
// reference for the Linux build.
#include "tests/support/FileCallCases.h"
#include "tests/windows/WindowsFiles.h"

namespace {

// Answers the shared file-call cases with the system's own calls, so filecases::Run gives the
// results the Linux build is measured against.
class WindowsSite : public filecases::Site {
public:
    void WriteFile(const std::string& file, const std::string& content) override {
        wintest::WriteFile(file, content);
    }
    bool Exists(const std::string& path) override { return wintest::Exists(path); }
    // Opens the file for writing with share mode 0, so other opens fail until the last copy of the
    // returned pointer closes the handle.
    std::shared_ptr<void> Hold(const std::string& file) override {
        HANDLE h = ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE) << file;
        return std::shared_ptr<void>(h, [](HANDLE held) { ::CloseHandle(held); });
    }
    bool Copy(const std::string& from, const std::string& to) override {
        // FALSE lets the copy overwrite an existing target.
        return ::CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
    }
    bool Delete(const std::string& file) override { return ::DeleteFileA(file.c_str()) != FALSE; }
};

TEST(FileCallCases, AnswerAsTheWindowsBuild) {
    wintest::TempFolder temp;
    WindowsSite site;
    // The cases run inside the temporary folder, which is passed as the base for every path the
    // cases build.
    filecases::Run(temp.Path(), site);
}

} // namespace
