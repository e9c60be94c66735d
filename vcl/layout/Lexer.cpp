#include "vcl/layout/Lexer.h"

#include "vcl/Exception.h"

#include <cctype>
#include <limits>

namespace vcl {

namespace {

constexpr int kMaxCharCode = 255;
constexpr int kDecimalBase = 10;
constexpr int kHexBase = 16;
constexpr int kHexDigitsPerInt64 = 16;

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

void LayoutSyntaxError(int line, const AnsiString& what) {
    throw Exception("Form description, line " + std::to_string(line) + ": " + what);
}

TLayoutToken TLayoutLexer::Next() {
    SkipSpace();
    TLayoutToken t;
    t.Line = line_;
    if (pos_ >= text_.size())
        return t;
    const char c = text_[pos_];
    if (IsIdentStart(c)) {
        t.Kind = TLayoutTokenKind::Symbol;
        t.Text = ReadDottedName();
    } else if (IsDigit(c) || c == '$' ||
               (c == '-' && pos_ + 1 < text_.size() &&
                (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == '$'))) {
        t.Kind = TLayoutTokenKind::Integer;
        t.Integer = ReadInteger();
    } else if (c == '\'' || c == '#') {
        t.Kind = TLayoutTokenKind::String;
        t.Text = ReadString();
    } else if (c == '{') {
        t.Kind = TLayoutTokenKind::Binary;
        t.Bytes = ReadBinary();
    } else if (AnsiString("=:[],+()<>").find(c) != AnsiString::npos) {
        t.Kind = TLayoutTokenKind::Char;
        t.Char = c;
        ++pos_;
    } else {
        LayoutSyntaxError(line_, "unexpected character " + Describe(c));
    }
    return t;
}

AnsiString TLayoutLexer::Describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte < 0x7F)
        return AnsiString("'") + c + "'";
    return "#" + std::to_string(byte);
}

void TLayoutLexer::SkipSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n')
            ++line_;
        else if (c != ' ' && c != '\t' && c != '\r')
            return;
        ++pos_;
    }
}

bool TLayoutLexer::AtIdentChar() const {
    return pos_ < text_.size() && IsIdentChar(text_[pos_]);
}

AnsiString TLayoutLexer::ReadDottedName() {
    const std::size_t start = pos_;
    for (;;) {
        while (AtIdentChar())
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (pos_ >= text_.size() || !IsIdentStart(text_[pos_]))
                LayoutSyntaxError(line_, "name '" + AnsiString(text_.substr(start, pos_ - start)) +
                                "' must continue after the dot");
            continue;
        }
        return AnsiString(text_.substr(start, pos_ - start));
    }
}

std::int64_t TLayoutLexer::ReadInteger() {
    const bool negative = text_[pos_] == '-';
    if (negative)
        ++pos_;
    std::uint64_t magnitude = 0;
    bool hex = false;
    if (text_[pos_] == '$') {
        hex = true;
        ++pos_;
        int digits = 0;
        while (pos_ < text_.size() && HexValue(text_[pos_]) >= 0) {
            if (++digits > kHexDigitsPerInt64)
                LayoutSyntaxError(line_, "hexadecimal number is too long");
            magnitude = magnitude * kHexBase + static_cast<unsigned>(HexValue(text_[pos_]));
            ++pos_;
        }
        if (digits == 0)
            LayoutSyntaxError(line_, "'$' must be followed by hexadecimal digits");
    } else {
        // One past the largest magnitude, which only a negative number may reach.
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            const unsigned digit = static_cast<unsigned>(text_[pos_] - '0');
            if (magnitude > (limit - digit) / kDecimalBase)
                LayoutSyntaxError(line_, "number is out of range");
            magnitude = magnitude * kDecimalBase + digit;
            ++pos_;
        }
        if (!negative && magnitude == limit)
            LayoutSyntaxError(line_, "number is out of range");
    }
    if (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (!hex && (c == '.' || c == 'e' || c == 'E'))
            LayoutSyntaxError(line_, "floating-point values are not supported");
        if (IsIdentChar(c) || c == '.')
            LayoutSyntaxError(line_, "malformed number");
    }
    // Hexadecimal keeps its bit pattern, so $FFFFFFFFFFFFFFFF reads as -1.
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative ? static_cast<std::int64_t>(0 - magnitude) : value;
}

AnsiString TLayoutLexer::ReadString() {
    AnsiString out;
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\'') {
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                    LayoutSyntaxError(line_, "unterminated string");
                if (text_[pos_] == '\'') {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                        out += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                out += text_[pos_++];
            }
        } else if (c == '#') {
            ++pos_;
            int code = 0;
            int digits = 0;
            while (pos_ < text_.size() && IsDigit(text_[pos_])) {
                code = code * kDecimalBase + (text_[pos_] - '0');
                if (code > kMaxCharCode)
                    LayoutSyntaxError(line_, "character code is above 255");
                ++digits;
                ++pos_;
            }
            if (digits == 0)
                LayoutSyntaxError(line_, "'#' must be followed by a decimal character code");
            out += static_cast<char>(code);
        } else {
            break;
        }
    }
    if (AtIdentChar())
        LayoutSyntaxError(line_, "unexpected text after string");
    return out;
}

TLayoutValue::TBytes TLayoutLexer::ReadBinary() {
    const int openLine = line_;
    ++pos_;
    TLayoutValue::TBytes out;
    int pending = -1; // high nibble waiting for its partner
    for (;;) {
        if (pos_ >= text_.size())
            LayoutSyntaxError(openLine, "binary data opened here has no closing '}'");
        const char c = text_[pos_++];
        if (c == '}')
            break;
        if (c == '\n') {
            ++line_;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r')
            continue;
        const int v = HexValue(c);
        if (v < 0)
            LayoutSyntaxError(line_, "binary data holds a non-hexadecimal character " + Describe(c));
        if (pending < 0) {
            pending = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(pending * kHexBase + v));
            pending = -1;
        }
    }
    if (pending >= 0)
        LayoutSyntaxError(line_, "binary data has an odd number of hexadecimal digits");
    return out;
}

} // namespace vcl
