#include "tools/pack/PackPlan.h"

#include "tools/pack/SetupFiles.h"
#include "win32/CaseFold.h"
#include "win32/Cp1252.h"
#include "win32/NameRules.h"

#include <map>
#include <optional>

namespace pack {

namespace {

// Setup looks at no more of a line than this, and its name buffer holds no longer a name.
constexpr std::size_t kMaxLineChars = 260;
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
    Planner(const StagedTree& tree, char drive) : tree_(tree), root_{drive, ':'} {}

    PackPlan Run() {
        plan_.Refusals = tree_.Refusals;
        for (const StagedEntry& e : tree_.Entries)
            Entry(e);
        Duplicates(sameFileName_, kSameFileName);
        Duplicates(sameSibling_, kSameSibling);
        return std::move(plan_);
    }

private:
    void Entry(const StagedEntry& e) {
        const std::string shown = e.Shown();
        const std::string& name = e.Names.back();
        std::string parent = ShownPath({e.Names.begin(), e.Names.end() - 1});
        sameSibling_[{win32::FoldCase(parent), win32::FoldCase(name)}].push_back(shown);

        const auto line = Line(e);
        if (!line)
            return; // already refused where the unspellable name occurs
        if (auto problem = NameProblem(Cp1252(name)))
            AddRefusal(plan_.Refusals, *problem, shown);
        if (line->size() > kMaxLineChars)
            AddRefusal(plan_.Refusals, kLongLine, shown);

        if (e.Folder) {
            plan_.FolderList += *line + std::string(kLineEnd);
            return;
        }
        if (IsReservedName(name))
            AddRefusal(plan_.Refusals, kReserved, shown);
        sameFileName_[win32::FoldCase(name)].push_back(shown);
        plan_.FileList += *line + std::string(kLineEnd);
        plan_.Files.push_back({name, e.Source, e.Size, e.Mode, e.Modified});
    }

    // The list line for an entry, or nothing when one of its names cannot be spelled.
    std::optional<std::string> Line(const StagedEntry& e) {
        std::string line = root_;
        for (std::size_t i = 0; i < e.Names.size(); ++i) {
            const auto cp1252 = win32::Utf8ToCp1252(e.Names[i]);
            if (!cp1252) {
                if (i + 1 == e.Names.size())
                    AddRefusal(plan_.Refusals, kNotCp1252, e.Shown());
                return std::nullopt;
            }
            line += "\\" + *cp1252;
        }
        return line;
    }

    static std::string Cp1252(const std::string& utf8) { return *win32::Utf8ToCp1252(utf8); }

    template <typename Key>
    void Duplicates(const std::map<Key, std::vector<std::string>>& groups,
                    const std::string& reason) {
        for (const auto& [key, paths] : groups) {
            if (paths.size() < 2)
                continue;
            std::string together;
            for (const auto& p : paths)
                together += (together.empty() ? "" : " and ") + p;
            AddRefusal(plan_.Refusals, reason, together);
        }
    }

    const StagedTree& tree_;
    std::string root_;
    PackPlan plan_;
    std::map<std::string, std::vector<std::string>> sameFileName_;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> sameSibling_;
};

} // namespace

PackPlan MakePlan(const StagedTree& tree, char drive) {
    return Planner(tree, drive).Run();
}

} // namespace pack
