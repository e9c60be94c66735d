// Loads a list file as the run loads InstDir.inf and InstFile.inf and prints its number of
// entries; bench/compare times it against wc -l on the same file.
//   setup_loadlist LIST            (a Windows path; a relative one is in the current folder)
#include "vcl/StringList.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: setup_loadlist LIST\n");
        return 2;
    }
    TStringList list;
    try {
        list.LoadFromFile(argv[1]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "setup_loadlist: %s\n", e.what());
        return 1;
    }
    std::printf("%d\n", list.Count());
    return 0;
}
