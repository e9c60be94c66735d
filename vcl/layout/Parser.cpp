/*
 * Parses layout text into a TLayoutObject tree by recursive descent over the lexer's tokens. tok_
 * always holds one lookahead token, primed by the constructor, and each rule consumes with Advance
 * only what it accepts. ParseObject reads a header, then properties, then child objects, recursing
 * with a depth count; ParseValue dispatches on the token kind. Keywords compare
 * case-insensitively, and every fault throws through LayoutSyntaxError with a line number.
 */
#include "vcl/layout/Parser.h"

#include "vcl/layout/Lexer.h"
#include "win32/CaseFold.h"
#include "win32/Cp1252Text.h"

using win32::Cp1252;

namespace vcl {

namespace {

// Reads objects, properties and values from the lexer's tokens.
class TLayoutParser {
public:
    explicit TLayoutParser(std::string_view text) : lexer_(text) { Advance(); }

    TLayoutObject ParseRoot() {
        // Empty text, or text with only white space, has no object.
        if (tok_.Kind == TLayoutTokenKind::End)
            LayoutSyntaxError(tok_.Line, "kein Objekt gefunden");
        TLayoutObject root = ParseObject(1);
        // Anything after the root's 'end', even a second object, is refused.
        if (tok_.Kind != TLayoutTokenKind::End)
            LayoutSyntaxError(tok_.Line, "unerwarteter Text nach dem letzten 'end'");
        return root;
    }

private:
    void Advance() { tok_ = lexer_.Next(); }

    bool IsKeyword(std::string_view word) const {
        return tok_.Kind == TLayoutTokenKind::Symbol &&
               win32::SameNameIgnoringCase(tok_.Text, word);
    }
    bool IsChar(char c) const { return tok_.Kind == TLayoutTokenKind::Char && tok_.Char == c; }

    // Header faults name the header's line, even when the text runs on to the next.
    AnsiString ExpectName(int headerLine, const char* what) {
        // Object and class names must be symbols without dots; a dotted one like 'A.B' is refused
        // here, although the lexer reads it as one name.
        if (tok_.Kind != TLayoutTokenKind::Symbol || tok_.Text.find('.') != AnsiString::npos)
            LayoutSyntaxError(headerLine, AnsiString(what) + " erwartet");
        AnsiString name = std::move(tok_.Text);
        Advance();
        return name;
    }

    // `depth` counts the objects from the root; a deeper text is refused before the
    // recursion can exhaust the stack.
    TLayoutObject ParseObject(int depth) {
        // A depth beyond kMaxLayoutNesting fails at the object that crosses it, e.g. the 65th
        // nested level.
        if (depth > kMaxLayoutNesting)
            LayoutSyntaxError(tok_.Line, "Objekte sind tiefer als " +
                                             std::to_string(kMaxLayoutNesting) +
                                             " Ebenen verschachtelt");
        // 'inherited' and 'inline' get their own message instead of the generic "'object'
        // expected".
        if (IsKeyword("inherited") || IsKeyword("inline"))
            LayoutSyntaxError(tok_.Line,
                              "'" + tok_.Text +
                                  Cp1252("'-Objekte werden nicht unterstützt, nur 'object'"));
        if (!IsKeyword("object"))
            LayoutSyntaxError(tok_.Line, "'object' erwartet");
        TLayoutObject obj;
        // The header line is kept for every header fault and for the missing-'end' message.
        obj.Line = tok_.Line;
        Advance();
        obj.Name = ExpectName(obj.Line, "Objektname nach 'object' (object Name: TClass)");
        if (!IsChar(':'))
            LayoutSyntaxError(obj.Line, "':' und Klassenname nach dem Objektnamen '" + obj.Name +
                                            "' erwartet");
        Advance();
        obj.ClassName = ExpectName(obj.Line, "Klassenname nach ':'");

        for (;;) {
            if (tok_.Kind == TLayoutTokenKind::End)
                LayoutSyntaxError(tok_.Line, Cp1252("'end' fehlt für das Objekt '") + obj.Name +
                                                 "' aus Zeile " + std::to_string(obj.Line));
            if (IsKeyword("end")) {
                Advance();
                return obj;
            }
            // The other two keywords recurse as well, so the nested call reports them with the
            // specific message.
            if (IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline")) {
                obj.Children.push_back(ParseObject(depth + 1));
                continue;
            }
            if (tok_.Kind != TLayoutTokenKind::Symbol)
                LayoutSyntaxError(tok_.Line, "Eigenschaftsname, 'object' oder 'end' erwartet");
            // All properties must come before the first child object.
            if (!obj.Children.empty())
                LayoutSyntaxError(tok_.Line, "Eigenschaft '" + tok_.Text +
                                                 "' folgt auf ein enthaltenes Objekt");
            AnsiString name = std::move(tok_.Text);
            const int nameLine = tok_.Line;
            Advance();
            // Every property needs '=' and a value; a bare name fails here.
            if (!IsChar('='))
                LayoutSyntaxError(tok_.Line,
                                  "'=' nach dem Eigenschaftsnamen '" + name + "' erwartet");
            Advance();
            // nameLine lets a missing value at the end of the text be reported on the property's
            // line.
            TLayoutValue value = ParseValue(nameLine);
            obj.Properties.emplace_back(std::move(name), std::move(value));
        }
    }

    TLayoutValue ParseValue(int nameLine) {
        switch (tok_.Kind) {
        case TLayoutTokenKind::End:
            // LayoutSyntaxError does not return, so this case does not fall through.
            LayoutSyntaxError(nameLine, "Eigenschaft hat keinen Wert");
        case TLayoutTokenKind::Integer: {
            const std::int64_t v = tok_.Integer;
            Advance();
            return TLayoutValue::Integer(v);
        }
        case TLayoutTokenKind::String:
            return TLayoutValue::String(ParseStringSum());
        case TLayoutTokenKind::Symbol: {
            // Without this check, 'Caption =' followed by 'end' would take 'end' as the value and
            // swallow the object's close; any letter case counts.
            if (IsKeyword("object") || IsKeyword("end"))
                LayoutSyntaxError(tok_.Line, "Eigenschaft hat keinen Wert");
            TLayoutValue v = TLayoutValue::Identifier(std::move(tok_.Text));
            Advance();
            return v;
        }
        case TLayoutTokenKind::Binary: {
            TLayoutValue v = TLayoutValue::Binary(std::move(tok_.Bytes));
            Advance();
            return v;
        }
        case TLayoutTokenKind::Char:
            break;
        }
        // Only Char tokens reach here.
        if (IsChar('['))
            return ParseSet();
        if (IsChar('('))
            LayoutSyntaxError(tok_.Line, Cp1252("Wertelisten '( ... )' werden nicht unterstützt"));
        if (IsChar('<'))
            LayoutSyntaxError(tok_.Line, Cp1252("Sammlungen '< ... >' werden nicht unterstützt"));
        LayoutSyntaxError(tok_.Line,
                          AnsiString("unerwartetes '") + tok_.Char + "' anstelle eines Werts");
    }

    // 'a' + 'b' joins across line breaks.
    AnsiString ParseStringSum() {
        AnsiString out = std::move(tok_.Text);
        Advance();
        // Only a string may follow '+', so 'a' + 5 fails, while 'ab' + #13 + 'c' joins its three
        // pieces into one value.
        while (IsChar('+')) {
            Advance();
            if (tok_.Kind != TLayoutTokenKind::String)
                LayoutSyntaxError(tok_.Line, "Zeichenkette nach '+' erwartet");
            out += tok_.Text;
            Advance();
        }
        return out;
    }

    TLayoutValue ParseSet() {
        const int openLine = tok_.Line;
        Advance();
        TLayoutValue::TSetItems items;
        // An empty set '[]' is allowed and yields no items.
        if (IsChar(']')) {
            Advance();
            return TLayoutValue::Set(std::move(items));
        }
        for (;;) {
            if (tok_.Kind == TLayoutTokenKind::End)
                LayoutSyntaxError(openLine,
                                  Cp1252("die hier geöffnete Menge hat kein schließendes ']'"));
            // Items must be names, so a trailing comma, as in '[a,]', fails here on the ']'.
            if (tok_.Kind != TLayoutTokenKind::Symbol)
                LayoutSyntaxError(tok_.Line, Cp1252("Elemente einer Menge müssen Bezeichner sein"));
            items.push_back(std::move(tok_.Text));
            Advance();
            if (IsChar(']')) {
                Advance();
                return TLayoutValue::Set(std::move(items));
            }
            // End of text after an item is reported at the line of the '[', like the unclosed set
            // above.
            if (tok_.Kind == TLayoutTokenKind::End)
                LayoutSyntaxError(openLine,
                                  Cp1252("die hier geöffnete Menge hat kein schließendes ']'"));
            if (!IsChar(','))
                LayoutSyntaxError(tok_.Line, "',' oder ']' in der Menge erwartet");
            Advance();
        }
    }

    TLayoutLexer lexer_;
    TLayoutToken tok_;
};

} // namespace

TLayoutObject ParseLayout(std::string_view text) {
    return TLayoutParser(text).ParseRoot();
}

} // namespace vcl
