// What an archive will hold for a staged tree: the bytes of both lists (Windows-1252,
// CR LF) and the files that go flat beside them; or every reason it cannot be packed.
#pragma once

#include "tools/pack/PackedFile.h"
#include "tools/pack/Refusal.h"
#include "tools/pack/StagedTree.h"

#include <string>
#include <vector>

namespace pack {

struct PackPlan {
    std::string FolderList; // InstDir.inf
    std::string FileList;   // InstFile.inf
    std::vector<PackedFile> Files;
    std::vector<Refusal> Refusals;
};

// `drive` is the letter the staging folder stands for.
PackPlan MakePlan(const StagedTree& tree, char drive);

} // namespace pack
