// Moves a file's bytes from one descriptor to another by the kernel's fastest way: a
// shared-extent clone, then in-kernel copy, then sendfile, then plain read and write.
// Holes of a sparse source stay holes, as cp keeps them.
#pragma once

#include "win32/linux/FileError.h"

#include <sys/stat.h>

namespace win32 {

// Another program changed the source while it was copied: what was copied is no copy.
class SourceChangedError : public FileError {
public:
    SourceChangedError() : FileError("source changed during the copy", EAGAIN) {}
};

// Copies all of `from`, described by `source`, into the empty file `to`; throws FileError,
// also when the copy came out shorter, and SourceChangedError when the source changed
// meanwhile.
void CopyContent(int from, int to, const struct stat& source);

} // namespace win32
