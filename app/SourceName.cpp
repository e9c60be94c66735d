#include "app/SourceName.h"

namespace {

constexpr std::size_t kExaminedChars = 260;
constexpr std::size_t kMaxNameChars = 254;

} // namespace

AnsiString ExtractSourceName(const AnsiString& line) {
    // The last component runs to the end of the line: beyond the examined part it would be
    // cut, and a cut name picks another file than the one the line names.
    if (line.size() > kExaminedChars)
        return {};
    std::size_t separator = line.find_last_of("\\/");
    AnsiString component;
    if (separator != AnsiString::npos)
        component = line.substr(separator + 1);
    else if (line.size() >= 2 && line[1] == ':')
        component = line.substr(2);
    else
        component = line;
    // "." and ".." name folders, not files.
    if (component == "." || component == "..")
        return {};
    // A longer name would not fit the name buffer; refusing it makes the move fail.
    if (component.size() > kMaxNameChars)
        return {};
    return component;
}
