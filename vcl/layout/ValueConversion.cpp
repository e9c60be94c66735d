/*
 * Converts values read from a stored layout into typed properties: booleans, integers, alignments,
 * colours, font styles and charsets. Each named value is looked up in a static table of
 * (identifier, value) pairs through ValueFromName. That function throws an Exception naming the
 * bad identifier and the property. Colour and charset also accept a plain integer, which is
 * checked before any name lookup.
 */
#include "vcl/layout/ValueConversion.h"

#include <utility>

namespace vcl {

bool BoolFromName(const AnsiString& name) {
    // Only these two spellings are accepted. The third argument only feeds the error message.
    static const std::pair<const char*, bool> table[] = {{"True", true}, {"False", false}};
    return ValueFromName(name, table, "einen Wahrheitswert");
}

bool BoolFromValue(const TLayoutValue& value) {
    return BoolFromName(value.AsIdentifier());
}

int IntegerFromValue(const TLayoutValue& value) {
    return static_cast<int>(value.AsInteger());
}

TAlign AlignFromName(const AnsiString& name) {
    static const std::pair<const char*, TAlign> table[] = {
        {"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},     {"alBottom", TAlign::alBottom},
        {"alLeft", TAlign::alLeft}, {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient}};
    return ValueFromName(name, table, "Align");
}

TColor ColorFromValue(const TLayoutValue& value) {
    // A number is taken as the colour itself, with no table check; a negative one wraps modulo
    // 2^32, so -1 becomes 0xFFFFFFFF.
    if (value.Kind() == TLayoutValueKind::Integer)
        return TColor{static_cast<std::uint32_t>(value.AsInteger())};
    static const std::pair<const char*, TColor> table[] = {{"clBlack", clBlack},
                                                           {"clRed", clRed},
                                                           {"clWhite", clWhite},
                                                           {"clWindow", clWindow},
                                                           {"clWindowText", clWindowText},
                                                           {"clHighlight", clHighlight},
                                                           {"clBtnFace", clBtnFace},
                                                           {"clBtnShadow", clBtnShadow},
                                                           {"clGrayText", clGrayText},
                                                           {"clBtnText", clBtnText},
                                                           {"clBtnHighlight", clBtnHighlight},
                                                           {"cl3DDkShadow", cl3DDkShadow},
                                                           {"cl3DLight", cl3DLight}};
    return ValueFromName(value.AsIdentifier(), table, "eine Farbe");
}

TFontStyles FontStylesFromSet(const std::vector<AnsiString>& names) {
    static const std::pair<const char*, TFontStyle> table[] = {{"fsBold", fsBold},
                                                               {"fsItalic", fsItalic},
                                                               {"fsUnderline", fsUnderline},
                                                               {"fsStrikeOut", fsStrikeOut}};
    // Starts empty, so an empty set gives no styles. Each name ORs in its bit, and a repeated name
    // changes nothing. One unknown name throws and discards the styles gathered so far.
    TFontStyles styles = 0;
    for (const AnsiString& n : names)
        styles |= ValueFromName(n, table, "Font.Style");
    return styles;
}

int CharsetFromValue(const TLayoutValue& value) {
    // A numeric charset passes through unchanged; only the two names in the table are known by
    // name.
    if (value.Kind() == TLayoutValueKind::Integer)
        return static_cast<int>(value.AsInteger());
    static const std::pair<const char*, int> table[] = {{"ANSI_CHARSET", 0},
                                                        {"DEFAULT_CHARSET", 1}};
    return ValueFromName(value.AsIdentifier(), table, "Font.Charset");
}

} // namespace vcl
