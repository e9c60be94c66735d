/*
 * Collects refusals grouped by their reason text and prints them. AddRefusal searches for a
 * Refusal with the same reason and appends a new one if there is none, so reasons keep the order
 * in which they were first seen. PrintRefusals prints each reason with up to 20 groups, each group
 * showing up to 20 paths, and counts whatever is left out.
 */
#include "tools/pack/Refusal.h"

#include <algorithm>

namespace pack {

namespace {

// Enough to see what is wrong and where; the rest is counted.
constexpr std::size_t kShownGroups = 20;
constexpr std::size_t kShownPathsInGroup = 20;

// A group of 25 paths prints its first 20 joined by " and ", then " and 5 more".
void PrintGroup(std::ostream& out, const std::vector<std::string>& group) {
    out << "    ";
    const std::size_t shown = std::min(group.size(), kShownPathsInGroup);
    for (std::size_t i = 0; i < shown; ++i)
        out << (i > 0 ? " and " : "") << group[i];
    if (group.size() > shown)
        out << " and " << group.size() - shown << " more";
    out << "\n";
}

} // namespace

void AddRefusal(std::vector<Refusal>& refusals, const std::string& reason,
                std::vector<std::string> group) {
    // The reasons are compared as exact strings, so two reasons worded differently stay separate
    // refusals.
    auto it = std::find_if(refusals.begin(), refusals.end(),
                           [&](const Refusal& r) { return r.Reason == reason; });
    if (it == refusals.end())
        it = refusals.insert(refusals.end(), Refusal{reason, {}});
    it->Groups.push_back(std::move(group));
}

void AddRefusal(std::vector<Refusal>& refusals, const std::string& reason, std::string path) {
    AddRefusal(refusals, reason, std::vector<std::string>{std::move(path)});
}

void PrintRefusals(std::ostream& out, const std::vector<Refusal>& refusals) {
    for (const Refusal& r : refusals) {
        out << "  " << r.Reason << ":\n";
        const std::size_t shown = std::min(r.Groups.size(), kShownGroups);
        for (std::size_t i = 0; i < shown; ++i)
            PrintGroup(out, r.Groups[i]);
        if (r.Groups.size() > shown)
            out << "    ... and " << r.Groups.size() - shown << " more\n";
    }
}

} // namespace pack
