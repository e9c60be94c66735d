#include "tools/pack/TemporarySibling.h"

#include "win32/linux/FileError.h"
#include "win32/linux/UniqueFd.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pack {

std::string SiblingTemplate(const fs::path& final) {
    return (final.parent_path() / ("." + final.filename().string() + ".part-XXXXXX")).string();
}

void MoveIntoPlace(const fs::path& temporary, const fs::path& final) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, final.c_str(), RENAME_NOREPLACE) != 0)
        throw win32::FileError("cannot move the result to " + final.string(), errno);
    const fs::path parent = final.parent_path().empty() ? "." : final.parent_path();
    win32::UniqueFd folder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid() || ::fsync(folder.Get()) != 0)
        throw win32::FileError("cannot flush " + parent.string(), errno);
}

mode_t UnderUmask(mode_t full) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return full & ~mask;
}

} // namespace pack
