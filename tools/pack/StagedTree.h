// What a staging folder holds: every folder and file below it in install order (each
// folder's entries sorted by name ignoring case, a folder before what it contains), and
// what cannot be packed at all (links out of it, broken links, loops, devices, unreadable).
#pragma once

#include "tools/pack/Refusal.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

struct StagedEntry {
    std::vector<std::string> Names; // components below the staging folder, as on disk
    bool Folder = false;
    std::filesystem::path Source; // where the content is read (links followed)
    std::uintmax_t Size = 0;
    mode_t Mode = 0;     // permission bits
    timespec Modified{}; // modification time

    std::string Shown() const;
};

// "a/b/c": how messages name a staged path.
std::string ShownPath(const std::vector<std::string>& names);

struct StagedTree {
    std::vector<StagedEntry> Entries;
    std::vector<Refusal> Refusals;
};

// Whether `inner` is `outer` or lies below it (both canonical).
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer);

// Reads the tree below `staging` (an existing folder); changes nothing.
StagedTree ScanStaging(const std::filesystem::path& staging);

} // namespace pack
