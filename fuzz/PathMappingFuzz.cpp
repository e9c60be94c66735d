// Windows paths mapped onto a prefix: whatever the bytes, a mapped path lies inside the
// folder of its drive (for a relative path, the drive holding the current folder), both
// as spelled and once its links are resolved. The first byte picks the current folder:
// inside drive C:, the root of drive D:, or a folder outside every drive.
#include "win32/linux/Paths.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct Scene {
    fs::path Root;    // removed when the fuzzer exits
    fs::path Started; // the fuzzer's own current folder, given back after every input
    fs::path C, D, Outside;
    fs::path CurrentInC, CurrentInD;
};

Scene scene;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool Within(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (const auto& part : root) {
        if (p == path.end() || *p != part)
            return false;
        ++p;
    }
    for (; p != path.end(); ++p)
        if (p->empty() || *p == "." || *p == "..")
            return false;
    return true;
}

// The path with its links resolved: those of its longest existing part, the rest as is
// (a name too long for the file system cannot exist, yet maps).
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path existing = path;
    while (!fs::exists(existing, ec) && existing.has_relative_path())
        existing = existing.parent_path();
    const fs::path real = fs::canonical(existing);
    return existing == path ? real : real / path.lexically_relative(existing);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "setup-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    const fs::path root = pattern;
    scene.Root = root;
    scene.Started = fs::current_path();
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(scene.Root, ec);
    });
    const fs::path prefix = root / "prefix";
    fs::create_directories(prefix / "drive_c" / "Keldrano" / "Bin");
    fs::create_directories(prefix / "drive_c" / "\xC3\x84rger");
    fs::create_directories(prefix / "dosdevices" / "d:" / "Data");
    fs::create_symlink("../drive_c", prefix / "dosdevices" / "c:");
    fs::create_directories(root / "outside" / "sub");
    scene.C = prefix / "dosdevices" / "c:";
    scene.D = prefix / "dosdevices" / "d:";
    scene.Outside = root / "outside";
    scene.CurrentInC = scene.C / "Keldrano" / "Bin";
    scene.CurrentInD = scene.D;
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    constexpr int kCurrentFolders = 3;
    const int where = data[0] % kCurrentFolders;
    const fs::path& current =
        where == 0 ? scene.CurrentInC : (where == 1 ? scene.CurrentInD : scene.Outside);
    const fs::path& currentRoot = where == 0 ? scene.C : current;
    fs::current_path(current);
    const std::string_view windows(reinterpret_cast<const char*>(data) + 1, size - 1);
    const win32::MappedPath mapped = win32::MapWindowsPath(windows);
    fs::current_path(scene.Started);
    if (!mapped)
        return 0;

    // "\\?\X:\..." and "\\.\X:\..." name the drive path behind the prefix.
    std::string_view path = windows;
    for (const std::string_view prefix : {std::string_view("\\\\?\\"), std::string_view("\\\\.\\")})
        if (path.substr(0, prefix.size()) == prefix && path.size() >= prefix.size() + 3 &&
            std::isalpha(static_cast<unsigned char>(path[prefix.size()])) &&
            path[prefix.size() + 1] == ':' && IsSeparator(path[prefix.size() + 2]))
            path.remove_prefix(prefix.size());
    fs::path root = currentRoot;
    if (path.size() >= 2 && path[1] == ':') {
        const char letter = static_cast<char>(path[0] | 0x20);
        if (letter == 'c')
            root = scene.C;
        else if (letter == 'd')
            root = scene.D;
        else
            std::abort(); // no other drive exists
    } else if (IsSeparator(path[0])) {
        root = scene.C;
    }
    if (!Within(mapped.Path, root))
        std::abort();
    if (!Within(Resolved(mapped.Path), fs::canonical(root)))
        std::abort();
    return 0;
}
