// The file a list line moves: the whole last component of the line or nothing, never a
// cut or joined name, never a name with a separator, never longer than the name buffer.
#include "app/SourceName.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kExamined = 260;
constexpr std::size_t kLongestName = 254;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnsiString line(reinterpret_cast<const char*>(data), size);
    const AnsiString name = ExtractSourceName(line);
    if (name.empty())
        return 0;
    if (line.size() > kExamined || name.size() > kLongestName)
        std::abort();
    if (name.find_first_of("\\/") != AnsiString::npos || name == "." || name == "..")
        std::abort();
    // The name ends the line and starts after a separator, after "X:" or at its start.
    if (line.size() < name.size() || line.compare(line.size() - name.size(), name.size(), name))
        std::abort();
    const std::size_t start = line.size() - name.size();
    const bool afterSeparator = start > 0 && (line[start - 1] == '\\' || line[start - 1] == '/');
    const bool afterDrive = start == 2 && line[1] == ':';
    if (!(start == 0 || afterSeparator || afterDrive))
        std::abort();
    return 0;
}
