/*
 * Parses captions that mark an accelerator letter with "&" and draws them with that letter
 * underlined. Parse strips the markers and remembers the first marked position; Key returns that
 * letter in lower case. Draw writes the text, then fills a one-row bar in the font colour under
 * the marked letter.
 */
#include "vcl/AccelText.h"

#include "vcl/Canvas.h"

#include <cctype>

namespace vcl {

namespace {
// Rows between the baseline and the underline: one row of gap below the letters.
constexpr int kUnderlineBelowBaseline = 1;
constexpr int kUnderlineThickness = 1;
} // namespace

TAccelText TAccelText::Parse(const AnsiString& caption) {
    TAccelText out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "&&" gives a literal "&", and a trailing lone "&" is kept as it is: "Save &As && Exit"
        // becomes "Save As & Exit" with Underline 5.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && out.Underline == npos)
                out.Underline = out.Text.size();
        }
        out.Text += caption[i];
    }
    return out;
}

char TAccelText::Key() const {
    if (Underline == npos)
        return 0;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(Text[Underline])));
}

void TAccelText::Draw(TCanvas& canvas, const TRect& clip, int x, int y) const {
    canvas.TextRect(clip, x, y, Text);
    if (Underline == npos)
        return;
    // The bar's edges are the widths of the text up to the marked letter and up to just after it.
    int left = x + canvas.TextWidth(Text.substr(0, Underline));
    int right = x + canvas.TextWidth(Text.substr(0, Underline + 1));
    int row = y + canvas.TextMetrics().Ascent + kUnderlineBelowBaseline;
    // The brush is saved and restored, so the underline colour does not carry over into later
    // fills.
    TBrush saved = *canvas.Brush();
    canvas.Brush()->SetColor(canvas.Font()->Color());
    canvas.FillRect(TRect{left, row, right, row + kUnderlineThickness}.Intersect(clip));
    *canvas.Brush() = saved;
}

} // namespace vcl
