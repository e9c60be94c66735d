// Where a pack goes: a folder or an archive file, built under a temporary name beside it
// and moved into place only by Commit, so a failed pack leaves nothing behind.
#pragma once

#include "tools/pack/PackedFile.h"
#include "tools/pack/SourceOpener.h"

#include <string>

namespace pack {

class OutputWriter {
public:
    virtual ~OutputWriter() = default;
    // A file made here (the lists), named `name` (UTF-8).
    virtual void AddData(const std::string& name, const std::string& bytes) = 0;
    // `file`'s bytes from `source`, which must hold exactly file.Size of them to the end;
    // `shown` names the source in a failure.
    virtual void AddFile(const PackedFile& file, const OpenedFile& source,
                         const std::string& shown) = 0;
    // Moves the finished output to its name; refuses to replace anything found there.
    virtual void Commit() = 0;
};

} // namespace pack
