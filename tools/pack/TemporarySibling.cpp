#include "tools/pack/TemporarySibling.h"

#include "win32/linux/FileError.h"
#include "win32/linux/UniqueFd.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace fs = std::filesystem;

namespace pack {

namespace {

constexpr unsigned char kContinuationMask = 0xC0, kContinuation = 0x80;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & kContinuationMask) == kContinuation;
}

} // namespace

std::string SiblingTemplate(const fs::path& final) {
    // The longest name a folder entry may have; the final name may use all of it, so the
    // temporary one keeps only as much of it as fits beside its marks.
    constexpr std::size_t kMaxName = NAME_MAX;
    constexpr std::string_view kHidden = ".", kMark = ".part-XXXXXX";
    std::string name = final.filename().string();
    const std::size_t room = kMaxName - kHidden.size() - kMark.size();
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && IsContinuationByte(name[cut]))
            --cut; // keep whole UTF-8 characters
        name.resize(cut);
    }
    return (final.parent_path() / (std::string(kHidden) + name + std::string(kMark))).string();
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
