/*
 * Opens files for reading only when they are still the files the scan recorded. SourceOpener keeps
 * the staging root open and walks each relative path one name at a time with openat and
 * O_NOFOLLOW. It caches the folder descriptors of the previous path, so files in the same folder
 * reuse them. Every opened file is fstat'ed and compared with its expected device, inode, type and
 * size. A difference throws an Exception saying the file changed; other failures throw FileError
 * with errno.
 */
#include "tools/pack/SourceOpener.h"

#include "vcl/Exception.h"
#include "win32/linux/FileError.h"

#include <fcntl.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace pack {

namespace {

// Without O_NONBLOCK, opening a pipe put in a file's place would wait for a writer forever.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr int kFileFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

[[noreturn]] void Changed(const std::string& shown) {
    throw Exception(shown + " changed after it was looked at (replaced, moved or resized); "
                            "packing it could take something that was never staged");
}

void Check(const OpenedFile& file, const FileIdentity& expected, const std::string& shown) {
    if (!S_ISREG(file.Info.st_mode) || file.Info.st_dev != expected.Device ||
        file.Info.st_ino != expected.Inode ||
        static_cast<std::uintmax_t>(file.Info.st_size) != expected.Size)
        Changed(shown);
}

OpenedFile OpenAt(int folder, const char* name, int flags, const FileIdentity& expected,
                  const std::string& shown) {
    OpenedFile file;
    file.Fd = win32::UniqueFd(::openat(folder, name, flags));
    if (!file.Fd.Valid()) {
        // A link or a folder now stands where the scan saw a file.
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == ENOENT)
            Changed(shown);
        throw win32::FileError("cannot read " + shown, errno);
    }
    if (::fstat(file.Fd.Get(), &file.Info) != 0)
        throw win32::FileError("cannot read " + shown, errno);
    // The check uses fstat on the open descriptor, so what is compared is exactly what will be
    // read.
    Check(file, expected, shown);
    return file;
}

} // namespace

// Fails unless the reopened root still has the device and inode the scan recorded, so every later
// Open starts from the folder that was scanned.
SourceOpener::SourceOpener(const fs::path& root, dev_t device, ino_t inode)
    : root_(::open(root.c_str(), kFolderFlags)) {
    struct stat info {};
    if (!root_.Valid() || ::fstat(root_.Get(), &info) != 0)
        throw win32::FileError("cannot read " + root.string(), errno);
    if (info.st_dev != device || info.st_ino != inode)
        Changed(root.string());
}

OpenedFile SourceOpener::Open(std::string_view below, const FileIdentity& expected,
                              const std::string& shown) {
    // Each slash ends a folder name: for "a/b/c" the loop visits "a" at depth 0 and "b" at depth
    // 1, leaving start at "c".
    std::size_t depth = 0;
    std::size_t start = 0;
    for (std::size_t slash = below.find('/'); slash != std::string_view::npos;
         start = slash + 1, slash = below.find('/', start), ++depth) {
        const std::string_view name = below.substr(start, slash - start);
        // A cached folder at this depth with the same name is reused; at the first difference, it
        // and every deeper one are dropped, since they hang from it.
        if (depth < folders_.size() && folders_[depth].first == name)
            continue;
        folders_.resize(depth);
        // Each folder is opened relative to the one above it, so no path is ever resolved through
        // a link.
        const int parent = depth == 0 ? root_.Get() : folders_[depth - 1].second.Get();
        std::string owned(name);
        win32::UniqueFd folder(::openat(parent, owned.c_str(), kFolderFlags));
        if (!folder.Valid()) {
            if (errno == ELOOP || errno == ENOTDIR || errno == ENOENT)
                Changed(shown);
            throw win32::FileError("cannot read " + shown, errno);
        }
        folders_.emplace_back(std::move(owned), std::move(folder));
    }
    // Trims the cache to this file's own folders, so the next path is compared against this chain
    // only.
    folders_.resize(depth);
    const int folder = depth == 0 ? root_.Get() : folders_[depth - 1].second.Get();
    return OpenAt(folder, std::string(below.substr(start)).c_str(), kFileFlags, expected, shown);
}

OpenedFile OpenChecked(const fs::path& path, const FileIdentity& expected) {
    // Drops O_NOFOLLOW so links are followed, and a relative path resolves against the current
    // directory.
    return OpenAt(AT_FDCWD, path.c_str(), kFileFlags & ~O_NOFOLLOW, expected, path.string());
}

} // namespace pack
