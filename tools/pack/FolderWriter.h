// Packs into a plain folder: the lists and every file side by side, ready to run Setup in.
#pragma once

#include "tools/pack/OutputWriter.h"
#include "tools/pack/Progress.h"

#include <filesystem>

namespace pack {

class FolderWriter : public OutputWriter {
public:
    FolderWriter(const std::filesystem::path& final, Progress& progress);
    ~FolderWriter() override;
    FolderWriter(const FolderWriter&) = delete;
    FolderWriter& operator=(const FolderWriter&) = delete;

    void AddData(const std::string& name, const std::string& bytes) override;
    void AddFile(const PackedFile& file) override;
    void Commit() override;

private:
    std::filesystem::path final_, temporary_;
    Progress& progress_;
    bool committed_ = false;
};

} // namespace pack
