// Reads the text of a stored layout (the "object Form1: TForm1 ... end" format) into a
// tree of objects.
#pragma once

#include "vcl/layout/LayoutObject.h"

#include <string_view>

namespace vcl {

// Parses one top-level object. Throws Exception naming the line on any syntax error.
TLayoutObject ParseLayout(std::string_view text);

} // namespace vcl
