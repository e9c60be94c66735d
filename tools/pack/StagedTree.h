// What a staging folder holds: every folder and file below it in install order (each
// folder's entries sorted by name ignoring case, a folder before what it contains), and
// what cannot be packed at all (links out of it or to folders, loops, devices, unreadable).
// Compact, one entry naming its folder by index, so that trees of many files stay small.
#pragma once

#include "tools/pack/PackedFile.h"
#include "tools/pack/Refusal.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace pack {

struct StagedEntry {
    static constexpr std::uint32_t kTop = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t Parent = kTop; // index of the folder entry holding it; kTop: the staging folder
    std::string Name;            // as on disk
    bool Folder = false;
    std::string Target;    // a link's file below the staging folder ("a/b"), else empty
    FileIdentity Identity; // of what is packed: the file a link leads to
    mode_t Mode = 0;       // permission bits
    timespec Modified{};   // modification time
};

// "a/b/c": how messages name a staged path.
std::string ShownPath(const std::vector<std::string>& names);

struct StagedTree {
    std::filesystem::path Root; // the staging folder, canonical
    dev_t RootDevice = 0;
    ino_t RootInode = 0;
    std::vector<StagedEntry> Entries;
    std::vector<Refusal> Refusals;

    // Its names from the staging folder down, as on disk.
    std::vector<std::string> Names(std::uint32_t index) const;
    std::string Shown(std::uint32_t index) const;
    // Where the bytes of a file entry lie below the staging folder, "/" between names.
    std::string Source(std::uint32_t index) const;
};

// Whether `inner` is `outer` or lies below it (both canonical).
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer);

// Reads the tree below `staging` (an existing folder); changes nothing.
StagedTree ScanStaging(const std::filesystem::path& staging);

} // namespace pack
