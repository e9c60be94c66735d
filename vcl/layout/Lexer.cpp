/*
 * Turns layout text into tokens one at a time. Next skips white space, records the line and picks
 * a reader by the first character: names, integers, strings, binary blocks or single punctuation
 * characters. The readers move pos_ past what they consume and count line breaks in line_, so each
 * token and each error names its line. Malformed input always ends in LayoutSyntaxError, which
 * throws.
 */
#include "vcl/layout/Lexer.h"

#include "vcl/Exception.h"
#include "win32/Cp1252Text.h"

#include <cctype>
#include <limits>

using win32::Cp1252;

namespace vcl {

namespace {

constexpr int kMaxCharCode = 255;
constexpr int kDecimalBase = 10;
constexpr int kHexBase = 16;
// Sixteen hex digits fill 64 bits exactly, so capping the count keeps the hex magnitude from
// overflowing.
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
// Returns the value of one hex digit in either case, or -1 for any other character; callers treat
// -1 as a stop or an error.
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
    throw Exception("Formularbeschreibung, Zeile " + std::to_string(line) + ": " + what);
}

TLayoutToken TLayoutLexer::Next() {
    SkipSpace();
    TLayoutToken t;
    // Taken after SkipSpace, so the token carries the line it starts on; at the end of the text
    // the token keeps Kind End.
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
        // A '-' counts as a number only when a digit or '$' follows at once, so '-5' and '-$10'
        // are single tokens; a lone '-' is not punctuation and fails below.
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
        LayoutSyntaxError(line_, "unerwartetes Zeichen " + Describe(c));
    }
    return t;
}

// Printable ASCII is shown quoted, anything else by its byte code, e.g. a tab as #9.
AnsiString TLayoutLexer::Describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte < 0x7F)
        return AnsiString("'") + c + "'";
    AnsiString code = "#"; // appended, not "#" + ...: GCC 12 warns falsely on the latter
    code += std::to_string(byte);
    return code;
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
        // A dot must be followed by an identifier start, so 'Font.Name' is one name while 'Font.'
        // or 'Font.1' fails.
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (pos_ >= text_.size() || !IsIdentStart(text_[pos_]))
                LayoutSyntaxError(line_, "Name '" + AnsiString(text_.substr(start, pos_ - start)) +
                                             "' muss nach dem Punkt weitergehen");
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
                LayoutSyntaxError(line_, "Hexadezimalzahl ist zu lang");
            magnitude = magnitude * kHexBase + static_cast<unsigned>(HexValue(text_[pos_]));
            ++pos_;
        }
        if (digits == 0)
            LayoutSyntaxError(line_, Cp1252("auf '$' müssen Hexadezimalziffern folgen"));
    } else {
        // One past the largest magnitude, which only a negative number may reach.
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            const unsigned digit = static_cast<unsigned>(text_[pos_] - '0');
            // Rejects a digit that would push magnitude past limit: with limit
            // 9223372036854775808, 922337203685477580 followed by 9 fails because it exceeds
            // (limit - 9) / 10 = 922337203685477579, while a following 8 still passes.
            if (magnitude > (limit - digit) / kDecimalBase)
                LayoutSyntaxError(line_, Cp1252("Zahl außerhalb des Wertebereichs"));
            magnitude = magnitude * kDecimalBase + digit;
            ++pos_;
        }
        // Only a negative number may reach limit itself: '-9223372036854775808' is accepted, and
        // the same digits without '-' are out of range.
        if (!negative && magnitude == limit)
            LayoutSyntaxError(line_, Cp1252("Zahl außerhalb des Wertebereichs"));
    }
    if (pos_ < text_.size()) {
        const char c = text_[pos_];
        // A decimal number may not run into '.', 'e' or 'E'. In hex, 'e' is a digit and has
        // already been consumed, and any name character or dot left over makes the number invalid,
        // e.g. '12px'.
        if (!hex && (c == '.' || c == 'e' || c == 'E'))
            LayoutSyntaxError(line_, Cp1252("Gleitkommazahlen werden nicht unterstützt"));
        if (IsIdentChar(c) || c == '.')
            LayoutSyntaxError(line_, Cp1252("ungültige Zahl"));
    }
    // Hexadecimal keeps its bit pattern, so $FFFFFFFFFFFFFFFF reads as -1.
    const auto value = static_cast<std::int64_t>(magnitude);
    // Negation is done on the unsigned magnitude, so a decimal magnitude of 2^63 becomes the int64
    // minimum, and '-$10' gives -16.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : value;
}

AnsiString TLayoutLexer::ReadString() {
    AnsiString out;
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        // Quoted pieces and #nnn codes are read only while they touch; any other character,
        // including a space, ends the string.
        if (c == '\'') {
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                    LayoutSyntaxError(line_, Cp1252("Zeichenkette ohne schließendes Hochkomma"));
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
                // Checked after each digit, so #256 fails at its third digit; leading zeros are
                // allowed, and #065 gives byte 65.
                if (code > kMaxCharCode)
                    LayoutSyntaxError(line_, Cp1252("Zeichencode ist größer als 255"));
                ++digits;
                ++pos_;
            }
            if (digits == 0)
                LayoutSyntaxError(line_, "auf '#' muss ein dezimaler Zeichencode folgen");
            out += static_cast<char>(code);
        } else {
            break;
        }
    }
    // A name character right after the last piece, as in 'abc'x, is refused instead of being read
    // as a separate token.
    if (AtIdentChar())
        LayoutSyntaxError(line_, "unerwarteter Text nach der Zeichenkette");
    return out;
}

TLayoutValue::TBytes TLayoutLexer::ReadBinary() {
    // Kept so that an unclosed block is reported at the line of its '{', not at the end of the
    // text.
    const int openLine = line_;
    ++pos_;
    TLayoutValue::TBytes out;
    int pending = -1; // high nibble waiting for its partner
    for (;;) {
        if (pos_ >= text_.size())
            LayoutSyntaxError(openLine,
                              Cp1252("die hier geöffneten Binärdaten haben kein schließendes '}'"));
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
            LayoutSyntaxError(
                line_,
                Cp1252("Binärdaten enthalten ein Zeichen, das keine Hexadezimalziffer ist: ") +
                    Describe(c));
        // White space, including line breaks, may fall anywhere, even between a byte's two digits.
        // The first digit of a pair is the high nibble, so 'A1' gives 161, and '{0A 1}' fails
        // below with an odd digit count.
        if (pending < 0) {
            pending = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(pending * kHexBase + v));
            pending = -1;
        }
    }
    if (pending >= 0)
        LayoutSyntaxError(line_,
                          Cp1252("Binärdaten haben eine ungerade Anzahl Hexadezimalziffern"));
    return out;
}

} // namespace vcl
