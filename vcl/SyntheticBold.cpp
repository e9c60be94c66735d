/*
 * Each character's advance grows by the overhang in measuring and in drawing alike, so
 * SyntheticBoldWidth of a text equals DrawSyntheticBold's returned x minus its starting x.
 */
#include "vcl/SyntheticBold.h"

namespace vcl {

int SyntheticBoldWidth(const AnsiString& text, const TCharAdvance& advance) {
    int width = 0;
    for (char ch : text)
        width += advance(ch) + kSyntheticBoldOverhang;
    return width;
}

int DrawSyntheticBold(int x, const AnsiString& text, const TCharAdvance& advance,
                      const TDrawChar& draw) {
    for (char ch : text) {
        draw(x, ch);
        draw(x + kSyntheticBoldOverhang, ch);
        x += advance(ch) + kSyntheticBoldOverhang;
    }
    return x;
}

} // namespace vcl
