/*
 * Builds a tar archive (pax, gzip-compressed) or a zip archive in a temporary file beside the
 * final path, with every entry under one top folder. The constructor opens the temporary file,
 * starts the format and writes the top folder's entry. Header and Data are used by AddData, which
 * writes in-memory list bytes, and by AddFile, which streams an opened file. Both report bytes and
 * finished files to Progress. Commit closes the archive, syncs the file and moves it onto the
 * final path. Without a Commit, the destructor deletes the temporary file.
 */
#include "tools/pack/ArchiveWriter.h"

#include "tools/pack/TemporarySibling.h"
#include "win32/Exception.h"
#include "win32/linux/FileError.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace pack {

namespace {

constexpr mode_t kListMode = 0644;
constexpr mode_t kFolderMode = 0755;
constexpr mode_t kArchiveMode = 0666;
// 64 KiB, that is 65536 bytes, read from a source file per call.
constexpr std::size_t kChunkSize = std::size_t{1} << 16;
constexpr const char* kGzipProgram = "gzip";

struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

} // namespace

void ArchiveWriter::ArchiveFree::operator()(archive* a) const {
    archive_write_free(a);
}

ArchiveWriter::ArchiveWriter(const fs::path& final, ArchiveFormat format,
                             const std::string& topFolder, Progress& progress)
    : final_(final), top_(topFolder), progress_(progress), archive_(archive_write_new()) {
    ::clock_gettime(CLOCK_REALTIME, &now_);
    std::string name = SiblingTemplate(final);
    {
        SignalHold hold;
        // mkostemp fills in the template inside name, so name holds the real path afterwards.
        // O_CLOEXEC keeps the descriptor out of programs started later, such as the gzip process.
        fd_ = win32::UniqueFd(::mkostemp(name.data(), O_CLOEXEC));
        if (!fd_.Valid())
            throw win32::FileError("cannot create a file beside " + final.string(), errno);
        temporary_ = name;
        // Creation and registration with cleanup_ both happen under the same hold.
        cleanup_.Watch(name, InterruptCleanup::Kind::File);
    }
    // A gzip process of its own compresses while this one reads, as under tar czf; where
    // none can be started, the library's own compressor does it in turn.
    if (!Start(format, Compressor::Process)) {
        // A failed Start may leave the archive object unusable, so the library attempt begins with
        // a new one.
        archive_.reset(archive_write_new());
        if (!Start(format, Compressor::Library))
            Fail("cannot start the archive");
    }
    // An empty name gives the path top_ + "/", the entry for the top folder itself.
    Header("", true, 0, kFolderMode, now_);
}

ArchiveWriter::~ArchiveWriter() {
    // The archive is freed first, so it is finished with the file before the unlink.
    archive_.reset();
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
    cleanup_.Forget();
}

bool ArchiveWriter::Start(ArchiveFormat format, Compressor compressor) {
    archive* a = archive_.get();
    if (a == nullptr)
        return false;
    // pax writes UTF-8 names in its extended headers; zip marks them UTF-8 by its flag.
    if (format == ArchiveFormat::Zip)
        return archive_write_set_format_zip(a) == ARCHIVE_OK &&
               archive_write_set_options(a, "zip:hdrcharset=UTF-8") == ARCHIVE_OK &&
               archive_write_open_fd(a, fd_.Get()) == ARCHIVE_OK;
    // The compressor choice only matters for tar, since zip compresses its own entries.
    return archive_write_set_format_pax_restricted(a) == ARCHIVE_OK &&
           (compressor == Compressor::Process ? archive_write_add_filter_program(a, kGzipProgram)
                                              : archive_write_add_filter_gzip(a)) == ARCHIVE_OK &&
           archive_write_open_fd(a, fd_.Get()) == ARCHIVE_OK;
}

void ArchiveWriter::Fail(const std::string& what) {
    // archive_error_string can return null, and then no detail is appended.
    const char* detail = archive_ ? archive_error_string(archive_.get()) : nullptr;
    throw Exception(what + " " + final_.string() + (detail ? std::string(": ") + detail : ""));
}

void ArchiveWriter::Header(const std::string& name, bool folder, std::uintmax_t size, mode_t mode,
                           const timespec& modified) {
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    // For example, top "setup" and name "bin/prog.exe" give "setup/bin/prog.exe".
    const std::string path = top_ + "/" + name;
    archive_entry_set_pathname_utf8(entry.get(), path.c_str());
    archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), mode);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    archive_entry_set_mtime(entry.get(), modified.tv_sec, modified.tv_nsec);
    if (archive_write_header(archive_.get(), entry.get()) != ARCHIVE_OK)
        Fail("cannot add " + name + " to");
}

void ArchiveWriter::Data(const char* bytes, std::size_t size) {
    const la_ssize_t written = archive_write_data(archive_.get(), bytes, size);
    // A short write counts as a failure, just like an error.
    if (written < 0 || static_cast<std::size_t>(written) != size)
        Fail("cannot write");
    progress_.AddBytes(size);
}

void ArchiveWriter::AddData(const std::string& name, const std::string& bytes) {
    Header(name, false, bytes.size(), kListMode, now_);
    Data(bytes.data(), bytes.size());
    progress_.FileDone();
}

void ArchiveWriter::AddFile(const PackedFile& file, const OpenedFile& source,
                            const std::string& shown) {
    Header(file.Name, false, file.Size, file.Mode, file.Modified);
    // The header promised Size bytes: a file that changed since it was looked at fails.
    buffer_.resize(kChunkSize);
    std::uintmax_t left = file.Size;
    while (left > 0) {
        const ssize_t got = ::read(source.Fd.Get(), buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw win32::FileError("cannot read " + shown, errno);
        // If nothing is read before Size bytes, the file shrank. A read beyond what is left means
        // it grew: with Size 100 and the file now 150 bytes, the first read returns 150, which is
        // more than 100.
        if (got == 0 || static_cast<std::uintmax_t>(got) > left)
            throw Exception(shown + " changed while it was packed");
        Data(buffer_.data(), static_cast<std::size_t>(got));
        left -= static_cast<std::uintmax_t>(got);
    }
    char probe = 0;
    // After exactly Size bytes, a one-byte read must return 0 (end of file); anything else means
    // the file is longer.
    if (::read(source.Fd.Get(), &probe, 1) != 0)
        throw Exception(shown + " changed while it was packed");
    progress_.FileDone();
}

void ArchiveWriter::Commit() {
    if (archive_write_close(archive_.get()) != ARCHIVE_OK)
        Fail("cannot finish");
    // Freed before fchmod and fsync, so everything the archive wrote is already in the file.
    archive_.reset();
    // mkostemp creates the file with mode 0600; it gets 0666 under the umask instead. fsync comes
    // before the move, so the final name never shows unwritten data.
    if (::fchmod(fd_.Get(), UnderUmask(kArchiveMode)) != 0 || ::fsync(fd_.Get()) != 0)
        throw win32::FileError("cannot write " + temporary_.string(), errno);
    SignalHold hold;
    MoveIntoPlace(temporary_, final_);
    cleanup_.Forget();
    // Set only after the move succeeds, so a failure anywhere before it leaves the destructor to
    // remove the temporary file.
    committed_ = true;
}

} // namespace pack
