#include "win32/linux/FolderFlush.h"

#include "win32/linux/FileError.h"
#include "win32/linux/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace win32 {

namespace {

// A folder's number is reused once it is gone; its birth time, where the file system keeps
// one, tells a new folder of the same number apart.
using FolderId =
    std::tuple<std::uint32_t, std::uint32_t, std::uint64_t, std::int64_t, std::uint32_t>;

FolderId IdOf(const struct statx& info) {
    const bool born = (info.stx_mask & STATX_BTIME) != 0;
    return {info.stx_dev_major, info.stx_dev_minor, info.stx_ino, born ? info.stx_btime.tv_sec : 0,
            born ? info.stx_btime.tv_nsec : 0};
}

std::mutex flushedMutex;
std::set<FolderId> flushed;

void FlushOnce(const fs::path& folder) {
    // One call to know a folder flushed before: every copy asks for every folder above it.
    constexpr unsigned kWanted = STATX_INO | STATX_BTIME;
    struct statx info {};
    if (::statx(AT_FDCWD, folder.c_str(), 0, kWanted, &info) != 0)
        throw FileError("inspect folder " + folder.string(), errno);
    std::lock_guard lock(flushedMutex);
    if (flushed.count(IdOf(info)) != 0)
        return;
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid() || ::statx(fd.Get(), "", AT_EMPTY_PATH, kWanted, &info) != 0)
        throw FileError("open folder " + folder.string(), errno);
    const FolderId id = IdOf(info);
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
