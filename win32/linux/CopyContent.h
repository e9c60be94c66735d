// Moves a file's bytes from one descriptor to another by the kernel's fastest way: a
// shared-extent clone, then in-kernel copy, then sendfile, then plain read and write.
// Holes of a sparse source stay holes, as cp keeps them.
#pragma once

#include <sys/stat.h>

namespace win32 {

// Copies all of `from`, described by `source`, into the empty file `to`; throws FileError,
// also when the copy came out shorter or the source changed meanwhile.
void CopyContent(int from, int to, const struct stat& source);

} // namespace win32
