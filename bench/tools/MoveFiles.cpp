// The run's file loop without the window: loads a list file and moves every file it names
// from the current folder to its line, by CopyFileA and then DeleteFileA. bench/compare
// times it against other tools on the same files.
//   setup_move InstFile.inf        (WINEPREFIX says where drive C: lies)
#include "app/SourceName.h"
#include "vcl/StringList.h"
#include "win32/Files.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: setup_move LIST\n");
        return 2;
    }
    TStringList list;
    try {
        list.LoadFromFile(argv[1]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "setup_move: %s\n", e.what());
        return 1;
    }
    int failed = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const AnsiString& destination = list.Strings(i);
        const AnsiString source = ExtractSourceName(destination);
        if (CopyFileA(source.c_str(), destination.c_str(), FALSE))
            DeleteFileA(source.c_str());
        else
            ++failed;
    }
    if (failed != 0) {
        std::fprintf(stderr, "setup_move: %d of %d files not moved\n", failed, list.Count());
        return 1;
    }
    return 0;
}
