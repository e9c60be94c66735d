// Windows' sharing rules as far as Linux can tell them: whether another program has a file
// open or locked, where Windows would refuse to share it.
#pragma once

namespace win32 {

enum class LockUse {
    Any,     // a read or a write lock of another owner
    Writing, // only a write (exclusive) lock of another owner
};

// A flock, POSIX record or open-file-description lock of another owner on the file open
// as `fd`. Probing with flock may leave the caller holding a lock on `fd`.
bool LockedByAnother(int fd, LockUse use);

// Whether the file open as `fd` (read-only, and the caller's only descriptor of it) is
// open anywhere else: the kernel refuses a write lease then. Where leases cannot be taken
// at all (not the owner, leases off, some network and user-space file systems) it cannot
// tell and answers false, leaving the lock checks to decide.
bool OpenElsewhere(int fd);

} // namespace win32
