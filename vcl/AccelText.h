// A caption with an accelerator as the platform writes it: "&&" shows one ampersand and
// "&x" shows x underlined; x is the key that presses the control.
#pragma once

#include "vcl/Types.h"

class TCanvas;

namespace vcl {

struct TAccelText {
    AnsiString Text;              // what is shown, without the markers
    std::size_t Underline = npos; // index in Text of the accelerator
    static constexpr std::size_t npos = AnsiString::npos;

    static TAccelText Parse(const AnsiString& caption);
    // The accelerator in lower case, 0 when there is none.
    char Key() const;
    // Draws Text at (x, y) in the canvas's font, clipped to `clip`, and underlines the
    // accelerator in the font's colour.
    void Draw(TCanvas& canvas, const TRect& clip, int x, int y) const;
};

} // namespace vcl
