// Packs into a .zip or .tar.gz through libarchive: one top folder named after the archive,
// holding the lists and every file side by side, names in UTF-8 (as Setup finds them on
// Linux; zip entries carry the UTF-8 flag), modes kept so Setup stays executable.
#pragma once

#include "tools/pack/InterruptCleanup.h"
#include "tools/pack/OutputWriter.h"
#include "tools/pack/Progress.h"
#include "tools/pack/Utf8Locale.h"
#include "win32/linux/UniqueFd.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

struct archive;

namespace pack {

enum class ArchiveFormat { Zip, TarGz };

class ArchiveWriter : public OutputWriter {
public:
    ArchiveWriter(const std::filesystem::path& final, ArchiveFormat format,
                  const std::string& topFolder, Progress& progress);
    ~ArchiveWriter() override;
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void AddData(const std::string& name, const std::string& bytes) override;
    void AddFile(const PackedFile& file, const OpenedFile& source,
                 const std::string& shown) override;
    void Commit() override;

private:
    struct ArchiveFree {
        void operator()(archive* a) const;
    };

    enum class Compressor { Process, Library };
    // Sets the format up and opens the archive on the temporary file; false if it cannot.
    bool Start(ArchiveFormat format, Compressor compressor);
    void Header(const std::string& name, bool folder, std::uintmax_t size, mode_t mode,
                const timespec& modified);
    void Data(const char* bytes, std::size_t size);
    [[noreturn]] void Fail(const std::string& what);

    Utf8Locale locale_; // libarchive converts names through the locale; ours are UTF-8
    std::filesystem::path final_, temporary_;
    std::string top_;
    Progress& progress_;
    InterruptCleanup cleanup_;
    win32::UniqueFd fd_;
    std::unique_ptr<archive, ArchiveFree> archive_;
    std::vector<char> buffer_;
    timespec now_{};
    bool committed_ = false;
};

} // namespace pack
