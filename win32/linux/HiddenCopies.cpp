#include "win32/linux/HiddenCopies.h"

#include "win32/linux/Sharing.h"
#include "win32/linux/UniqueFd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

namespace win32 {

namespace {

constexpr std::string_view kPrefix = ".~cp";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kHexDigits = 16;

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether this process has yet to clear the folder; a copy of ours killed before the
// process began is found on the first look. A folder is known by its birth as well as its
// number, since a number is reused once a folder is gone; without a birth time it is
// looked at every time.
bool FirstLook(int folderFd) {
    struct statx info {};
    if (::statx(folderFd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) != 0)
        return true;
    if ((info.stx_mask & STATX_BTIME) == 0)
        return true;
    using Key =
        std::tuple<std::uint32_t, std::uint32_t, std::uint64_t, std::int64_t, std::uint32_t>;
    static std::mutex mutex;
    static std::set<Key> seen;
    std::lock_guard lock(mutex);
    return seen
        .emplace(info.stx_dev_major, info.stx_dev_minor, info.stx_ino, info.stx_btime.tv_sec,
                 info.stx_btime.tv_nsec)
        .second;
}

void RemoveIfLeftOver(int folderFd, const char* name) {
    struct stat named {};
    if (::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid())
        return;
    UniqueFd fd(::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!fd.Valid() || ::fstat(fd.Get(), &opened) != 0 || !SameFile(named, opened))
        return;
    // Held by a copy still running, here or in another program, or not ours after all:
    // what another program has open or locked, or made read-only, it wants kept.
    if ((opened.st_mode & S_IWUSR) == 0 || LockedByAnother(fd.Get(), LockUse::Any) ||
        OpenElsewhere(fd.Get()))
        return;
    struct stat now {};
    if (::fstatat(folderFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened))
        ::unlinkat(folderFd, name, 0);
}

} // namespace

std::string NewHiddenCopyName() {
    static std::atomic<std::uint32_t> counter{0};
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random)
        random = (std::uint64_t(::getpid()) << 32) ^ counter.fetch_add(1);
    char name[32];
    std::snprintf(name, sizeof name, ".~cp%016llx.tmp", static_cast<unsigned long long>(random));
    return name;
}

bool IsHiddenCopyName(std::string_view name) {
    if (name.size() != kPrefix.size() + kHexDigits + kSuffix.size() ||
        name.substr(0, kPrefix.size()) != kPrefix ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return false;
    for (char c : name.substr(kPrefix.size(), kHexDigits))
        if (!IsLowerHex(c))
            return false;
    return true;
}

void RemoveLeftoverCopies(int folderFd) noexcept {
    try {
        if (!FirstLook(folderFd))
            return;
        // A folder stream of its own: reading must not move the caller's descriptor.
        const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listFd < 0)
            return;
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listFd), ::closedir);
        if (!dir) {
            ::close(listFd);
            return;
        }
        std::set<std::string> candidates;
        while (const dirent* entry = ::readdir(dir.get()))
            if (IsHiddenCopyName(entry->d_name))
                candidates.insert(entry->d_name);
        for (const std::string& name : candidates)
            RemoveIfLeftOver(folderFd, name.c_str());
    } catch (...) {
        // Only tidiness is lost.
    }
}

} // namespace win32
