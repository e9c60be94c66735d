/*
 * Walks a staging folder into a flat StagedTree. Scanner opens the root, records its device and
 * inode, and recurses through Folder, Entry, RealFolder, Link and Add. It reads each folder's
 * names sorted by their case-folded form and appends entries in that order, so a folder's entry
 * comes before its contents and every Parent index points backwards. The reached_ map of
 * device/inode pairs is shared across the whole walk and keeps any folder from being walked twice.
 * Problems never stop the walk: they become refusals grouped by reason and are returned beside
 * whatever entries were read. Names, Shown and Source rebuild paths from the parent chain.
 */
#include "tools/pack/StagedTree.h"

#include "win32/CaseFold.h"
#include "win32/linux/UniqueFd.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace pack {

namespace {

// Read, write and run for owner, group and others; set-id bits are not shipped.
constexpr mode_t kPermissionBits = 0777;
// Folders are walked as they are, never through a link put in their place.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

const std::string kUnreadableFolder = "folders that cannot be read";
const std::string kUnreadableEntry = "entries that cannot be read";
const std::string kUnreadableFile = "files that cannot be read";
const std::string kNowhere = "links that lead nowhere";
const std::string kLeaving = "links that leave the staging folder";
const std::string kLoop = "links that lead back into a folder that holds them";
const std::string kTwice = "folders reached twice, through a link or a mount (every file lies "
                           "flat beside Setup, so each of their files would come twice)";
const std::string kSpecial = "entries that are neither files nor folders";

struct CloseFolder {
    void operator()(DIR* d) const { ::closedir(d); }
};

class Scanner {
public:
    // Root is made canonical so that IsWithin can compare it name by name with the canonical link
    // targets.
    explicit Scanner(const fs::path& staging) { tree_.Root = fs::canonical(staging); }

    StagedTree Run() {
        win32::UniqueFd root(::open(tree_.Root.c_str(), kFolderFlags));
        struct stat info {};
        if (!root.Valid() || ::fstat(root.Get(), &info) != 0) {
            // If the root itself cannot be opened, the tree comes back with this single refusal
            // and no entries.
            AddRefusal(tree_.Refusals, kUnreadableFolder, tree_.Root.string());
            return std::move(tree_);
        }
        tree_.RootDevice = info.st_dev;
        tree_.RootInode = info.st_ino;
        // The root is recorded as "." so that a link or mount leading back to it is named in the
        // kTwice refusal.
        reached_.emplace(std::pair{info.st_dev, info.st_ino}, ".");
        // Top-level entries get Parent kTop, and an empty shown path keeps a leading slash off
        // their names.
        Folder(std::move(root), StagedEntry::kTop, "");
        return std::move(tree_);
    }

private:
    void Refuse(const std::string& reason, const std::string& shown) {
        AddRefusal(tree_.Refusals, reason, shown);
    }

    // The folder's entries by name, ignoring case first so the lists read naturally.
    static std::vector<std::string> SortedNames(DIR* folder, bool& failed) {
        std::vector<std::pair<std::string, std::string>> keyed;
        // readdir returns null both at the end and on error, so errno is cleared before each call
        // and read afterwards to tell the two apart.
        errno = 0;
        while (const dirent* d = ::readdir(folder)) {
            const std::string_view name = d->d_name;
            if (name != "." && name != "..")
                keyed.emplace_back(win32::FoldCase(name), std::string(name));
            errno = 0;
        }
        failed = errno != 0;
        // The pairs sort by folded name first, then by the name as on disk, so two names that fold
        // alike still come in a fixed order.
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::string> names;
        names.reserve(keyed.size());
        for (auto& k : keyed)
            names.push_back(std::move(k.second));
        return names;
    }

    void Folder(win32::UniqueFd fd, std::uint32_t index, const std::string& shown) {
        // fdopendir takes the descriptor only on success; if it fails, fd still owns it and closes
        // it.
        std::unique_ptr<DIR, CloseFolder> folder(::fdopendir(fd.Get()));
        if (!folder) {
            Refuse(kUnreadableFolder, shown);
            return;
        }
        (void)fd.Release(); // the folder stream closes it now
        bool failed = false;
        const auto names = SortedNames(folder.get(), failed);
        if (failed) {
            Refuse(kUnreadableFolder, shown);
            return;
        }
        for (const auto& name : names)
            Entry(::dirfd(folder.get()), index, shown.empty() ? name : shown + "/" + name, name);
    }

    void Entry(int folder, std::uint32_t parent, const std::string& shown,
               const std::string& name) {
        struct stat info {};
        // AT_SYMLINK_NOFOLLOW makes a link show up as a link rather than as its target, so it goes
        // to Link.
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            Refuse(kUnreadableEntry, shown);
        else if (S_ISLNK(info.st_mode))
            Link(parent, shown, name);
        else if (S_ISDIR(info.st_mode))
            RealFolder(folder, parent, shown, name);
        else if (!S_ISREG(info.st_mode))
            Refuse(kSpecial, shown);
        else if (::faccessat(folder, name.c_str(), R_OK, AT_SYMLINK_NOFOLLOW) != 0)
            Refuse(kUnreadableFile, shown);
        else
            Add(parent, name, false, {}, info);
    }

    void RealFolder(int folder, std::uint32_t parent, const std::string& shown,
                    const std::string& name) {
        win32::UniqueFd fd(::openat(folder, name.c_str(), kFolderFlags));
        struct stat info {};
        if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0) {
            Refuse(kUnreadableFolder, shown);
            return;
        }
        // A folder is walked once: a second way into it (a bind mount) would double it,
        // and a loop of them would never end.
        const auto [first, fresh] = reached_.emplace(std::pair{info.st_dev, info.st_ino}, shown);
        if (!fresh) {
            AddRefusal(tree_.Refusals, kTwice, std::vector<std::string>{first->second, shown});
            return;
        }
        // The folder is added before it is walked, so its index is Entries.size() - 1 and its
        // children can name it as Parent.
        Add(parent, name, true, {}, info);
        Folder(std::move(fd), static_cast<std::uint32_t>(tree_.Entries.size() - 1), shown);
    }

    // Links to files inside the staging folder are followed; links to folders are never
    // walked, since the folder they lead to is walked where it lies.
    void Link(std::uint32_t parent, const std::string& shown, const std::string& name) {
        std::error_code ec;
        // canonical follows every link in the path; a dangling link or a link loop makes it fail,
        // which is refused as leading nowhere.
        const fs::path path = tree_.Root / shown;
        const fs::path target = fs::canonical(path, ec);
        if (ec) {
            Refuse(kNowhere, shown);
            return;
        }
        if (!IsWithin(target, tree_.Root)) {
            Refuse(kLeaving, shown);
            return;
        }
        struct stat info {};
        if (::stat(target.c_str(), &info) != 0) {
            Refuse(kUnreadableEntry, shown);
            return;
        }
        // A link to the root gives "."; with Root /s and target /s/a/b, it gives "a/b".
        const std::string below =
            target == tree_.Root ? "." : target.lexically_relative(tree_.Root).string();
        if (S_ISDIR(info.st_mode)) {
            // The link's own folder lies inside its target, as with "a/b/up" leading to "a", so
            // following it would recurse forever.
            if (IsWithin(path.parent_path(), target)) {
                Refuse(kLoop, shown);
                return;
            }
            // Any other link to a folder is refused as kTwice, paired with the path the walk
            // reached that folder by, or with the folder's own path below the root if the walk has
            // not reached it yet.
            const auto first = reached_.find(std::pair{info.st_dev, info.st_ino});
            AddRefusal(
                tree_.Refusals, kTwice,
                std::vector<std::string>{first != reached_.end() ? first->second : below, shown});
        } else if (!S_ISREG(info.st_mode)) {
            Refuse(kSpecial, shown);
        } else if (::access(target.c_str(), R_OK) != 0) {
            Refuse(kUnreadableFile, shown);
        } else {
            // The entry keeps the link's name but takes its identity, mode and time from the
            // target, which is what gets packed.
            Add(parent, name, false, below, info);
        }
    }

    void Add(std::uint32_t parent, const std::string& name, bool folder, std::string target,
             const struct stat& info) {
        StagedEntry e;
        e.Parent = parent;
        e.Name = name;
        e.Folder = folder;
        e.Target = std::move(target);
        e.Identity = {info.st_dev, info.st_ino,
                      folder ? 0 : static_cast<std::uintmax_t>(info.st_size)};
        e.Mode = info.st_mode & kPermissionBits;
        e.Modified = info.st_mtim;
        tree_.Entries.push_back(std::move(e));
    }

    StagedTree tree_;
    // Every folder walked, by device and inode, with the path it was first reached by.
    std::map<std::pair<dev_t, ino_t>, std::string> reached_;
};

} // namespace

// Compares component by component, so "/s/ab" is not within "/s/a" although it is a string prefix;
// an outer path longer than the inner one fails because outer is not exhausted.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first ==
           outer.end();
}

// {"a", "b", "c"} gives "a/b/c"; an empty list gives "".
std::string ShownPath(const std::vector<std::string>& names) {
    std::string shown;
    for (const auto& n : names)
        shown += (shown.empty() ? "" : "/") + n;
    return shown;
}

std::vector<std::string> StagedTree::Names(std::uint32_t index) const {
    std::vector<std::string> names;
    // Follows Parent indexes up to kTop, collecting names from the leaf upwards, then reverses
    // them.
    for (std::uint32_t i = index; i != StagedEntry::kTop; i = Entries[i].Parent)
        names.push_back(Entries[i].Name);
    std::reverse(names.begin(), names.end());
    return names;
}

std::string StagedTree::Shown(std::uint32_t index) const {
    return ShownPath(Names(index));
}

std::string StagedTree::Source(std::uint32_t index) const {
    // Only links have a target; any other file's bytes lie at its own path.
    return Entries[index].Target.empty() ? Shown(index) : Entries[index].Target;
}

StagedTree ScanStaging(const fs::path& staging) {
    // Each Scanner serves a single scan, since Run moves its tree out.
    return Scanner(staging).Run();
}

} // namespace pack
