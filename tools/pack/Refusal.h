// One reason setup-pack will not pack, with every staged path it applies to.
#pragma once

#include <string>
#include <vector>

namespace pack {

struct Refusal {
    std::string Reason;
    std::vector<std::string> Paths; // as below the staging folder, "/" between names
};

// Adds `path` under `reason`, keeping one refusal per reason in order of first sight.
void AddRefusal(std::vector<Refusal>& refusals, const std::string& reason, std::string path);

} // namespace pack
