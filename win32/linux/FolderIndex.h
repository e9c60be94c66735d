// Finds a folder's entry ignoring case without reading the folder again for every name:
// each folder's names are read once and kept for the run, and the kernel's change notices
// (inotify) keep them current whoever changes the folder. A folder on a file system whose
// notices may miss changes (network and user-space file systems), or when notices are not
// to be had, is read for every lookup.
#pragma once

#include "win32/linux/UniqueFd.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace win32 {

class FolderIndex {
public:
    // The one index of the process: notices and names are shared by every lookup.
    static FolderIndex& Instance();

    // The entry of `folder` (followed if a link) whose name matches `name` ignoring case,
    // the smallest spelling when several do; nothing when none does or the folder is not
    // there. Throws FileError when the folder cannot be read: it never counts as empty.
    std::optional<std::string> Find(const std::filesystem::path& folder, const std::string& name);

    // How often a folder's entries were read, for the tests of the lookup's cost.
    std::uint64_t FolderReads() const;

private:
    struct Names {
        dev_t Device = 0;
        ino_t Inode = 0;
        std::unordered_multimap<std::string, std::string> ByKey; // folded name -> spelling
    };
    struct FolderId {
        dev_t Device;
        ino_t Inode;
        bool operator==(const FolderId&) const = default;
    };
    struct FolderIdHash {
        std::size_t operator()(const FolderId& id) const noexcept;
    };

    FolderIndex() = default;

    std::optional<std::string> ReadAndFind(const std::filesystem::path& folder,
                                           const std::string& name);
    Names* Keep(int folderFd, const struct stat& info);
    void ApplyNotices();
    void Forget(int watch);
    void Reset();

    mutable std::mutex mutex_;
    UniqueFd notices_;
    bool noticesUnavailable_ = false;
    std::unordered_map<int, Names> byWatch_;
    std::unordered_map<FolderId, int, FolderIdHash> watchOf_;
    std::uint64_t folderReads_ = 0;
};

} // namespace win32
