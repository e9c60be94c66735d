#include "win32/linux/CopyContent.h"

#include "win32/linux/FaultInjection.h"
#include "win32/linux/FileError.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace win32 {

namespace {

using testing::CopyMethod;

// What one kernel call may move: a large file goes in a call or two, as cp moves it, and
// each call stays within the kernel's own limit (just under 2 GiB).
constexpr std::uint64_t kMaxStep = std::uint64_t{1} << 30;
constexpr std::size_t kBufferSize = std::size_t{256} << 10;
constexpr off_t kBlockUnit = 512; // what st_blocks counts

// The kernel's answers that mean "not this way here" rather than a failed copy.
bool MethodUnavailable(int error) {
    return error == EOPNOTSUPP || error == ENOTTY || error == EXDEV || error == EINVAL ||
           error == ENOSYS || error == EBADF;
}

void CheckInjectedFault(std::uint64_t copied) {
    if (const int error = testing::CopyFaultAfter(copied); error != 0)
        throw FileError("copy", error);
}

bool TryClone(int from, int to) {
    if (::ioctl(to, FICLONE, from) != 0) {
        if (MethodUnavailable(errno))
            return false;
        throw FileError("clone", errno);
    }
    struct stat info {};
    if (::fstat(to, &info) != 0)
        throw FileError("clone", errno);
    CheckInjectedFault(static_cast<std::uint64_t>(info.st_size));
    return true;
}

// Fewer blocks than bytes: there may be holes to keep (cp asks the same).
bool MayHaveHoles(const struct stat& source) {
    return source.st_blocks * kBlockUnit < source.st_size;
}

ssize_t WriteAllAt(int to, const char* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(to, data + done, size - done, offset + off_t(done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<std::size_t>(written);
    }
    return static_cast<ssize_t>(done);
}

// Copies ranges of the source to the same offsets of the destination, falling back to the
// next method while the kernel refuses one before anything was moved.
class RangeCopier {
public:
    RangeCopier(int from, int to, CopyMethod method) : from_(from), to_(to), method_(method) {}

    // Copies [start, end) or up to an earlier end of the file; returns the offset reached.
    off_t Copy(off_t start, off_t end) {
        off_t offset = start;
        while (offset < end) {
            const auto length = static_cast<std::size_t>(
                std::min<std::uint64_t>(static_cast<std::uint64_t>(end - offset), StepLimit()));
            const ssize_t moved = Step(offset, length);
            if (moved == 0) {
                // A fast call may report the end early on some file systems; plain reads
                // then say whether the source really ends here.
                if (method_ == CopyMethod::ReadWrite)
                    break;
                method_ = CopyMethod::ReadWrite;
                continue;
            }
            if (moved < 0) {
                if (errno == EINTR)
                    continue;
                if (copied_ == 0 && method_ != CopyMethod::ReadWrite && MethodUnavailable(errno)) {
                    method_ = static_cast<CopyMethod>(static_cast<int>(method_) + 1);
                    continue;
                }
                throw FileError(MethodName(), errno);
            }
            offset += moved;
            copied_ += static_cast<std::uint64_t>(moved);
            CheckInjectedFault(copied_);
        }
        return offset;
    }

private:
    std::uint64_t StepLimit() const {
        const std::uint64_t cap = testing::CopyStepLimit();
        const std::uint64_t own = method_ == CopyMethod::ReadWrite ? kBufferSize : kMaxStep;
        return cap != 0 ? std::min(cap, own) : own;
    }

    // Bytes moved at `offset`, 0 at the end of the file, -1 with errno on failure.
    ssize_t Step(off_t offset, std::size_t length) {
        off_t in = offset;
        switch (method_) {
        case CopyMethod::Clone:
        case CopyMethod::CopyFileRange: {
            off_t out = offset;
            return ::copy_file_range(from_, &in, to_, &out, length, 0);
        }
        case CopyMethod::SendFile: {
            if (offset != position_ && ::lseek(to_, offset, SEEK_SET) < 0)
                return -1;
            position_ = offset;
            const ssize_t moved = ::sendfile(to_, from_, &in, length);
            if (moved > 0)
                position_ += moved;
            return moved;
        }
        case CopyMethod::ReadWrite: {
            if (buffer_.empty())
                buffer_.resize(kBufferSize);
            const ssize_t got = ::pread(from_, buffer_.data(), length, offset);
            if (got <= 0)
                return got;
            return WriteAllAt(to_, buffer_.data(), static_cast<std::size_t>(got), offset);
        }
        }
        return -1;
    }

    const char* MethodName() const {
        switch (method_) {
        case CopyMethod::Clone:
        case CopyMethod::CopyFileRange:
            return "copy_file_range";
        case CopyMethod::SendFile:
            return "sendfile";
        case CopyMethod::ReadWrite:
            return "read/write";
        }
        return "copy";
    }

    int from_;
    int to_;
    CopyMethod method_;
    std::uint64_t copied_ = 0;
    off_t position_ = 0; // where sendfile writes next
    std::vector<char> buffer_;
};

// Copies only the parts of the source's first `size` bytes that hold data; the rest stays
// a hole.
void CopyDataParts(RangeCopier& copier, int from, int to, off_t size) {
    off_t reached = 0;
    for (off_t at = 0; at < size;) {
        const off_t data = ::lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break; // no data after `at`
        // A file system that cannot say where its data lies gets the rest copied whole.
        if (data < 0) {
            reached = copier.Copy(at, size);
            break;
        }
        off_t hole = ::lseek(from, data, SEEK_HOLE);
        if (hole < 0 || hole > size)
            hole = size;
        reached = copier.Copy(data, hole);
        if (reached < hole)
            return; // the file got shorter meanwhile: the checks after the copy fail it
        at = hole;
    }
    // A hole at the end is kept by the size alone.
    if (reached < size && ::ftruncate(to, size) != 0)
        throw FileError("set size", errno);
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A copy is whole or it fails: the source must be as it was when the copy began (another
// program writing meanwhile leaves no telling what was copied), and the copy as long.
void CheckWhole(int from, int to, const struct stat& source) {
    struct stat now {};
    if (::fstat(from, &now) != 0)
        throw FileError("inspect source", errno);
    if (now.st_size != source.st_size || !SameTime(now.st_mtim, source.st_mtim) ||
        !SameTime(now.st_ctim, source.st_ctim))
        throw SourceChangedError();
    struct stat copied {};
    if (::fstat(to, &copied) != 0)
        throw FileError("inspect copy", errno);
    if (copied.st_size != source.st_size)
        throw FileError("copy ended early", EIO);
}

} // namespace

void CopyContent(int from, int to, const struct stat& source) {
    const CopyMethod first = testing::FirstCopyMethod();
    if (first > CopyMethod::Clone || !TryClone(from, to)) {
        RangeCopier copier(from, to, std::max(first, CopyMethod::CopyFileRange));
        if (MayHaveHoles(source))
            CopyDataParts(copier, from, to, source.st_size);
        else
            copier.Copy(0, source.st_size);
    }
    CheckWhole(from, to, source);
}

} // namespace win32
