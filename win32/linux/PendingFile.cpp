#include "win32/linux/PendingFile.h"

#include "win32/linux/FaultInjection.h"
#include "win32/linux/FileError.h"
#include "win32/linux/HiddenCopies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace win32 {

namespace {

constexpr mode_t kPrivateMode = 0600;
constexpr int kNameAttempts = 100;

bool KernelLacksTmpFile(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

} // namespace

PendingFile::PendingFile(int folderFd, std::string finalName)
    : folderFd_(folderFd), finalName_(std::move(finalName)) {
    RemoveLeftoverCopies(folderFd_);
    // An anonymous file never shows a half-written copy, even after a crash.
    if (testing::PreferredTempFileKind() == testing::TempFileKind::Anonymous) {
        fd_ = UniqueFd(::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kPrivateMode));
        if (fd_.Valid()) {
            anonymous_ = true;
            // Locked before it ever has a name, so no one takes it for a leftover. Where
            // the file system has no locks, the copy goes on untidied.
            ::flock(fd_.Get(), LOCK_EX | LOCK_NB);
            return;
        }
        if (!KernelLacksTmpFile(errno))
            throw FileError("create temporary file", errno);
    }
    CreateNamed();
}

PendingFile::~PendingFile() {
    if (!tempName_.empty())
        ::unlinkat(folderFd_, tempName_.c_str(), 0);
}

void PendingFile::CreateNamed() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = NewHiddenCopyName();
        UniqueFd fd(::openat(folderFd_, name.c_str(),
                             O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, kPrivateMode));
        if (!fd.Valid()) {
            if (errno != EEXIST)
                throw FileError("create temporary file", errno);
            continue;
        }
        // Another program clearing leftovers may have taken the new file for one between
        // its creation and the lock; then the name is no longer this file's.
        struct stat opened {};
        struct stat named {};
        const bool locked = ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (locked && ::fstat(fd.Get(), &opened) == 0 &&
            ::fstatat(folderFd_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            fd_ = std::move(fd);
            tempName_ = std::move(name);
            return;
        }
    }
    throw FileError("create temporary file", EEXIST);
}

// Gives the anonymous file `name`; false when that name is taken.
bool PendingFile::LinkAnonymous(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.Get());
    int result = ::linkat(AT_FDCWD, self.c_str(), folderFd_, name.c_str(), AT_SYMLINK_FOLLOW);
    if (result != 0 && errno == ENOENT) // no /proc: needs the capability instead
        result = ::linkat(fd_.Get(), "", folderFd_, name.c_str(), AT_EMPTY_PATH);
    if (result == 0)
        return true;
    if (errno != EEXIST)
        throw FileError("name temporary file", errno);
    return false;
}

void PendingFile::NameAnonymous() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = NewHiddenCopyName();
        if (LinkAnonymous(name)) {
            tempName_ = std::move(name);
            return;
        }
    }
    throw FileError("name temporary file", EEXIST);
}

void PendingFile::Commit() {
    if (::fsync(fd_.Get()) != 0)
        throw FileError("flush copy", errno);
    // A new destination is the anonymous file's first and only name; an existing one is
    // replaced by a rename from a hidden name.
    if (anonymous_ && LinkAnonymous(finalName_)) {
        if (!FlushFolder()) {
            const int error = errno;
            // Not durable, so the source stays: the copy must not stay as well.
            ::unlinkat(folderFd_, finalName_.c_str(), 0);
            throw FileError("flush folder", error);
        }
        return;
    }
    if (anonymous_)
        NameAnonymous();
    // The old version keeps a hidden name until the new one is durable, so that a failed
    // flush can put it back; where no second name can be made, it cannot.
    std::string old = NewHiddenCopyName();
    if (::linkat(folderFd_, finalName_.c_str(), folderFd_, old.c_str(), 0) != 0)
        old.clear();
    if (::renameat(folderFd_, tempName_.c_str(), folderFd_, finalName_.c_str()) != 0) {
        const int error = errno;
        if (!old.empty())
            ::unlinkat(folderFd_, old.c_str(), 0);
        throw FileError("replace " + finalName_, error);
    }
    tempName_.clear();
    const bool flushed = FlushFolder();
    const int error = errno;
    if (!old.empty()) {
        if (!flushed)
            ::renameat(folderFd_, old.c_str(), folderFd_, finalName_.c_str());
        else
            ::unlinkat(folderFd_, old.c_str(), 0);
    }
    if (!flushed)
        throw FileError("flush folder", error);
}

// A file system that cannot flush folders reports EINVAL; a name is as durable as it gets
// there.
bool PendingFile::FlushFolder() const {
    return ::fsync(folderFd_) == 0 || errno == EINVAL;
}

} // namespace win32
