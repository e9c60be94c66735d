// How the library asks a backend for a font, and the metrics the backend answers with.
#pragma once

#include "vcl/Types.h"

namespace vcl {

// What a backend needs to pick a font. Height is the character height without internal
// leading, in pixels, as a positive number.
struct TFontSpec {
    AnsiString Name;
    int Height = 11;
    bool Bold = false;
    friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

struct TFontMetrics {
    int Height = 0; // line pitch: ascent + descent
    int Ascent = 0;
    int AveCharWidth = 0; // the width tab stops are measured in
};

} // namespace vcl
