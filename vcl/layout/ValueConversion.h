// Turns the identifiers and numbers of a stored layout into property values.
#pragma once

#include "vcl/Exception.h"
#include "vcl/Graphics.h"
#include "vcl/layout/LayoutValue.h"
#include "win32/Cp1252Text.h"

namespace vcl {

bool BoolFromName(const AnsiString& name);
bool BoolFromValue(const TLayoutValue& value);
int IntegerFromValue(const TLayoutValue& value);
TAlign AlignFromName(const AnsiString& name);
// A colour by name (clBtnFace, clRed ...) or by number.
TColor ColorFromValue(const TLayoutValue& value);
TFontStyles FontStylesFromSet(const std::vector<AnsiString>& names);
int CharsetFromValue(const TLayoutValue& value);

// Looks `name` up in a table of (identifier, value) pairs; unknown names are an Exception.
template <typename T, std::size_t N>
T ValueFromName(const AnsiString& name, const std::pair<const char*, T> (&table)[N],
                const char* what) {
    for (const auto& [key, value] : table)
        if (name == key)
            return value;
    throw Exception(win32::Cp1252("Ungültiger Wert ") + name + win32::Cp1252(" für ") + what);
}

} // namespace vcl
