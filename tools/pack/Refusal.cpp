#include "tools/pack/Refusal.h"

#include <algorithm>

namespace pack {

void AddRefusal(std::vector<Refusal>& refusals, const std::string& reason, std::string path) {
    auto it = std::find_if(refusals.begin(), refusals.end(),
                           [&](const Refusal& r) { return r.Reason == reason; });
    if (it == refusals.end())
        it = refusals.insert(refusals.end(), Refusal{reason, {}});
    it->Paths.push_back(std::move(path));
}

} // namespace pack
