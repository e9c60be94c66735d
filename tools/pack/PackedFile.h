// One file as it goes into the output (its flat name and what it carries over), and what a
// source must still be when it is opened for its bytes.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace pack {

struct PackedFile {
    std::string Name; // UTF-8 in composed form, as the file will be named beside Setup
    std::uintmax_t Size = 0;
    mode_t Mode = 0;
    timespec Modified{};
};

// Which file the scan looked at: a source opened later must be this one, still this size.
struct FileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    std::uintmax_t Size = 0;
};

} // namespace pack
