// One reason setup-pack will not pack, with every offending path or group of paths (names
// that clash are named together), and how the refusals are shown to the archive's author.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pack {

struct Refusal {
    std::string Reason;
    // Each group is one offence: a single path, or the paths that clash with each other;
    // paths as below the staging folder, "/" between names.
    std::vector<std::vector<std::string>> Groups;
};

// Adds `group` under `reason`, keeping one refusal per reason in order of first sight.
void AddRefusal(std::vector<Refusal>& refusals, const std::string& reason,
                std::vector<std::string> group);
void AddRefusal(std::vector<Refusal>& refusals, const std::string& reason, std::string path);

// Each reason, then each of its groups on a line of its own; a long list is cut short
// with the number left out, so the author can read what is wrong.
void PrintRefusals(std::ostream& out, const std::vector<Refusal>& refusals);

} // namespace pack
