// A list file's bytes split into entries: never a line break or a zero byte inside an
// entry, never more text out than went in, and the entries rebuild the text before its
// first zero byte.
#include "vcl/StringList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TStringList list;
    list.SetText(bytes);

    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    std::size_t at = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const AnsiString& entry = list.Strings(i);
        if (entry.find_first_of(std::string_view("\r\n\0", 3)) != AnsiString::npos)
            std::abort();
        if (text.compare(at, entry.size(), entry) != 0)
            std::abort();
        at += entry.size();
        // Each entry but a last one without a break is followed by CR LF, CR or LF.
        if (at < text.size()) {
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                at += 2;
            else if (text[at] == '\r' || text[at] == '\n')
                ++at;
            else
                std::abort();
        }
    }
    if (at != text.size())
        std::abort();
    return 0;
}
