#include "tools/pack/StagedTree.h"

#include "win32/CaseFold.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace pack {

namespace {

// Read, write and run for owner, group and others; set-id bits are not shipped.
constexpr mode_t kPermissionBits = 0777;

class Scanner {
public:
    explicit Scanner(const fs::path& staging) : root_(fs::canonical(staging)) {}

    StagedTree Run() {
        std::vector<std::string> names;
        std::vector<fs::path> chain{root_};
        Folder(root_, names, chain);
        return std::move(tree_);
    }

private:
    void Refuse(const std::string& reason, const std::vector<std::string>& names) {
        AddRefusal(tree_.Refusals, reason, ShownPath(names));
    }

    // The folder's entries by name, ignoring case first so the lists read naturally.
    static std::vector<std::string> SortedNames(const fs::path& folder, std::error_code& ec) {
        std::vector<std::pair<std::string, std::string>> keyed;
        for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            keyed.emplace_back(win32::FoldCase(name), std::move(name));
        }
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::string> names;
        for (auto& k : keyed)
            names.push_back(std::move(k.second));
        return names;
    }

    void Folder(const fs::path& folder, std::vector<std::string>& names,
                std::vector<fs::path>& chain) {
        std::error_code ec;
        const auto children = SortedNames(folder, ec);
        if (ec) {
            Refuse("folders that cannot be read", names);
            return;
        }
        for (const auto& child : children) {
            names.push_back(child);
            Entry(folder / child, names, chain);
            names.pop_back();
        }
    }

    void Entry(const fs::path& path, std::vector<std::string>& names,
               std::vector<fs::path>& chain) {
        std::error_code ec;
        fs::path target = path;
        if (fs::is_symlink(fs::symlink_status(path, ec))) {
            target = fs::canonical(path, ec);
            if (ec) {
                Refuse("links that lead nowhere", names);
                return;
            }
            if (!IsWithin(target, root_)) {
                Refuse("links that leave the staging folder", names);
                return;
            }
        }
        struct stat info {};
        if (::stat(target.c_str(), &info) != 0) {
            Refuse("entries that cannot be read", names);
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            const fs::path canonical = fs::canonical(target, ec);
            if (ec || std::find(chain.begin(), chain.end(), canonical) != chain.end()) {
                Refuse("links that lead back into a folder that holds them", names);
                return;
            }
            tree_.Entries.push_back(Make(names, true, target, info));
            chain.push_back(canonical);
            Folder(target, names, chain);
            chain.pop_back();
        } else if (S_ISREG(info.st_mode)) {
            if (::access(target.c_str(), R_OK) != 0) {
                Refuse("files that cannot be read", names);
                return;
            }
            tree_.Entries.push_back(Make(names, false, target, info));
        } else {
            Refuse("entries that are neither files nor folders", names);
        }
    }

    static StagedEntry Make(const std::vector<std::string>& names, bool folder,
                            const fs::path& source, const struct stat& info) {
        StagedEntry e;
        e.Names = names;
        e.Folder = folder;
        e.Source = source;
        e.Size = folder ? 0 : static_cast<std::uintmax_t>(info.st_size);
        e.Mode = info.st_mode & kPermissionBits;
        e.Modified = info.st_mtim;
        return e;
    }

    fs::path root_;
    StagedTree tree_;
};

} // namespace

bool IsWithin(const fs::path& inner, const fs::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first ==
           outer.end();
}

std::string ShownPath(const std::vector<std::string>& names) {
    std::string shown;
    for (const auto& n : names)
        shown += (shown.empty() ? "" : "/") + n;
    return shown;
}

std::string StagedEntry::Shown() const {
    return ShownPath(Names);
}

StagedTree ScanStaging(const fs::path& staging) {
    return Scanner(staging).Run();
}

} // namespace pack
