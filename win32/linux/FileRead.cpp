#include "win32/FileRead.h"

#include "win32/HugePages.h"
#include "win32/linux/Paths.h"
#include "win32/linux/Sharing.h"
#include "win32/linux/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// The whole file, read in one call where it can be: the size it had when opened sizes the
// buffer, and whatever it has grown by since is read as well.
bool ReadAll(int fd, off_t size, ByteBlock& bytes) {
    bytes.Clear();
    bytes.Reserve(static_cast<std::size_t>(size) + kReadChunk);
    // A list of a million lines then takes a few dozen page faults, not thousands.
    AdviseHugePages(bytes.End(), bytes.Room());
    for (;;) {
        if (bytes.Room() == 0)
            bytes.Reserve(2 * bytes.Size());
        const ssize_t n = ::read(fd, bytes.End(), bytes.Room());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.Grow(static_cast<std::size_t>(n));
    }
}

} // namespace

FileReadResult ReadWholeFile(const std::string& windowsPath, ByteBlock& bytes) {
    MappedPath path = MapWindowsPath(windowsPath);
    if (!path)
        return FileReadResult::OpenFailed;
    // Non-blocking, so a pipe or a device in the list's place fails at once, not never.
    UniqueFd fd(::open(path.Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid())
        return FileReadResult::OpenFailed;
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return FileReadResult::OpenFailed;
    // Opened without sharing: a file another program holds locked is refused.
    if (LockedByAnother(fd.Get(), LockUse::Any))
        return FileReadResult::OpenFailed;
    return ReadAll(fd.Get(), st.st_size, bytes) ? FileReadResult::Ok : FileReadResult::ReadFailed;
}

} // namespace win32
