/*
 * Builds the PackPlan for a staged tree. Each entry, in tree order, gets a Windows path line in
 * Windows-1252, such as "C:\App\prog.exe". That line goes into the folder list or the file list,
 * and the name is checked against Windows' and Setup's rules. Planner keeps the line of every
 * folder whose name could be spelled, so the entries inside it build on that line. This relies on
 * each folder's entry coming before its contents in Entries; any child whose parent has no line is
 * skipped. Case-insensitive clashes are gathered as keys during the walk, and Duplicates reports
 * them at the end.
 */
#include "tools/pack/PackPlan.h"

#include "tools/pack/Composed.h"
#include "tools/pack/SetupFiles.h"
#include "win32/CaseFold.h"
#include "win32/Cp1252.h"
#include "win32/NameRules.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace pack {

namespace {

// Setup looks at no more of a line than this, and its name buffer holds no longer a name.
constexpr std::size_t kMaxLineChars = 260;
// The limit is checked on the size of the Windows-1252 name, which holds one byte per character.
constexpr std::size_t kMaxNameChars = 254;
constexpr std::string_view kLineEnd = "\r\n";

const std::string kNotCp1252 = "names that Windows-1252 cannot spell (Setup reads its lists "
                               "in Windows-1252; names on disk must be UTF-8)";
const std::string kRefusedCharacter =
    "names with a character Windows refuses (\\ < > : \" | ? * or a control character)";
const std::string kDevice = "names Windows keeps for devices (CON, PRN, AUX, NUL, COM1-COM9, "
                            "LPT1-LPT9, CONIN$, CONOUT$)";
const std::string kTrailing = "names that end in a dot or a blank (Windows drops them)";
const std::string kLongName = "names longer than 254 characters";
const std::string kLongLine = "paths longer than 260 characters on the target drive";
const std::string kReserved =
    "files named like the lists or Setup's own files (InstDir.inf, InstFile.inf, Setup, "
    "libFILE.so, Setup.exe, FILE.dll)";
const std::string kSameFileName =
    "files whose names are equal ignoring case (every file lies flat beside Setup, so only "
    "one of them could be installed)";
const std::string kSameSibling = "entries of one folder whose names are equal ignoring case "
                                 "(Windows cannot tell them apart)";

// The reason Windows or Setup would mishandle this one name, if any.
std::optional<std::string> NameProblem(const std::string& cp1252) {
    // A backslash is refused here as well because the list lines join path parts with it.
    if (win32::HasRefusedCharacter(cp1252) || cp1252.find('\\') != std::string::npos)
        return kRefusedCharacter;
    if (win32::IsReservedDeviceName(cp1252))
        return kDevice;
    if (win32::TrimTrailingDotsAndBlanks(cp1252) != cp1252)
        return kTrailing;
    if (cp1252.size() > kMaxNameChars)
        return kLongName;
    return std::nullopt;
}

class Planner {
public:
    // root_ is the two characters "<drive>:", so a top-level entry "App" on drive C gives the line
    // "C:\App".
    Planner(const StagedTree& tree, char drive) : tree_(tree), root_{drive, ':'} {}

    PackPlan Run() {
        // Refusals come out in this order: the scan's first, then each entry's in tree order, then
        // the file-name clashes, then the sibling clashes.
        plan_.Refusals = tree_.Refusals;
        for (std::uint32_t i = 0; i < tree_.Entries.size(); ++i)
            Entry(i);
        Duplicates(sameFileName_, kSameFileName);
        Duplicates(sameSibling_, kSameSibling);
        return std::move(plan_);
    }

private:
    void Entry(std::uint32_t index) {
        const StagedEntry& e = tree_.Entries[index];
        std::string name = ComposeNfc(e.Name);
        // The sibling key (parent index, folded composed name) is recorded before any check, so
        // clashes are reported even among names refused for other reasons.
        sameSibling_.push_back({{e.Parent, win32::FoldCase(name)}, index});

        const std::string* parentLine = &root_;
        if (e.Parent != StagedEntry::kTop) {
            const auto found = folderLines_.find(e.Parent);
            if (found == folderLines_.end())
                return; // already refused where the unspellable name occurs
            parentLine = &found->second;
        }
        const auto cp1252 = win32::Utf8ToCp1252(name);
        if (!cp1252) {
            AddRefusal(plan_.Refusals, kNotCp1252, tree_.Shown(index));
            // No folderLines_ entry is made for this folder, so every entry below it returns early
            // at the lookup above and the reason is reported only once.
            return;
        }
        std::string line = *parentLine + "\\" + *cp1252;
        // These refusals do not end the entry. A folder with a bad or overlong name still records
        // its line, so its contents are checked too.
        if (auto problem = NameProblem(*cp1252))
            AddRefusal(plan_.Refusals, *problem, tree_.Shown(index));
        // The size counts Windows-1252 bytes, one per character, including the drive and the
        // backslashes.
        if (line.size() > kMaxLineChars)
            AddRefusal(plan_.Refusals, kLongLine, tree_.Shown(index));

        if (e.Folder) {
            plan_.FolderList += line + std::string(kLineEnd);
            folderLines_.emplace(index, std::move(line));
            return;
        }
        // Only files are checked against the reserved names, since only files land flat beside the
        // lists and Setup's files.
        if (IsReservedName(name))
            AddRefusal(plan_.Refusals, kReserved, tree_.Shown(index));
        // The key is the folded name alone because all files end up in one folder; for example
        // "A/readme.txt" and "B/README.TXT" clash.
        sameFileName_.push_back({win32::FoldCase(name), index});
        plan_.FileList += line + std::string(kLineEnd);
        plan_.Files.push_back({index, std::move(name)});
    }

    // Every group of two or more entries with the same key, in install order.
    template <typename Key>
    void Duplicates(std::vector<std::pair<Key, std::uint32_t>>& keyed, const std::string& reason) {
        // Sorting the pairs puts equal keys next to each other, and within a key orders them by
        // entry index.
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::vector<std::uint32_t>> groups;
        for (std::size_t i = 0; i < keyed.size();) {
            std::size_t j = i + 1;
            while (j < keyed.size() && keyed[j].first == keyed[i].first)
                ++j;
            if (j - i > 1) {
                groups.emplace_back();
                for (std::size_t k = i; k < j; ++k)
                    groups.back().push_back(keyed[k].second);
            }
            i = j;
        }
        // The keys are not needed after grouping, so their memory is released here.
        keyed.clear();
        keyed.shrink_to_fit();
        // Groups compare by their sorted index lists, so the reports come in the order of each
        // group's first entry.
        std::sort(groups.begin(), groups.end());
        for (const auto& group : groups) {
            std::vector<std::string> paths;
            for (const std::uint32_t index : group)
                paths.push_back(tree_.Shown(index));
            AddRefusal(plan_.Refusals, reason, std::move(paths));
        }
    }

    const StagedTree& tree_;
    std::string root_;
    PackPlan plan_;
    // The list line of each folder whose names can all be spelled.
    std::unordered_map<std::uint32_t, std::string> folderLines_;
    std::vector<std::pair<std::string, std::uint32_t>> sameFileName_;
    std::vector<std::pair<std::pair<std::uint32_t, std::string>, std::uint32_t>> sameSibling_;
};

} // namespace

PackPlan MakePlan(const StagedTree& tree, char drive) {
    return Planner(tree, drive).Run();
}

} // namespace pack
