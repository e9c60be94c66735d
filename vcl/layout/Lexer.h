// Splits a stored layout into tokens: names, numbers, strings, binary data and the
// format's punctuation. Line breaks are plain white space in this format.
#pragma once

#include "vcl/layout/LayoutValue.h"

#include <cstdint>
#include <string_view>

namespace vcl {

enum class TLayoutTokenKind { End, Symbol, Integer, String, Binary, Char };

struct TLayoutToken {
    TLayoutTokenKind Kind = TLayoutTokenKind::End;
    int Line = 1;
    AnsiString Text;            // Symbol name, string bytes
    std::int64_t Integer = 0;   // Integer
    TLayoutValue::TBytes Bytes; // Binary
    char Char = 0;              // Char: one of = : [ ] , + ( ) < >
};

// A syntax fault: an Exception naming the line.
[[noreturn]] void LayoutSyntaxError(int line, const AnsiString& what);

class TLayoutLexer {
public:
    explicit TLayoutLexer(std::string_view text) : text_(text) {}
    TLayoutToken Next();

private:
    static AnsiString Describe(char c);
    void SkipSpace();
    AnsiString ReadDottedName();
    std::int64_t ReadInteger();
    // Quoted pieces and #nnn codes written side by side form one string.
    AnsiString ReadString();
    TLayoutValue::TBytes ReadBinary();

    bool AtIdentChar() const;

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace vcl
