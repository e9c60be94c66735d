// Program texts written in UTF-8 in the source and turned into the Windows-1252 bytes the
// program works in while compiling: Cp1252("Zahl außerhalb des Bereichs"). A character
// Windows-1252 cannot spell stops the compilation.
#pragma once

#include "win32/Cp1252.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace win32 {

// The bytes of a text; N is the size of the UTF-8 literal, which they never exceed.
template <std::size_t N> struct TCp1252Text {
    char Bytes[N] = {};
    std::size_t Size = 0;

    operator std::string() const { return std::string(Bytes, Size); }
};

template <std::size_t N> consteval TCp1252Text<N> Cp1252(const char (&utf8)[N]) {
    TCp1252Text<N> text;
    if (!ForEachCp1252Byte(std::string_view(utf8, N - 1),
                           [&](char byte) { text.Bytes[text.Size++] = byte; }))
        throw "Windows-1252 cannot spell this text"; // not a constant: the build stops here
    return text;
}

template <std::size_t N> std::string operator+(const TCp1252Text<N>& text, const std::string& s) {
    return std::string(text) + s;
}
template <std::size_t N> std::string operator+(const std::string& s, const TCp1252Text<N>& text) {
    return s + std::string(text);
}

} // namespace win32
