/*
 * Implements the checked accessors of a layout value and the kind names their messages use. Each
 * accessor returns the stored alternative when the variant holds it, and otherwise throws through
 * WrongKind, whose message names both the actual and the wanted kind.
 */
#include "vcl/layout/LayoutValue.h"

#include "vcl/Exception.h"
#include "win32/Cp1252Text.h"

using win32::Cp1252;

namespace vcl {

namespace {

// Never returns, so the accessors below need no return statement after calling it.
[[noreturn]] void WrongKind(TLayoutValueKind wanted, TLayoutValueKind actual) {
    throw Exception(AnsiString("Formularwert ist ") + LayoutValueKindName(actual) + ", nicht " +
                    LayoutValueKindName(wanted));
}

} // namespace

// Returns a German noun phrase with its article, for use inside messages; the binary phrase goes
// through Cp1252 once, into a static.
const char* LayoutValueKindName(TLayoutValueKind kind) {
    switch (kind) {
    case TLayoutValueKind::Integer:
        return "eine Ganzzahl";
    case TLayoutValueKind::String:
        return "eine Zeichenkette";
    case TLayoutValueKind::Identifier:
        return "ein Bezeichner";
    case TLayoutValueKind::Set:
        return "eine Menge";
    case TLayoutValueKind::Binary: {
        static constexpr auto binary = Cp1252("Binärdaten");
        return binary.Bytes;
    }
    }
    // Reached only for a value outside the enum, such as one cast from an integer.
    return "unbekannt";
}

std::int64_t TLayoutValue::AsInteger() const {
    if (const auto* v = std::get_if<std::int64_t>(&Value))
        return *v;
    WrongKind(TLayoutValueKind::Integer, Kind());
}

const AnsiString& TLayoutValue::AsString() const {
    if (const auto* v = std::get_if<AnsiString>(&Value))
        return *v;
    WrongKind(TLayoutValueKind::String, Kind());
}

const AnsiString& TLayoutValue::AsIdentifier() const {
    if (const auto* v = std::get_if<TIdent>(&Value))
        return v->Name;
    WrongKind(TLayoutValueKind::Identifier, Kind());
}

const TLayoutValue::TSetItems& TLayoutValue::AsSet() const {
    if (const auto* v = std::get_if<TSetItems>(&Value))
        return *v;
    WrongKind(TLayoutValueKind::Set, Kind());
}

const TLayoutValue::TBytes& TLayoutValue::AsBinary() const {
    if (const auto* v = std::get_if<TBytes>(&Value))
        return *v;
    WrongKind(TLayoutValueKind::Binary, Kind());
}

} // namespace vcl
