// setup-pack's arguments: STAGING OUTPUT [--drive X] [--windows] [--setup-dir DIR].
#pragma once

#include "tools/pack/SetupFiles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pack {

struct PackOptions {
    std::filesystem::path Staging, Output;
    char Drive = 'C';
    Platform Target = Platform::Linux;
    std::optional<std::filesystem::path> SetupDir;
};

struct CommandLine {
    std::optional<PackOptions> Options; // set when the arguments ask for a pack
    bool Help = false;
    std::string Error; // what is wrong with the arguments, else empty
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;

} // namespace pack
