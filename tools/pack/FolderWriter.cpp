#include "tools/pack/FolderWriter.h"

#include "tools/pack/TemporarySibling.h"
#include "win32/linux/CopyContent.h"
#include "win32/linux/FileError.h"
#include "win32/linux/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace pack {

namespace {

constexpr mode_t kListMode = 0666;
constexpr mode_t kFolderMode = 0777;
constexpr mode_t kPrivateMode = 0600;

win32::UniqueFd Create(const fs::path& path) {
    win32::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode));
    if (!fd.Valid())
        throw win32::FileError("cannot create " + path.string(), errno);
    return fd;
}

void SetModeAndTime(int fd, const fs::path& path, mode_t mode, const timespec* modified) {
    if (::fchmod(fd, mode) != 0)
        throw win32::FileError("cannot set the mode of " + path.string(), errno);
    if (modified != nullptr) {
        const timespec times[2] = {*modified, *modified};
        if (::futimens(fd, times) != 0)
            throw win32::FileError("cannot set the time of " + path.string(), errno);
    }
}

} // namespace

FolderWriter::FolderWriter(const fs::path& final, Progress& progress)
    : final_(final), progress_(progress) {
    std::string name = SiblingTemplate(final);
    if (::mkdtemp(name.data()) == nullptr)
        throw win32::FileError("cannot create a folder beside " + final.string(), errno);
    temporary_ = name;
}

FolderWriter::~FolderWriter() {
    if (!committed_) {
        std::error_code ec;
        fs::remove_all(temporary_, ec);
    }
}

void FolderWriter::AddData(const std::string& name, const std::string& bytes) {
    const fs::path path = temporary_ / name;
    win32::UniqueFd fd = Create(path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw win32::FileError("cannot write " + path.string(), errno);
        done += static_cast<std::size_t>(written);
    }
    SetModeAndTime(fd.Get(), path, UnderUmask(kListMode), nullptr);
    progress_.AddBytes(bytes.size());
    progress_.FileDone();
}

void FolderWriter::AddFile(const PackedFile& file) {
    win32::UniqueFd from(::open(file.Source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!from.Valid())
        throw win32::FileError("cannot read " + file.Source.string(), errno);
    const fs::path path = temporary_ / file.Name;
    struct stat source {};
    if (::fstat(from.Get(), &source) != 0)
        throw win32::FileError("cannot read " + file.Source.string(), errno);
    win32::UniqueFd to = Create(path);
    win32::CopyContent(from.Get(), to.Get(), source);
    SetModeAndTime(to.Get(), path, file.Mode, &file.Modified);
    progress_.AddBytes(file.Size);
    progress_.FileDone();
}

void FolderWriter::Commit() {
    if (::chmod(temporary_.c_str(), UnderUmask(kFolderMode)) != 0)
        throw win32::FileError("cannot set the mode of " + temporary_.string(), errno);
    // One flush of the file system for all files: a sync per file costs far more.
    win32::UniqueFd folder(::open(temporary_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid() || ::syncfs(folder.Get()) != 0)
        throw win32::FileError("cannot flush " + temporary_.string(), errno);
    MoveIntoPlace(temporary_, final_);
    committed_ = true;
}

} // namespace pack
