// Packs into a plain folder: the lists and every file side by side, ready to run Setup in.
#pragma once

#include "tools/pack/InterruptCleanup.h"
#include "tools/pack/OutputWriter.h"
#include "tools/pack/Progress.h"
#include "win32/linux/UniqueFd.h"

#include <filesystem>

namespace pack {

class FolderWriter : public OutputWriter {
public:
    FolderWriter(const std::filesystem::path& final, Progress& progress);
    ~FolderWriter() override;
    FolderWriter(const FolderWriter&) = delete;
    FolderWriter& operator=(const FolderWriter&) = delete;

    void AddData(const std::string& name, const std::string& bytes) override;
    void AddFile(const PackedFile& file, const OpenedFile& source,
                 const std::string& shown) override;
    void Commit() override;

private:
    win32::UniqueFd Create(const std::string& name, mode_t mode) const;

    std::filesystem::path final_, temporary_;
    Progress& progress_;
    InterruptCleanup cleanup_;
    win32::UniqueFd folder_; // the temporary folder, where every file is made
    mode_t umask_;
    bool committed_ = false;
};

} // namespace pack
