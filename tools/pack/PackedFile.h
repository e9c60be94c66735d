// One file as it goes into the archive: its flat name and where its bytes come from.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace pack {

struct PackedFile {
    std::string Name; // UTF-8, as the file will be named on Linux beside Setup
    std::filesystem::path Source;
    std::uintmax_t Size = 0;
    mode_t Mode = 0;
    timespec Modified{};
};

} // namespace pack
