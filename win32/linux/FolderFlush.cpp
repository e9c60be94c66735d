#include "win32/linux/FolderFlush.h"

#include "win32/linux/FileError.h"
#include "win32/linux/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace win32 {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

std::mutex flushedMutex;
std::set<FolderId> flushed;

void FlushOnce(const fs::path& folder) {
    // One call to know a folder flushed before: every copy asks for every folder above it.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        throw FileError("inspect folder " + folder.string(), errno);
    std::lock_guard lock(flushedMutex);
    if (flushed.count({info.st_dev, info.st_ino}) != 0)
        return;
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0)
        throw FileError("open folder " + folder.string(), errno);
    const FolderId id{info.st_dev, info.st_ino};
    // A file system that cannot flush folders reports EINVAL; it is as durable as it gets.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        throw FileError("flush folder " + folder.string(), errno);
    flushed.insert(id);
}

} // namespace

void FlushFoldersUpTo(const fs::path& folder, const fs::path& drive) {
    const fs::path below = folder.lexically_relative(drive);
    if (below.empty() || *below.begin() == "..")
        return FlushOnce(folder); // not on the drive as spelled: its own folder at least
    fs::path current = drive;
    FlushOnce(current);
    for (const auto& part : below) {
        if (part == ".")
            continue;
        current /= part;
        FlushOnce(current);
    }
}

} // namespace win32
