// The temporary name an output is built under (hidden, beside the final one), and the
// durable move that gives it its final name without ever replacing what is there.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace pack {

// A mkstemp/mkdtemp template beside `final`.
std::string SiblingTemplate(const std::filesystem::path& final);

// Renames `temporary` to `final`, failing if `final` exists, and flushes the folder.
void MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& final);

// The permission bits a new file or folder gets from `full` under the process's umask.
mode_t UnderUmask(mode_t full);

} // namespace pack
