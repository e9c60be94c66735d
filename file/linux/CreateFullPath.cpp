#include "file/FILE.h"

#include "win32/linux/Paths.h"
#include "win32/linux/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// New folders get 0777 less the umask, as mkdir gives them.
constexpr mode_t kFolderMode = 0777;
// The longest folder path CreateDirectoryA makes: MAX_PATH less room for an 8.3 name.
constexpr std::size_t kMaxFolderPath = 248;

bool Exists(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Writes a folder's entries to the disk, so a folder made in it survives a power loss. A
// file system that cannot flush folders says EINVAL; there it is as durable as it gets.
bool FlushFolder(const fs::path& folder) {
    win32::UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Valid() && (::fsync(fd.Get()) == 0 || errno == EINVAL);
}

// Makes the missing folders of `folder`, whose Windows path is `windowsLength` characters
// long, outermost first, each flushed into its parent before the call reports success: a
// file later moved in never outlives its folder.
bool CreateMissingFolders(const fs::path& folder, std::size_t windowsLength) {
    struct Missing {
        fs::path Folder;
        std::size_t WindowsLength;
    };
    std::vector<Missing> missing;
    for (fs::path p = folder; !Exists(p); p = p.parent_path()) {
        if (errno != ENOENT || !p.has_relative_path())
            return false;
        missing.push_back({p, windowsLength});
        windowsLength -= win32::WindowsNameLength(p.filename().native()) + 1;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // Windows makes no folder whose path leaves no room for a short file name in it.
        if (it->WindowsLength > kMaxFolderPath)
            return false;
        // Another program may make the same folder meanwhile; it exists all the same.
        if (::mkdir(it->Folder.c_str(), kFolderMode) != 0 && errno != EEXIST)
            return false;
        if (!FlushFolder(it->Folder.parent_path()))
            return false;
    }
    return true;
}

} // namespace

int32_t CreateFullPath(const char* path) {
    try {
        if (path == nullptr)
            return 0;
        const win32::MappedPath folder = win32::MapWindowsPath(path);
        if (!folder || !CreateMissingFolders(folder.Path, folder.WindowsLength))
            return 0;
        std::error_code ec;
        return fs::is_directory(folder.Path, ec) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
