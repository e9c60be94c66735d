/*
 * Reads a whole disk file, named by its Windows path, into a ByteBlock. It opens the file with no
 * sharing and appends 64 KiB chunks until a zero-byte read marks the end.
 */
#include "win32/FileRead.h"

#include "win32/windows/UniqueHandle.h"

namespace {
constexpr DWORD kReadChunk = 64 * 1024;
constexpr DWORD kNoSharing = 0;
} // namespace

namespace win32 {

FileReadResult ReadWholeFile(const std::string& windowsPath, ByteBlock& bytes) {
    // A folder does not open without backup semantics, so only files are read.
    UniqueHandle file(::CreateFileA(windowsPath.c_str(), GENERIC_READ, kNoSharing, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Pipes, consoles and devices report a type other than disk and are refused.
    if (!file.Valid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK)
        return FileReadResult::OpenFailed;

    // Cleared only after a successful open, so a failed open leaves the block untouched.
    bytes.Clear();
    char buffer[kReadChunk];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.Get(), buffer, kReadChunk, &read, nullptr))
            return FileReadResult::ReadFailed;
        if (read == 0)
            return FileReadResult::Ok;
        bytes.Append({buffer, read});
    }
}

} // namespace win32
