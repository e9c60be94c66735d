#include "vcl/layout/Parser.h"

#include "vcl/layout/Lexer.h"
#include "win32/CaseFold.h"

namespace vcl {

namespace {

// Reads objects, properties and values from the lexer's tokens.
class TLayoutParser {
public:
    explicit TLayoutParser(std::string_view text) : lexer_(text) { Advance(); }

    TLayoutObject ParseRoot() {
        if (tok_.Kind == TLayoutTokenKind::End)
            LayoutSyntaxError(tok_.Line, "no object found");
        TLayoutObject root = ParseObject();
        if (tok_.Kind != TLayoutTokenKind::End)
            LayoutSyntaxError(tok_.Line, "unexpected text after the final 'end'");
        return root;
    }

private:
    void Advance() { tok_ = lexer_.Next(); }

    bool IsKeyword(std::string_view word) const {
        return tok_.Kind == TLayoutTokenKind::Symbol && win32::SameNameIgnoringCase(tok_.Text, word);
    }
    bool IsChar(char c) const { return tok_.Kind == TLayoutTokenKind::Char && tok_.Char == c; }

    // Header faults name the header's line, even when the text runs on to the next.
    AnsiString ExpectName(int headerLine, const char* what) {
        if (tok_.Kind != TLayoutTokenKind::Symbol || tok_.Text.find('.') != AnsiString::npos)
            LayoutSyntaxError(headerLine, AnsiString("expected ") + what);
        AnsiString name = std::move(tok_.Text);
        Advance();
        return name;
    }

    TLayoutObject ParseObject() {
        if (IsKeyword("inherited") || IsKeyword("inline"))
            LayoutSyntaxError(tok_.Line, "'" + tok_.Text + "' objects are not supported, only 'object'");
        if (!IsKeyword("object"))
            LayoutSyntaxError(tok_.Line, "expected 'object'");
        TLayoutObject obj;
        obj.Line = tok_.Line;
        Advance();
        obj.Name = ExpectName(obj.Line, "an object name after 'object' (object Name: TClass)");
        if (!IsChar(':'))
            LayoutSyntaxError(obj.Line, "expected ':' and a class name after object name '" + obj.Name + "'");
        Advance();
        obj.ClassName = ExpectName(obj.Line, "a class name after ':'");

        for (;;) {
            if (tok_.Kind == TLayoutTokenKind::End)
                LayoutSyntaxError(tok_.Line, "missing 'end' for object '" + obj.Name + "' opened on line " +
                                    std::to_string(obj.Line));
            if (IsKeyword("end")) {
                Advance();
                return obj;
            }
            if (IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline")) {
                obj.Children.push_back(ParseObject());
                continue;
            }
            if (tok_.Kind != TLayoutTokenKind::Symbol)
                LayoutSyntaxError(tok_.Line, "expected a property name, 'object' or 'end'");
            if (!obj.Children.empty())
                LayoutSyntaxError(tok_.Line, "property '" + tok_.Text + "' follows a child object");
            AnsiString name = std::move(tok_.Text);
            const int nameLine = tok_.Line;
            Advance();
            if (!IsChar('='))
                LayoutSyntaxError(tok_.Line, "expected '=' after property name '" + name + "'");
            Advance();
            TLayoutValue value = ParseValue(nameLine);
            obj.Properties.emplace_back(std::move(name), std::move(value));
        }
    }

    TLayoutValue ParseValue(int nameLine) {
        switch (tok_.Kind) {
        case TLayoutTokenKind::End:
            LayoutSyntaxError(nameLine, "property has no value");
        case TLayoutTokenKind::Integer: {
            const std::int64_t v = tok_.Integer;
            Advance();
            return TLayoutValue::Integer(v);
        }
        case TLayoutTokenKind::String:
            return TLayoutValue::String(ParseStringSum());
        case TLayoutTokenKind::Symbol: {
            if (IsKeyword("object") || IsKeyword("end"))
                LayoutSyntaxError(tok_.Line, "property has no value");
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
        if (IsChar('['))
            return ParseSet();
        if (IsChar('('))
            LayoutSyntaxError(tok_.Line, "value lists '( ... )' are not supported");
        if (IsChar('<'))
            LayoutSyntaxError(tok_.Line, "collections '< ... >' are not supported");
        LayoutSyntaxError(tok_.Line, AnsiString("unexpected '") + tok_.Char + "' where a value belongs");
    }

    // 'a' + 'b' joins across line breaks.
    AnsiString ParseStringSum() {
        AnsiString out = std::move(tok_.Text);
        Advance();
        while (IsChar('+')) {
            Advance();
            if (tok_.Kind != TLayoutTokenKind::String)
                LayoutSyntaxError(tok_.Line, "expected a string after '+'");
            out += tok_.Text;
            Advance();
        }
        return out;
    }

    TLayoutValue ParseSet() {
        const int openLine = tok_.Line;
        Advance();
        TLayoutValue::TSetItems items;
        if (IsChar(']')) {
            Advance();
            return TLayoutValue::Set(std::move(items));
        }
        for (;;) {
            if (tok_.Kind == TLayoutTokenKind::End)
                LayoutSyntaxError(openLine, "set opened here has no closing ']'");
            if (tok_.Kind != TLayoutTokenKind::Symbol)
                LayoutSyntaxError(tok_.Line, "set elements must be identifiers");
            items.push_back(std::move(tok_.Text));
            Advance();
            if (IsChar(']')) {
                Advance();
                return TLayoutValue::Set(std::move(items));
            }
            if (tok_.Kind == TLayoutTokenKind::End)
                LayoutSyntaxError(openLine, "set opened here has no closing ']'");
            if (!IsChar(','))
                LayoutSyntaxError(tok_.Line, "expected ',' or ']' in set");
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
