// Fonts for the component library's font specs: the family fontconfig really has (or a
// sans of the same weight), at the FLTK size whose line pitch matches the spec. Bold of a
// family without a bold face is made from its regular face by overstriking.
#pragma once

#include "vcl/Backend.h"

#include <FL/Enumerations.H>

#include <array>
#include <deque>
#include <map>
#include <string>
#include <tuple>

namespace vcl::fltk {

struct TFltkFont {
    Fl_Font Face = FL_HELVETICA;
    Fl_Fontsize Size = FL_NORMAL_SIZE;
    TFontMetrics Metrics;
    bool Overstrike = false; // bold made from the regular face
    // Advances of the regular face by Windows-1252 byte; negative until measured.
    mutable std::array<int, 256> Advances;
};

// Needs an open display. Makes the resolved font FLTK's current one where it says so.
class TFltkFonts {
public:
    // Makes the raster fonts the layouts ask for visible first.
    TFltkFonts();

    const TFltkFont& Resolve(const TFontSpec& spec);
    int TextWidth(const AnsiString& text, const TFontSpec& spec);
    // Draws in FLTK's current colour and clip, the text cell's top-left corner at `cell`.
    void DrawText(TPoint cell, const AnsiString& text, const TFontSpec& spec);

private:
    Fl_Font Face(const std::string& family, bool bold);
    const TFltkFont& Select(const TFontSpec& spec);
    // Needs the font selected.
    int Advance(const TFltkFont& font, char ch);

    std::map<std::tuple<AnsiString, int, bool>, TFltkFont> fonts_;
    std::map<std::pair<std::string, bool>, Fl_Font> faces_;
    std::deque<std::string> faceNames_; // FLTK keeps pointers to the names it is given
};

} // namespace vcl::fltk
