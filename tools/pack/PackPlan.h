// What an archive will hold for a staged tree: the bytes of both lists (Windows-1252,
// CR LF) and the files that go flat beside them; or every reason it cannot be packed.
// Names are composed (NFC) first: that is how they are listed and installed.
#pragma once

#include "tools/pack/Refusal.h"
#include "tools/pack/StagedTree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

// A staged file as it goes beside Setup.
struct PlannedFile {
    std::uint32_t Entry = 0; // in the staged tree
    std::string Name;        // flat name: the staged one, composed (NFC)
};

struct PackPlan {
    std::string FolderList; // InstDir.inf
    std::string FileList;   // InstFile.inf
    std::vector<PlannedFile> Files;
    std::vector<Refusal> Refusals;
};

// `drive` is the letter the staging folder stands for.
PackPlan MakePlan(const StagedTree& tree, char drive);

} // namespace pack
