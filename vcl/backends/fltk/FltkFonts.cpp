/*
 * Turns the component library's font specs into FLTK faces and sizes, caching each resolved spec
 * for the life of the object. Resolve asks fontconfig whether the family is installed and whether
 * it has a bold face. It registers an FLTK face for that family, or for the default sans of the
 * same weight, then searches for the size whose line pitch is the spec's height plus internal
 * leading. TextWidth and DrawText first select the resolved font, so they leave it as FLTK's
 * current font. Overstruck bold is measured and drawn one character at a time from cached advances
 * of the regular face.
 */
#include "vcl/backends/fltk/FltkFonts.h"

#include "vcl/SyntheticBold.h"
#include "vcl/backends/fltk/FontconfigSetup.h"
#include "win32/Cp1252.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <memory>

namespace vcl::fltk {

namespace {

// A font's line pitch is its character height plus this much internal leading.
constexpr int kInternalLeading = 2;
// Sizes tried when looking for a line pitch: generous above the pitch itself.
constexpr int kLargestSizeFactor = 2;
// FLTK's face names start with a style letter.
constexpr char kRegularPrefix = ' ';
constexpr char kBoldPrefix = 'B';
// The average character width is this string's width divided by kAlphabetLength, so the count must
// stay equal to the string's 52 letters.
constexpr const char* kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kAlphabetLength = 52;
// Marks a slot of TFltkFont::Advances that has not been measured yet.
constexpr int kUnmeasured = -1;

struct TPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct TObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct TFontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

struct TFamilyFaces {
    bool Installed = false;
    bool HasBold = false;
};

// An empty name leaves Installed false, so Resolve falls back to the default sans. Installed
// becomes true as soon as fontconfig lists any font of the family, and HasBold becomes true when
// any listed font weighs demibold or more.
TFamilyFaces FamilyFaces(const std::string& name) {
    TFamilyFaces faces;
    if (name.empty())
        return faces;
    TPattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    std::unique_ptr<FcObjectSet, TObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, static_cast<char*>(nullptr)));
    // Listing (unlike matching) ignores aliases: only fonts that carry the family count.
    std::unique_ptr<FcFontSet, TFontSetDeleter> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts)
        return faces;
    for (int i = 0; i < fonts->nfont; ++i) {
        faces.Installed = true;
        // When a listed font carries no weight, FcPatternGetInteger leaves this value untouched,
        // so the font counts as regular.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight);
        faces.HasBold = faces.HasBold || weight >= FC_WEIGHT_DEMIBOLD;
    }
    return faces;
}

// Runs the sans-serif alias through fontconfig's configured and default substitutions at the
// wanted weight and takes the family of the best match. When nothing matches, the name "sans" is
// returned.
std::string DefaultSansFamily(bool bold) {
    TPattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    TPattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* family = nullptr;
    if (match && FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        return reinterpret_cast<const char*>(family);
    return "sans";
}

// The line pitch of a face at an FLTK size; opens that size.
int Pitch(Fl_Font face, Fl_Fontsize size) {
    fl_font(face, size);
    return fl_height();
}

// The size whose pitch is exactly right, else the one coming nearest from below. FLTK
// keeps every size it opens, so the search starts where pitch and size agree (raster
// faces) and moves one size at a time.
Fl_Fontsize SizeForPitch(Fl_Font face, int wanted) {
    // For example, with wanted 15: if size 15 has pitch 17, the search steps down to 14, 13 and so
    // on until the pitch is at most 15. It then grows while the next size's pitch stays at most
    // 15, stopping at size 30.
    Fl_Fontsize size = wanted;
    int pitch = Pitch(face, size);
    while (pitch > wanted && size > 1)
        pitch = Pitch(face, --size);
    while (pitch < wanted && size < wanted * kLargestSizeFactor) {
        int larger = Pitch(face, size + 1);
        if (larger > wanted)
            break;
        pitch = larger;
        ++size;
    }
    return size;
}

} // namespace

TFltkFonts::TFltkFonts() {
    AddRasterFonts();
}

Fl_Font TFltkFonts::Face(const std::string& family, bool bold) {
    auto key = std::make_pair(family, bold);
    if (auto it = faces_.find(key); it != faces_.end())
        return it->second;
    // Each new family and bold pair takes the next slot after FL_FREE_FONT. Entries are never
    // removed, so faces_.size() is always the next unused slot.
    Fl_Font face = static_cast<Fl_Font>(FL_FREE_FONT + static_cast<int>(faces_.size()));
    // The deque keeps earlier names in place as it grows, so the pointers FLTK holds stay valid.
    faceNames_.push_back((bold ? kBoldPrefix : kRegularPrefix) + family);
    Fl::set_font(face, faceNames_.back().c_str());
    faces_.emplace(key, face);
    return face;
}

const TFltkFont& TFltkFonts::Resolve(const TFontSpec& spec) {
    auto key = std::make_tuple(spec.Name, spec.Height, spec.Bold);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;

    TFltkFont font;
    std::string name = win32::Cp1252ToUtf8(spec.Name);
    TFamilyFaces faces = FamilyFaces(name);
    // A family that is missing falls back to the default sans, which has a real bold. Overstriking
    // is used only for an installed family that lacks a bold face.
    font.Overstrike = spec.Bold && faces.Installed && !faces.HasBold;
    if (faces.Installed)
        font.Face = Face(name, spec.Bold && !font.Overstrike);
    else
        font.Face = Face(DefaultSansFamily(spec.Bold), spec.Bold);
    // For example, a spec height of 13 asks for a line pitch of 15.
    font.Size = SizeForPitch(font.Face, spec.Height + kInternalLeading);
    font.Advances.fill(kUnmeasured);

    fl_font(font.Face, font.Size);
    font.Metrics.Height = fl_height();
    font.Metrics.Ascent = fl_height() - fl_descent();
    double letters = fl_width(kAlphabet, kAlphabetLength);
    // Overstriking widens each character by kSyntheticBoldOverhang, so the average width grows by
    // the same amount.
    font.Metrics.AveCharWidth = static_cast<int>(std::lround(letters / kAlphabetLength)) +
                                (font.Overstrike ? kSyntheticBoldOverhang : 0);
    // Map nodes do not move, so the returned reference stays valid while this object lives.
    return fonts_.emplace(key, font).first->second;
}

const TFltkFont& TFltkFonts::Select(const TFontSpec& spec) {
    const TFltkFont& font = Resolve(spec);
    fl_font(font.Face, font.Size);
    return font;
}

int TFltkFonts::Advance(const TFltkFont& font, char ch) {
    // The byte is cast to unsigned char so that Windows-1252 bytes from 0x80 up index 128 to 255
    // rather than a negative slot. Advances is mutable, which lets the cache fill through a const
    // font.
    int& advance = font.Advances[static_cast<unsigned char>(ch)];
    if (advance == kUnmeasured) {
        // FLTK measures UTF-8, so the single Windows-1252 byte is converted before measuring.
        std::string utf8 = win32::Cp1252ToUtf8(AnsiString(1, ch));
        advance =
            static_cast<int>(std::lround(fl_width(utf8.c_str(), static_cast<int>(utf8.size()))));
    }
    return advance;
}

int TFltkFonts::TextWidth(const AnsiString& text, const TFontSpec& spec) {
    const TFltkFont& font = Select(spec);
    // Overstruck text is as wide as SyntheticBoldWidth makes it from the regular face's
    // per-character advances. Measuring the whole string in the regular face would leave out the
    // overhang.
    if (font.Overstrike)
        return SyntheticBoldWidth(text, [&](char ch) { return Advance(font, ch); });
    std::string utf8 = win32::Cp1252ToUtf8(text);
    return static_cast<int>(std::lround(fl_width(utf8.c_str(), static_cast<int>(utf8.size()))));
}

void TFltkFonts::DrawText(TPoint cell, const AnsiString& text, const TFontSpec& spec) {
    const TFltkFont& font = Select(spec);
    // fl_draw places text by its baseline, which lies one ascent below the cell's top edge.
    int baseline = cell.Y + font.Metrics.Ascent;
    if (!font.Overstrike) {
        std::string utf8 = win32::Cp1252ToUtf8(text);
        fl_draw(utf8.c_str(), static_cast<int>(utf8.size()), cell.X, baseline);
        return;
    }
    // Overstruck text is drawn character by character at the x positions DrawSyntheticBold derives
    // from the cached advances.
    DrawSyntheticBold(
        cell.X, text, [&](char ch) { return Advance(font, ch); },
        [&](int x, char ch) {
            std::string utf8 = win32::Cp1252ToUtf8(AnsiString(1, ch));
            fl_draw(utf8.c_str(), static_cast<int>(utf8.size()), x, baseline);
        });
}

} // namespace vcl::fltk
