// A list file's bytes as the program reads them: each entry a line ended by CR LF.
#pragma once

#include <string>
#include <vector>

namespace testprefix {

inline std::string ListText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace testprefix
