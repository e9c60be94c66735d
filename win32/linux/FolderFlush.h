// Durability up to the drive's root: a file's name survives a power loss only when every
// folder on its path is on the disk too, including folders an earlier, cut-off run made.
#pragma once

#include <filesystem>

namespace win32 {

// Flushes `folder` and each folder above it up to and including `drive`, each at most once
// in this process. Throws FileError when a flush fails.
void FlushFoldersUpTo(const std::filesystem::path& folder, const std::filesystem::path& drive);

} // namespace win32
