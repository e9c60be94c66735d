#include "tools/pack/FolderWriter.h"

#include "tools/pack/TemporarySibling.h"
#include "vcl/Exception.h"
#include "win32/linux/CopyContent.h"
#include "win32/linux/FileError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace pack {

namespace {

constexpr mode_t kListMode = 0666;
constexpr mode_t kFolderMode = 0777;
constexpr mode_t kAllBits = 07777;

void SetTime(int fd, const std::string& name, const timespec& modified) {
    const timespec times[2] = {modified, modified};
    if (::futimens(fd, times) != 0)
        throw win32::FileError("cannot set the time of " + name, errno);
}

} // namespace

FolderWriter::FolderWriter(const fs::path& final, Progress& progress)
    : final_(final), progress_(progress), umask_(kAllBits & ~UnderUmask(kAllBits)) {
    std::string name = SiblingTemplate(final);
    {
        SignalHold hold;
        if (::mkdtemp(name.data()) == nullptr)
            throw win32::FileError("cannot create a folder beside " + final.string(), errno);
        temporary_ = name;
        cleanup_.Watch(name, InterruptCleanup::Kind::Folder);
    }
    folder_ = win32::UniqueFd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.Valid())
        throw win32::FileError("cannot open " + name, errno);
}

FolderWriter::~FolderWriter() {
    if (!committed_) {
        std::error_code ec;
        fs::remove_all(temporary_, ec);
    }
    cleanup_.Forget();
}

// The file made with its final mode at once where the umask lets it, saving a call per file;
// the temporary folder is private until it is moved into place.
win32::UniqueFd FolderWriter::Create(const std::string& name, mode_t mode) const {
    win32::UniqueFd fd(
        ::openat(folder_.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!fd.Valid())
        throw win32::FileError("cannot create " + (temporary_ / name).string(), errno);
    if ((mode & umask_) != 0 && ::fchmod(fd.Get(), mode) != 0)
        throw win32::FileError("cannot set the mode of " + (temporary_ / name).string(), errno);
    return fd;
}

void FolderWriter::AddData(const std::string& name, const std::string& bytes) {
    win32::UniqueFd fd = Create(name, UnderUmask(kListMode));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw win32::FileError("cannot write " + (temporary_ / name).string(), errno);
        done += static_cast<std::size_t>(written);
    }
    progress_.AddBytes(bytes.size());
    progress_.FileDone();
}

void FolderWriter::AddFile(const PackedFile& file, const OpenedFile& source,
                           const std::string& shown) {
    win32::UniqueFd to = Create(file.Name, file.Mode);
    try {
        win32::CopyContent(source.Fd.Get(), to.Get(), source.Info);
    } catch (const win32::SourceChangedError&) {
        throw Exception(shown + " changed while it was packed");
    }
    // As the archives do: what was copied must be the size seen. The copy runs to the end
    // of the source, so a file that grew before it ended shows here too.
    struct stat copied {};
    if (::fstat(to.Get(), &copied) != 0)
        throw win32::FileError("cannot read " + (temporary_ / file.Name).string(), errno);
    if (static_cast<std::uintmax_t>(copied.st_size) != file.Size)
        throw Exception(shown + " changed while it was packed");
    SetTime(to.Get(), file.Name, file.Modified);
    progress_.AddBytes(file.Size);
    progress_.FileDone();
}

void FolderWriter::Commit() {
    if (::fchmod(folder_.Get(), UnderUmask(kFolderMode)) != 0)
        throw win32::FileError("cannot set the mode of " + temporary_.string(), errno);
    // One flush of the file system for all files: a sync per file costs far more.
    if (::syncfs(folder_.Get()) != 0)
        throw win32::FileError("cannot flush " + temporary_.string(), errno);
    SignalHold hold;
    MoveIntoPlace(temporary_, final_);
    cleanup_.Forget();
    committed_ = true;
}

} // namespace pack
