// Bold made from a face that has none, as the platform makes it from a raster font: every
// glyph drawn a second time one pixel to the right, every character's advance one pixel
// wider. Measuring, wrapping and centring use the same widths as drawing.
#pragma once

#include "vcl/Types.h"

#include <functional>

namespace vcl {

// The extra pixel the second stroke adds to each character.
inline constexpr int kSyntheticBoldOverhang = 1;

// Advance of one Windows-1252 character in the regular face, in pixels.
using TCharAdvance = std::function<int(char)>;
// Draws one character of the regular face with its cell's left edge at x.
using TDrawChar = std::function<void(int x, char ch)>;

int SyntheticBoldWidth(const AnsiString& text, const TCharAdvance& advance);

// Draws `text` starting at x; returns the x after its last character.
int DrawSyntheticBold(int x, const AnsiString& text, const TCharAdvance& advance,
                      const TDrawChar& draw);

} // namespace vcl
