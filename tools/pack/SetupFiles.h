// Setup's own files, which every archive carries beside its lists: the program and its
// FILE library, for Linux or for Windows.
#pragma once

#include "tools/pack/PackedFile.h"
#include "tools/pack/Refusal.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace pack {

enum class Platform { Linux, Windows };

// The names no staged file may take: the two lists and Setup's files of either platform.
bool IsReservedName(std::string_view name);

// Where the build leaves Setup's files for `platform`.
std::filesystem::path DefaultSetupFolder(Platform platform);

struct SetupFile {
    PackedFile File;
    std::filesystem::path Source;
    FileIdentity Identity;
};

// Setup's files in `folder`; a missing one is refused with a message that says how to
// build it. Linux's accessibility plugin is shipped where it lies there.
std::vector<SetupFile> FindSetupFiles(const std::filesystem::path& folder, Platform platform,
                                      std::vector<Refusal>& refusals);

} // namespace pack
