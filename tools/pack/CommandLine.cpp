/*
 * Turns setup-pack's argument list into a CommandLine that carries either Help, an Error message,
 * or the PackOptions for a pack. ParseCommandLine reads the arguments once, left to right. It
 * takes the value that follows --drive and --setup-dir, and it collects every other argument as a
 * positional. kUsage is the text printed for help and after an argument error.
 */
#include "tools/pack/CommandLine.h"

namespace pack {

const char* const kUsage =
    "usage: setup-pack STAGING OUTPUT [--drive LETTER] [--windows] [--setup-dir DIR]\n"
    "\n"
    "Packs the folder STAGING, laid out as the target drive (STAGING/App/prog.exe is\n"
    "installed to C:\\App\\prog.exe), into an archive Setup installs: InstDir.inf,\n"
    "InstFile.inf, every file flat beside them, and Setup itself.\n"
    "OUTPUT ending in .zip, .tar.gz or .tgz is written as that archive, otherwise as a\n"
    "folder; it must not exist yet. A pack that is refused or interrupted leaves nothing.\n"
    "\n"
    "  --drive LETTER   the drive STAGING stands for (default C)\n"
    "  --windows        ship Setup.exe and FILE.dll instead of Setup and libFILE.so\n"
    "  --setup-dir DIR  take Setup's files from DIR instead of the build\n"
    "\n"
    "Exit status: 0 packed, 1 refused (nothing written), 2 wrong arguments.\n";

namespace {

bool IsDriveLetter(const std::string& s) {
    return s.size() == 1 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

// Parsing stops at the first help flag or the first error, so later arguments are never looked at,
// and Options stays empty whenever Help or Error is set. Options may come before, between or after
// the two positionals.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    PackOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            result.Help = true;
            return result;
        } else if (arg == "--windows") {
            options.Target = Platform::Windows;
        } else if (arg == "--drive") {
            // With nothing after --drive the letter is empty, which IsDriveLetter rejects. A
            // following option such as "--windows" is taken as the value and rejected the same
            // way.
            std::string letter = hasValue ? args[++i] : "";
            // "d:" is accepted like "d": the colon is dropped and Upper then gives 'D'.
            if (letter.size() == 2 && letter[1] == ':')
                letter.pop_back();
            if (!IsDriveLetter(letter)) {
                result.Error = "--drive needs a letter from A to Z";
                return result;
            }
            options.Drive = Upper(letter[0]);
        } else if (arg == "--setup-dir") {
            if (!hasValue) {
                result.Error = "--setup-dir needs a folder";
                return result;
            }
            options.SetupDir = args[++i];
        } else if (arg == "--") {
            positional.insert(positional.end(), args.begin() + static_cast<long>(i) + 1,
                              args.end());
            break;
        } else if (arg.size() > 1 && arg[0] == '-') {
            result.Error = "unknown option " + arg;
            return result;
        } else {
            positional.push_back(arg);
        }
    }
    // Exactly two non-empty positionals are required; "a b c" or an empty "" argument is refused
    // here.
    if (positional.size() != 2 || positional[0].empty() || positional[1].empty()) {
        result.Error = "need STAGING and OUTPUT";
        return result;
    }
    // "out/" names the folder "out": its name decides the kind and the temporary beside it.
    std::string output = positional[1];
    // The loop always keeps one character, so "/" stays "/" while "out//" becomes "out".
    while (output.size() > 1 && output.back() == '/')
        output.pop_back();
    options.Staging = positional[0];
    options.Output = output;
    result.Options = options;
    return result;
}

} // namespace pack
