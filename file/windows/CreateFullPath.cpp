#include "file/FILE.h"

#include "win32/windows/WinApi.h"

#include <string>

namespace {

// The longest folder path CreateDirectoryA makes: MAX_PATH less room for an 8.3 name.
constexpr std::size_t kMaxFolderPath = 248;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// How many leading characters name the root, which is never created: "X:\" or
// "\\server\share\" (a full path as GetFullPathNameA gives it).
std::size_t RootLength(const std::string& full) {
    if (full.size() >= 2 && IsSeparator(full[0]) && IsSeparator(full[1])) {
        std::size_t separators = 0;
        for (std::size_t i = 2; i < full.size(); ++i)
            if (IsSeparator(full[i]) && ++separators == 2)
                return i + 1;
        return full.size();
    }
    return full.size() >= 3 ? 3 : full.size();
}

// CreateDirectoryA with Windows' own limit, which wine does not apply.
void MakeFolder(const std::string& folder) {
    if (folder.size() <= kMaxFolderPath)
        ::CreateDirectoryA(folder.c_str(), nullptr);
}

std::string FullPath(const char* path) {
    const DWORD needed = ::GetFullPathNameA(path, 0, nullptr, nullptr);
    if (needed == 0)
        return {};
    std::string full(needed, '\0');
    const DWORD length = ::GetFullPathNameA(path, needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return {};
    full.resize(length);
    return full;
}

} // namespace

int32_t CreateFullPath(const char* path) {
    try {
        if (path == nullptr || *path == '\0')
            return 0;
        const std::string full = FullPath(path);
        if (full.empty())
            return 0;
        // Each folder along the way; one that exists already (or fails) is left to the
        // final check, which is the only verdict.
        for (std::size_t i = RootLength(full); i < full.size(); ++i)
            if (IsSeparator(full[i]))
                MakeFolder(full.substr(0, i));
        MakeFolder(full);
        return IsFolder(full) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
