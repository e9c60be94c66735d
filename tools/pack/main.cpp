// setup-pack: see tools/pack/CommandLine.cpp for its usage.
#include "tools/pack/Packer.h"

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return pack::Pack(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
