#include "win32/FileRead.h"

#include "win32/linux/Paths.h"
#include "win32/linux/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t kReadChunk = 64 * 1024;
}

namespace win32 {

FileReadResult ReadWholeFile(const std::string& windowsPath, std::string& bytes) {
    MappedPath path = MapWindowsPath(windowsPath);
    if (!path)
        return FileReadResult::OpenFailed;
    UniqueFd fd(::open(path.Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid())
        return FileReadResult::OpenFailed;
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return FileReadResult::OpenFailed;
    // Opened without sharing: a file another program holds locked is refused.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return FileReadResult::OpenFailed;

    bytes.clear();
    char buffer[kReadChunk];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileReadResult::ReadFailed;
        if (n == 0)
            return FileReadResult::Ok;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace win32
