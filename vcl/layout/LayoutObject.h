// One "object Name: TClass ... end" block of a stored layout, with its properties in
// stored order and its child objects.
#pragma once

#include "vcl/layout/LayoutValue.h"

#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

struct TLayoutObject {
    AnsiString Name;
    AnsiString ClassName;
    // In stored order; names may be dotted ("Font.Name", "Icon.Data").
    std::vector<std::pair<AnsiString, TLayoutValue>> Properties;
    std::vector<TLayoutObject> Children;
    int Line = 0; // of the "object" keyword, 1-based

    // Property names compare case-insensitively, as the format's readers always have;
    // nullptr when absent.
    const TLayoutValue* FindProperty(std::string_view name) const;
};

} // namespace vcl
