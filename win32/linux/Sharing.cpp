#include "win32/linux/Sharing.h"

#include "win32/linux/FaultInjection.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace win32 {

namespace {

bool FlockedByAnother(int fd, LockUse use) {
    const int request = (use == LockUse::Any ? LOCK_EX : LOCK_SH) | LOCK_NB;
    return ::flock(fd, request) != 0 && errno == EWOULDBLOCK;
}

// Asks for the first lock that would conflict with `type` over the whole file; an
// open-file-description probe sees every other owner, even this process's own record locks.
bool RecordLockedByAnother(int fd, short type) {
    for (const int command : {F_OFD_GETLK, F_GETLK}) {
        struct flock probe {};
        probe.l_type = type;
        probe.l_whence = SEEK_SET;
        if (::fcntl(fd, command, &probe) == 0)
            return probe.l_type != F_UNLCK;
    }
    return false;
}

} // namespace

bool LockedByAnother(int fd, LockUse use) {
    if (FlockedByAnother(fd, use))
        return true;
    // A write probe conflicts with every lock, a read probe only with write locks.
    return RecordLockedByAnother(fd, use == LockUse::Any ? F_WRLCK : F_RDLCK);
}

bool OpenElsewhere(int fd) {
    if (!testing::LeasesAvailable())
        return false;
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
        // Released at once: a lease held would make other programs' opens wait for us.
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    return errno == EAGAIN;
}

} // namespace win32
