// Where a pack goes: a folder or an archive file, built under a temporary name beside it
// and moved into place only by Commit, so a failed pack leaves nothing behind.
#pragma once

#include "tools/pack/PackedFile.h"

#include <string>

namespace pack {

class OutputWriter {
public:
    virtual ~OutputWriter() = default;
    // A file made here (the lists), named `name` (UTF-8).
    virtual void AddData(const std::string& name, const std::string& bytes) = 0;
    virtual void AddFile(const PackedFile& file) = 0;
    // Moves the finished output to its name; refuses to replace anything found there.
    virtual void Commit() = 0;
};

} // namespace pack
