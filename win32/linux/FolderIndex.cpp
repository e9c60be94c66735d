#include "win32/linux/FolderIndex.h"

#include "win32/CaseFold.h"
#include "win32/linux/FileError.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

namespace win32 {

namespace {

// What changes a folder's names; the kernel adds IN_IGNORED, IN_UNMOUNT and IN_Q_OVERFLOW.
constexpr std::uint32_t kNoticeMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;
constexpr std::uint32_t kFolderGone = IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT;
constexpr std::uint32_t kNameAdded = IN_CREATE | IN_MOVED_TO;
constexpr std::uint32_t kNameRemoved = IN_DELETE | IN_MOVED_FROM;
// Each kept folder holds a kernel watch; beyond this many, start afresh rather than grow.
constexpr std::size_t kMaxKeptFolders = 1024;
constexpr std::size_t kNoticeBuffer = 64 * 1024;

// Local file systems, where every change, by any program, raises a notice.
bool NoticesSeeEveryChange(int folderFd) {
    struct statfs info {};
    if (::fstatfs(folderFd, &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC: // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case F2FS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Every name in the open folder but "." and ".."; nothing if it cannot be read, with errno.
std::optional<std::vector<std::string>> ReadNames(int folderFd) {
    const int own = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return std::nullopt;
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(own));
    if (!dir) {
        const int error = errno;
        ::close(own);
        errno = error;
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr)
            break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    if (errno != 0)
        return std::nullopt;
    return names;
}

void AddName(std::unordered_multimap<std::string, std::string>& byKey, const std::string& name) {
    std::string key = FoldCase(name);
    auto [first, last] = byKey.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second == name)
            return;
    byKey.emplace(std::move(key), name);
}

void RemoveName(std::unordered_multimap<std::string, std::string>& byKey, const std::string& name) {
    auto [first, last] = byKey.equal_range(FoldCase(name));
    for (auto it = first; it != last; ++it)
        if (it->second == name) {
            byKey.erase(it);
            return;
        }
}

} // namespace

std::size_t FolderIndex::FolderIdHash::operator()(const FolderId& id) const noexcept {
    return std::hash<ino_t>()(id.Inode) ^ (std::hash<dev_t>()(id.Device) << 1);
}

FolderIndex& FolderIndex::Instance() {
    static FolderIndex index;
    return index;
}

std::uint64_t FolderIndex::FolderReads() const {
    std::lock_guard lock(mutex_);
    return folderReads_;
}

std::optional<std::string> FolderIndex::Find(const std::filesystem::path& folder,
                                             const std::string& name) {
    std::lock_guard lock(mutex_);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw FileError("inspect folder " + folder.string(), errno);
    }
    if (!S_ISDIR(info.st_mode))
        return std::nullopt;
    // Notices queued before the folder was looked at include any about an earlier folder
    // of the same identity that is gone.
    ApplyNotices();
    const auto kept = watchOf_.find({info.st_dev, info.st_ino});
    if (kept == watchOf_.end())
        return ReadAndFind(folder, name);
    const Names& names = byWatch_.at(kept->second);
    auto [first, last] = names.ByKey.equal_range(FoldCase(name));
    std::optional<std::string> best;
    for (auto it = first; it != last; ++it)
        if (!best || it->second < *best)
            best = it->second;
    return best;
}

std::optional<std::string> FolderIndex::ReadAndFind(const std::filesystem::path& folder,
                                                    const std::string& name) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt; // gone meanwhile
        throw FileError("open folder " + folder.string(), errno);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw FileError("inspect folder " + folder.string(), errno);
    // The watch comes first, so a change made while the names are read is noticed.
    Names* kept = Keep(fd.Get(), info);
    ++folderReads_;
    const auto names = ReadNames(fd.Get());
    if (!names) {
        const int error = errno;
        if (kept) {
            const int watch = watchOf_.at({info.st_dev, info.st_ino});
            ::inotify_rm_watch(notices_.Get(), watch);
            Forget(watch);
        }
        // A folder that cannot be read may hold the name in another case: no answer.
        throw FileError("read folder " + folder.string(), error);
    }
    std::optional<std::string> best;
    for (const std::string& candidate : *names) {
        if (kept)
            AddName(kept->ByKey, candidate);
        // Several spellings may match on a case-sensitive file system; take a stable one.
        if (SameNameIgnoringCase(candidate, name) && (!best || candidate < *best))
            best = candidate;
    }
    return best;
}

FolderIndex::Names* FolderIndex::Keep(int folderFd, const struct stat& info) {
    if (noticesUnavailable_ || !NoticesSeeEveryChange(folderFd))
        return nullptr;
    if (byWatch_.size() >= kMaxKeptFolders)
        Reset();
    if (!notices_.Valid()) {
        notices_ = UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        if (!notices_.Valid()) {
            noticesUnavailable_ = true;
            return nullptr;
        }
    }
    // Through the open descriptor, so the watch is on the folder that is read.
    const std::string self = "/proc/self/fd/" + std::to_string(folderFd);
    const int watch = ::inotify_add_watch(notices_.Get(), self.c_str(), kNoticeMask);
    if (watch < 0)
        return nullptr; // no /proc or no watches left: read this folder every time
    Forget(watch);
    Names& names = byWatch_[watch];
    names.Device = info.st_dev;
    names.Inode = info.st_ino;
    watchOf_[{info.st_dev, info.st_ino}] = watch;
    return &names;
}

void FolderIndex::ApplyNotices() {
    if (!notices_.Valid())
        return;
    alignas(inotify_event) char buffer[kNoticeBuffer];
    for (;;) {
        const ssize_t got = ::read(notices_.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return; // EAGAIN: nothing more queued
        for (ssize_t at = 0; at < got;) {
            const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
            if ((notice->mask & IN_Q_OVERFLOW) != 0) {
                Reset(); // changes were lost: nothing kept can be trusted
                return;
            }
            if ((notice->mask & kFolderGone) != 0) {
                Forget(notice->wd);
                continue;
            }
            const auto kept = byWatch_.find(notice->wd);
            if (kept == byWatch_.end() || notice->len == 0)
                continue;
            const std::string name = notice->name;
            if ((notice->mask & kNameAdded) != 0)
                AddName(kept->second.ByKey, name);
            else if ((notice->mask & kNameRemoved) != 0)
                RemoveName(kept->second.ByKey, name);
        }
    }
}

void FolderIndex::Forget(int watch) {
    const auto kept = byWatch_.find(watch);
    if (kept == byWatch_.end())
        return;
    watchOf_.erase({kept->second.Device, kept->second.Inode});
    byWatch_.erase(kept);
}

void FolderIndex::Reset() {
    notices_.Reset(); // drops every watch with it
    byWatch_.clear();
    watchOf_.clear();
}

} // namespace win32
