// A staging folder to fill, a folder of stand-in Setup files, and setup-pack run in-process
// on them with its messages captured.
#pragma once

#include "tests/support/TempFiles.h"
#include "tools/pack/Packer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace packtest {

namespace fs = std::filesystem;
using testprefix::ReadFile;
using testprefix::WriteFile;

struct PackResult {
    int Status = -1;
    std::string Out, Err;
};

// One staged entry: a folder when the path ends in "/", else a file with this content.
struct Staged {
    Staged(std::string path, std::string content = {}, mode_t mode = 0644)
        : Path(std::move(path)), Content(std::move(content)), Mode(mode) {}
    std::string Path; // UTF-8, "/" between names
    std::string Content;
    mode_t Mode;
};

// Short content as it is, longer content by size and checksum, so differences stay readable.
inline std::string Digest(const std::string& content) {
    constexpr std::size_t kShown = 64;
    if (content.size() <= kShown)
        return content;
    return std::to_string(content.size()) + " bytes, hash " +
           std::to_string(std::hash<std::string>{}(content));
}

// Every entry below `root`: files with content and mode, folders and links by kind.
inline std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    if (!fs::exists(root))
        return tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = fs::relative(it->path(), root).string();
        if (it->is_symlink())
            tree[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[name] = "<folder>";
        else if (it->is_regular_file())
            tree[name] = Digest(ReadFile(it->path())) + " mode " +
                         std::to_string(testprefix::ModeBits(it->path()));
        else
            tree[name] = "<special>";
    }
    return tree;
}

class PackTest : public ::testing::Test {
protected:
    PackTest() : staging(temp.Path() / "staging"), setupDir(temp.Path() / "setup") {
        fs::create_directories(staging);
        fs::create_directories(setupDir);
        for (const auto& [name, mode] : std::vector<std::pair<std::string, mode_t>>{
                 {"Setup", 0755}, {"libFILE.so", 0644}, {"Setup.exe", 0644}, {"FILE.dll", 0644}}) {
            WriteFile(setupDir / name, "stand-in for " + name);
            fs::permissions(setupDir / name, static_cast<fs::perms>(mode));
        }
    }

    void Stage(const std::vector<Staged>& entries) {
        for (const Staged& e : entries) {
            const fs::path path = staging / e.Path;
            if (!e.Path.empty() && e.Path.back() == '/') {
                fs::create_directories(path);
                continue;
            }
            fs::create_directories(path.parent_path());
            WriteFile(path, e.Content);
            fs::permissions(path, static_cast<fs::perms>(e.Mode));
        }
    }

    // setup-pack STAGING OUTPUT --setup-dir <stand-ins> ARGS...
    PackResult Pack(const fs::path& output, const std::vector<std::string>& args = {}) {
        std::vector<std::string> all = {staging.string(), output.string(), "--setup-dir",
                                        setupDir.string()};
        all.insert(all.end(), args.begin(), args.end());
        return PackWith(all);
    }

    static PackResult PackWith(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        PackResult r;
        r.Status = pack::Pack(args, out, err, false);
        r.Out = out.str();
        r.Err = err.str();
        return r;
    }

    testprefix::TempFolder temp;
    fs::path staging, setupDir;
};

} // namespace packtest
