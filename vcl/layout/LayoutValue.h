// One property value of a stored layout: an integer, a string, an identifier, a set of
// identifiers or binary data.
#pragma once

#include "vcl/Types.h"

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace vcl {

enum class TLayoutValueKind { Integer, String, Identifier, Set, Binary };

// One property value. Strings and binary data are raw bytes (Windows-1252 for strings).
struct TLayoutValue {
    // An identifier keeps its own type so it never mixes with a string of the same bytes.
    struct TIdent {
        AnsiString Name;
        friend bool operator==(const TIdent&, const TIdent&) = default;
    };
    using TSetItems = std::vector<AnsiString>;
    using TBytes = std::vector<std::uint8_t>;

    std::variant<std::int64_t, AnsiString, TIdent, TSetItems, TBytes> Value;

    static TLayoutValue Integer(std::int64_t v) { return {v}; }
    static TLayoutValue String(AnsiString s) { return {std::move(s)}; }
    static TLayoutValue Identifier(AnsiString name) { return {TIdent{std::move(name)}}; }
    static TLayoutValue Set(TSetItems items) { return {std::move(items)}; }
    static TLayoutValue Binary(TBytes bytes) { return {std::move(bytes)}; }

    TLayoutValueKind Kind() const { return static_cast<TLayoutValueKind>(Value.index()); }

    // Each accessor throws Exception naming the expected and the actual kind.
    std::int64_t AsInteger() const;
    const AnsiString& AsString() const;
    const AnsiString& AsIdentifier() const;
    const TSetItems& AsSet() const;
    const TBytes& AsBinary() const;

    friend bool operator==(const TLayoutValue&, const TLayoutValue&) = default;
};

// "Integer", "String", ... for messages.
const char* LayoutValueKindName(TLayoutValueKind kind);

} // namespace vcl
