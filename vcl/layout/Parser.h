// Reads the text of a stored layout (the "object Form1: TForm1 ... end" format) into a
// tree of objects.
#pragma once

#include "vcl/layout/LayoutObject.h"

#include <string_view>

namespace vcl {

// How deeply objects may nest, the root counting as one; far more than any real window.
inline constexpr int kMaxLayoutNesting = 64;

// Parses one top-level object. Throws Exception naming the line on any syntax error.
TLayoutObject ParseLayout(std::string_view text);

} // namespace vcl
