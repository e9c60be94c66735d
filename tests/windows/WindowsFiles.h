// Files for the tests of the Windows build, through the ANSI calls the program makes, so
// Windows-1252 names mean what they mean to the program: a temporary folder removed with
// everything in it, the current folder for a scope, and reading and writing whole files.
#pragma once

#include "win32/windows/WinApi.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace wintest {

// A fresh folder under the system's temporary folder, as an ANSI path ending in "\".
class TempFolder {
public:
    TempFolder() {
        char temp[MAX_PATH + 1] = {};
        if (::GetTempPathA(sizeof temp, temp) == 0)
            throw std::runtime_error("GetTempPathA failed");
        for (unsigned n = ::GetTickCount();; ++n) {
            path_ = std::string(temp) + "setup-test-" + std::to_string(n);
            if (::CreateDirectoryA(path_.c_str(), nullptr))
                break;
            if (::GetLastError() != ERROR_ALREADY_EXISTS)
                throw std::runtime_error("cannot create " + path_);
        }
        path_ += "\\";
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(path_), ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& folder) {
        char old[MAX_PATH + 1] = {};
        ::GetCurrentDirectoryA(sizeof old, old);
        old_ = old;
        if (!::SetCurrentDirectoryA(folder.c_str()))
            throw std::runtime_error("cannot change into " + folder);
    }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
    ~ScopedCurrentFolder() { ::SetCurrentDirectoryA(old_.c_str()); }

private:
    std::string old_;
};

inline void WriteFile(const std::string& file, const std::string& content) {
    HANDLE h = ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot write " + file);
    DWORD written = 0;
    const BOOL ok =
        ::WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    ::CloseHandle(h);
    if (!ok || written != content.size())
        throw std::runtime_error("cannot write " + file);
}

// The content, or "<missing>" when the file cannot be read.
inline std::string ReadFile(const std::string& file) {
    HANDLE h = ::CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(h, buffer, sizeof buffer, &read, nullptr) && read > 0)
        content.append(buffer, read);
    ::CloseHandle(h);
    return content;
}

inline bool IsFolder(const std::string& path) {
    const DWORD a = ::GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

inline bool Exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A drive letter with nothing behind it, as "X:".
inline std::string MissingDrive() {
    const DWORD drives = ::GetLogicalDrives();
    for (int letter = 'Z' - 'A'; letter >= 'D' - 'A'; --letter)
        if ((drives & (1u << letter)) == 0)
            return std::string(1, static_cast<char>('A' + letter)) + ":";
    throw std::runtime_error("every drive letter is taken");
}

} // namespace wintest
