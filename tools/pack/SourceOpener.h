// Opens the files a pack reads as the scan saw them: below the staging folder one name at
// a time from its root, never through a link put in a folder's or file's place, never
// waiting on a pipe, and only when device, inode, type and size are still those seen.
#pragma once

#include "tools/pack/PackedFile.h"
#include "win32/linux/UniqueFd.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pack {

// A source open for reading, with what fstat said of it.
struct OpenedFile {
    win32::UniqueFd Fd;
    struct stat Info {};
};

class SourceOpener {
public:
    // Opens the staging folder `root`, which must still be the folder with this identity.
    SourceOpener(const std::filesystem::path& root, dev_t device, ino_t inode);

    // The file at `below` ("a/b/c") under the root; `shown` names it in a refusal.
    OpenedFile Open(std::string_view below, const FileIdentity& expected, const std::string& shown);

private:
    win32::UniqueFd root_;
    // The folders of the last file opened, kept open: files come folder by folder.
    std::vector<std::pair<std::string, win32::UniqueFd>> folders_;
};

// A file outside the staging folder (Setup's own), by its path, links followed.
OpenedFile OpenChecked(const std::filesystem::path& path, const FileIdentity& expected);

} // namespace pack
