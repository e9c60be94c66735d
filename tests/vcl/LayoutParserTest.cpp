/*
 * Tests ParseLayout, which turns textual object trees of the form "object Name: Class … end" into
 * nested TLayoutObject values, covering values, tree shape, property lookup, the nesting limit and
 * error messages. One parameterized suite passes a single property value through ParseValue, which
 * wraps it in a minimal object and returns the one parsed TLayoutValue for comparison. Other tests
 * parse a larger CR LF sample and check names, class names, starting lines, property order and
 * FindProperty. A second parameterized suite feeds malformed text and requires an Exception whose
 * message names the failing line as "Zeile N:" and contains a given phrase.
 */
#include "vcl/layout/Parser.h"

#include "vcl/Exception.h"
#include "win32/Cp1252Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using win32::Cp1252;

using vcl::ParseLayout;
using vcl::TLayoutObject;
using vcl::TLayoutValue;
using vcl::TLayoutValueKind;

// Wraps one property in an object so a single value can be read back.
TLayoutValue ParseValue(const std::string& valueText) {
    // The value text follows "P = " on the object's second line, so values that span lines (sets,
    // binary data, '+' chains) continue from there, and 'end' comes on the line after them.
    const TLayoutObject obj = ParseLayout("object A: TA\n  P = " + valueText + "\nend\n");
    // EXPECT rather than ASSERT lets the helper still return; with no property it returns a
    // default-constructed value instead of reading from an empty list.
    EXPECT_EQ(obj.Properties.size(), 1u);
    if (obj.Properties.empty())
        return {};
    return obj.Properties.front().second;
}

// Name titles the generated test, Text is the raw value as written after '=', and Expected is what
// ParseValue must return for it.
struct ValueCase {
    const char* Name;
    const char* Text;
    TLayoutValue Expected;
    // gtest calls this when it prints a parameter, so failure output shows the case name rather
    // than the struct's bytes.
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.Name; }
};

class FormValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(FormValueTest, ParsesToExpectedValue) {
    EXPECT_EQ(ParseValue(GetParam().Text), GetParam().Expected);
}

// Integers are decimal or '$'-prefixed hex in either case; 16 hex digits keep their 64-bit
// pattern, so "$FFFFFFFFFFFFFFFF" is -1, while decimal input must fit int64. A doubled quote
// stands for one quote, #n adds the byte n, pieces join directly or through '+' across LF or CR
// LF, and high bytes pass unchanged. "True" stays an identifier, dots may join identifier parts,
// and inside braces line breaks are skipped even between the two digits of a byte, so "{0\n1}"
// gives 0x01. The last lambda names each instance after ValueCase::Name.
INSTANTIATE_TEST_SUITE_P(
    Values, FormValueTest,
    testing::Values(
        ValueCase{"Decimal", "200", TLayoutValue::Integer(200)},
        ValueCase{"Negative", "-11", TLayoutValue::Integer(-11)},
        ValueCase{"Zero", "0", TLayoutValue::Integer(0)},
        ValueCase{"Hex", "$7FFF", TLayoutValue::Integer(0x7FFF)},
        ValueCase{"HexLowerCase", "$ff00", TLayoutValue::Integer(0xFF00)},
        ValueCase{"NegativeHex", "-$10", TLayoutValue::Integer(-16)},
        ValueCase{"HexKeepsBitPattern", "$FFFFFFFFFFFFFFFF", TLayoutValue::Integer(-1)},
        ValueCase{"Int64Max", "9223372036854775807", TLayoutValue::Integer(INT64_MAX)},
        ValueCase{"Int64Min", "-9223372036854775808", TLayoutValue::Integer(INT64_MIN)},
        ValueCase{"PlainString", "'Installiere'", TLayoutValue::String("Installiere")},
        ValueCase{"EmptyString", "''", TLayoutValue::String("")},
        ValueCase{"DoubledQuote", "'it''s'", TLayoutValue::String("it's")},
        ValueCase{"OnlyQuote", "''''", TLayoutValue::String("'")},
        ValueCase{"CharCodes", "'abc'#13#10'def'", TLayoutValue::String("abc\r\ndef")},
        ValueCase{"CharCodeAlone", "#214", TLayoutValue::String("\xD6")},
        ValueCase{"CharCodeZero", "'a'#0'b'", TLayoutValue::String(std::string("a\0b", 3))},
        ValueCase{"CharCodeLeadingZeros", "#0065", TLayoutValue::String("A")},
        ValueCase{"HighBytesKept", "'lauff\xE4hig \x80'",
                  TLayoutValue::String("lauff\xE4hig \x80")},
        ValueCase{"PlusAcrossLines", "'Dieses Programm ' +\n    'installiert ' + #214 + 'rdner'",
                  TLayoutValue::String("Dieses Programm installiert \xD6rdner")},
        ValueCase{"PlusAcrossCrLf", "'a' +\r\n  'b'", TLayoutValue::String("ab")},
        ValueCase{"Identifier", "clHighlight", TLayoutValue::Identifier("clHighlight")},
        ValueCase{"IdentifierCaseKept", "InstallBtnClick",
                  TLayoutValue::Identifier("InstallBtnClick")},
        ValueCase{"BooleanIsIdentifier", "True", TLayoutValue::Identifier("True")},
        ValueCase{"DottedIdentifier", "Form1.Button1", TLayoutValue::Identifier("Form1.Button1")},
        ValueCase{"Set", "[biSystemMenu, biMinimize]",
                  TLayoutValue::Set({"biSystemMenu", "biMinimize"})},
        ValueCase{"SetOne", "[fsBold]", TLayoutValue::Set({"fsBold"})},
        ValueCase{"EmptySet", "[]", TLayoutValue::Set({})},
        ValueCase{"SetAcrossLines", "[\n  akLeft,\n  akTop]",
                  TLayoutValue::Set({"akLeft", "akTop"})},
        ValueCase{"Binary", "{\n    00010aFF\n    7e}",
                  TLayoutValue::Binary({0x00, 0x01, 0x0A, 0xFF, 0x7E})},
        ValueCase{"BinaryDigitPairSplitByLine", "{0\n1}", TLayoutValue::Binary({0x01})},
        ValueCase{"EmptyBinary", "{}", TLayoutValue::Binary({})}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.Name); });

// Each accessor returns the value only when Kind matches and otherwise throws Exception. Equality
// compares kinds as well as contents.
TEST(FormValue, AccessorsReturnTheirKindAndRefuseOthers) {
    const TLayoutValue number = TLayoutValue::Integer(5);
    const TLayoutValue text = TLayoutValue::String("clRed");
    const TLayoutValue ident = TLayoutValue::Identifier("clRed");
    EXPECT_EQ(number.AsInteger(), 5);
    EXPECT_EQ(text.AsString(), "clRed");
    EXPECT_EQ(ident.AsIdentifier(), "clRed");
    EXPECT_EQ(text.Kind(), TLayoutValueKind::String);
    EXPECT_EQ(ident.Kind(), TLayoutValueKind::Identifier);
    // Same bytes, different kinds: a string is never an identifier.
    EXPECT_NE(text, ident);

    // Reading an identifier as a string must throw, and the message must contain both the word
    // "Bezeichner" and the word "Zeichenkette".
    try {
        (void)ident.AsString();
        // This line runs only if AsString returned normally.
        FAIL() << "an identifier was read as a string";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Bezeichner"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Zeichenkette"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)text.AsInteger(), Exception);
    EXPECT_THROW((void)number.AsSet(), Exception);
    EXPECT_THROW((void)number.AsBinary(), Exception);
    // Even an empty set is still a set, so AsIdentifier refuses it.
    EXPECT_THROW((void)TLayoutValue::Set({}).AsIdentifier(), Exception);
}

constexpr const char* kNestedForm = "object Form1: TForm1\r\n"
                                    "  Left = 200\r\n"
                                    "  BorderStyle = bsSingle\r\n"
                                    "  Caption = 'Installiere neue Programmdateien'\r\n"
                                    "  Font.Color = clBlack\r\n"
                                    "  Font.Height = -11\r\n"
                                    "  Icon.Data = {\r\n"
                                    "    00000100\r\n"
                                    "    0100}\r\n"
                                    "  OnClick = InstallBtnClick\r\n"
                                    "  object ContentPanel: TPanel\r\n"
                                    "    Left = 0\r\n"
                                    "    OBJECT Status: TLabel\r\n"
                                    "      WordWrap = True\r\n"
                                    "    End\r\n"
                                    "    object Empty: TPanel\r\n"
                                    "    end\r\n"
                                    "  end\r\n"
                                    "  object InstallBtn: TButton\r\n"
                                    "    Caption = '&Install'\r\n"
                                    "  end\r\n"
                                    "end\r\n";

TEST(LayoutParser, NestedTreeKeepsOrderNamesAndLines) {
    // The keywords are matched without regard to case, so "OBJECT" and "End" are accepted.
    const TLayoutObject form = ParseLayout(kNestedForm);
    EXPECT_EQ(form.Name, "Form1");
    EXPECT_EQ(form.ClassName, "TForm1");
    EXPECT_EQ(form.Line, 1);

    std::vector<std::string> names;
    // Properties is a sequence of name/value pairs in source order. Nested objects go into
    // Children, so their names never show up here.
    for (const auto& [name, value] : form.Properties)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "BorderStyle", "Caption", "Font.Color",
                                               "Font.Height", "Icon.Data", "OnClick"}));
    EXPECT_EQ(form.Properties[4].second.AsInteger(), -11);
    // The digits "00000100" and "0100" are joined across the line break into the six bytes 00 00
    // 01 00 01 00.
    EXPECT_EQ(form.Properties[5].second.AsBinary(), (TLayoutValue::TBytes{0, 0, 1, 0, 1, 0}));

    ASSERT_EQ(form.Children.size(), 2u);
    const TLayoutObject& panel = form.Children[0];
    EXPECT_EQ(panel.Name, "ContentPanel");
    EXPECT_EQ(panel.ClassName, "TPanel");
    // Line is the 1-based line of the object's keyword. With CR LF endings each line counts once,
    // which places ContentPanel on 11.
    EXPECT_EQ(panel.Line, 11);
    ASSERT_EQ(panel.Children.size(), 2u);
    EXPECT_EQ(panel.Children[0].Name, "Status");
    EXPECT_EQ(panel.Children[0].Line, 13);
    ASSERT_EQ(panel.Children[0].Properties.size(), 1u);
    EXPECT_EQ(panel.Children[0].Properties[0].first, "WordWrap");
    EXPECT_EQ(panel.Children[1].Name, "Empty");
    EXPECT_TRUE(panel.Children[1].Properties.empty());
    EXPECT_TRUE(panel.Children[1].Children.empty());
    EXPECT_EQ(form.Children[1].Name, "InstallBtn");
    EXPECT_EQ(form.Children[1].Line, 19);
}

// FindProperty compares whole names without regard to case and returns nullptr when nothing
// matches. "Font" is only a prefix of "Font.Color" and "Font.Height", so it is not found.
TEST(LayoutParser, FindPropertyIgnoresCaseAndReportsAbsence) {
    const TLayoutObject form = ParseLayout(kNestedForm);
    const TLayoutValue* style = form.FindProperty("borderstyle");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->AsIdentifier(), "bsSingle");
    ASSERT_NE(form.FindProperty("FONT.HEIGHT"), nullptr);
    EXPECT_EQ(form.FindProperty("Font"), nullptr);
    EXPECT_EQ(form.FindProperty("Width"), nullptr);
}

TEST(LayoutParser, DuplicatePropertiesAreKeptInOrder) {
    // A repeated name is not merged: both entries stay, in order. The text also ends right after
    // "end" with no line break.
    const TLayoutObject obj = ParseLayout("object A: TA\n  Tag = 1\n  Tag = 2\nend");
    ASSERT_EQ(obj.Properties.size(), 2u);
    EXPECT_EQ(obj.Properties[1].second.AsInteger(), 2);
}

// Objects nested `depth` deep, one per line, each closed by its own 'end'.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "object O" + std::to_string(i) + ": TO\n";
    for (int i = 0; i < depth; ++i)
        text += "end\n";
    return text;
}

TEST(LayoutParser, NestingIsLimitedWithAClearMessage) {
    // Exactly kMaxLayoutNesting levels are accepted. Following the first child down from the root
    // counts one level per object.
    const TLayoutObject deepest = ParseLayout(NestedObjects(vcl::kMaxLayoutNesting));
    const TLayoutObject* o = &deepest;
    int depth = 1;
    for (; !o->Children.empty(); o = &o->Children.front())
        ++depth;
    EXPECT_EQ(depth, vcl::kMaxLayoutNesting);

    // One more level, and far more than a stack would survive unchecked.
    for (int tooDeep : {vcl::kMaxLayoutNesting + 1, 100000}) {
        try {
            (void)ParseLayout(NestedObjects(tooDeep));
            FAIL() << tooDeep << " levels accepted";
        } catch (const Exception& e) {
            const std::string message = e.what();
            const std::string line = std::to_string(vcl::kMaxLayoutNesting + 1);
            EXPECT_NE(message.find("Zeile " + line + ":"), std::string::npos) << message;
            EXPECT_NE(message.find("verschachtelt"), std::string::npos) << message;
        }
    }
}

// The line is the one reported as "Zeile N:". Phrases that contain non-ASCII letters are passed
// through Cp1252 in the cases below.
struct BadCase {
    const char* Name;
    const char* Text;
    int Line;          // the line the message must name
    AnsiString Phrase; // a word the message must contain
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Name; }
};

class LayoutParserErrorTest : public testing::TestWithParam<BadCase> {};

// Each case must be rejected, and the message must contain both the line marker and the phrase.
// Catching Exception here does not cover other exception types, which escape and end the test as
// errors.
TEST_P(LayoutParserErrorTest, ThrowsNamingTheLine) {
    const BadCase& c = GetParam();
    try {
        (void)ParseLayout(c.Text);
        FAIL() << "accepted malformed input";
    } catch (const Exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Zeile " + std::to_string(c.Line) + ":"), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.Phrase), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, LayoutParserErrorTest,
    testing::Values(
        BadCase{"Empty", "", 1, "kein Objekt"}, BadCase{"BlankLines", "\n\n  \n", 4, "kein Objekt"},
        BadCase{"MissingEnd", "object A: TA\n  Left = 1\n", 3, "'end' fehlt"},
        BadCase{"MissingInnerEnd", "object A: TA\n  object B: TB\n  Left = 1\nend\n", 5,
                "'end' fehlt"},
        BadCase{"TrailingGarbage", "object A: TA\nend\nLeft = 1\n", 3, "nach dem letzten"},
        BadCase{"SecondRootObject", "object A: TA\nend\nobject B: TB\nend\n", 3,
                "nach dem letzten"},
        BadCase{"NoObjectKeyword", "form A: TA\nend\n", 1, "'object' erwartet"},
        BadCase{"ObjectWithoutName", "object : TA\nend\n", 1, "Objektname"},
        BadCase{"ObjectWithoutClass", "object A\n  Left = 1\nend\n", 1, "':'"},
        BadCase{"ObjectClassMissingAfterColon", "object A:\n  = 1\nend\n", 1, "Klassenname"},
        BadCase{"ObjectAnonymousClassOnly", "object TA\nend\n", 1, "':'"},
        BadCase{"Inherited", "inherited A: TA\nend\n", 1, "inherited"},
        BadCase{"InlineChild", "object A: TA\n  inline B: TB\n  end\nend\n", 2, "inline"},
        BadCase{"MissingEquals", "object A: TA\n  Left 1\nend\n", 2, "'='"},
        BadCase{"MissingValue", "object A: TA\n  Left =\nend\n", 3, "keinen Wert"},
        BadCase{"MissingValueAtEof", "object A: TA\n  Left =", 2, "keinen Wert"},
        BadCase{"TwoValues", "object A: TA\n  Left = 1 2\nend\n", 2, "Eigenschaftsname"},
        BadCase{"PropertyAfterChild", "object A: TA\n  object B: TB\n  end\n  Left = 1\nend\n", 4,
                "folgt auf"},
        BadCase{"UnterminatedString", "object A: TA\n  Caption = 'abc\n  Left = 1\nend\n", 2,
                Cp1252("ohne schließendes")},
        BadCase{"UnterminatedStringAtEof", "object A: TA\n  Caption = 'abc", 2,
                Cp1252("ohne schließendes")},
        BadCase{"StringSpaceString", "object A: TA\n  Caption = 'a' 'b'\nend\n", 2,
                "Eigenschaftsname"},
        BadCase{"PlusWithoutString", "object A: TA\n  Caption = 'a' +\n  Left = 1\nend\n", 3,
                "Zeichenkette nach '+'"},
        BadCase{"PlusInteger", "object A: TA\n  Caption = 'a' + 1\nend\n", 2, "Zeichenkette nach"},
        BadCase{"CharCodeTooLarge", "object A: TA\n  Caption = #256\nend\n", 2, "255"},
        BadCase{"CharCodeWithoutDigits", "object A: TA\n  Caption = 'a'#\nend\n", 2, "'#'"},
        BadCase{"TextGluedToString", "object A: TA\n  Caption = 'a'b\nend\n", 2,
                "nach der Zeichenkette"},
        BadCase{"Float", "object A: TA\n  Scale = 1.5\nend\n", 2, "Gleitkomma"},
        BadCase{"FloatExponent", "object A: TA\n  Scale = 2E3\nend\n", 2, "Gleitkomma"},
        BadCase{"NumberWithLetters", "object A: TA\n  Left = 12px\nend\n", 2,
                Cp1252("ungültige Zahl")},
        BadCase{"DecimalOverflow", "object A: TA\n  Left = 9223372036854775808\nend\n", 2,
                "Wertebereich"},
        BadCase{"HexTooLong", "object A: TA\n  Left = $10000000000000000\nend\n", 2, "zu lang"},
        BadCase{"DollarAlone", "object A: TA\n  Left = $\nend\n", 2, "'$'"},
        BadCase{"DotAtNameEnd", "object A: TA\n  Font. = 1\nend\n", 2, "nach dem Punkt"},
        BadCase{"DottedObjectName", "object A.B: TA\nend\n", 1, "Objektname"},
        BadCase{"BadCharacter", "object A: TA\n  Left = 1\n  ! = 2\nend\n", 3, "'!'"},
        BadCase{"HighByteOutsideQuotes", "object A: TA\n  Caption = \xD6\nend\n", 2, "#214"},
        BadCase{"SetUnclosed", "object A: TA\n  Style = [fsBold,\n", 2, "']'"},
        BadCase{"SetMissingComma", "object A: TA\n  Style = [fsBold fsItalic]\nend\n", 2,
                "',' oder ']'"},
        BadCase{"SetWithInteger", "object A: TA\n  Style = [1]\nend\n", 2, "Bezeichner"},
        BadCase{"SetTrailingComma", "object A: TA\n  Style = [fsBold,]\nend\n", 2, "Bezeichner"},
        BadCase{"BinaryOddDigits", "object A: TA\n  Data = {\n    ABC}\nend\n", 3, "ungerade"},
        BadCase{"BinaryNonHex", "object A: TA\n  Data = {\n    00\n    0G}\nend\n", 4,
                "keine Hexadezimalziffer"},
        BadCase{"BinaryUnclosed", "object A: TA\n  Data = {\n    0000\n", 2, "endes '}'"},
        BadCase{"ValueList", "object A: TA\n  Lines.Strings = (\n    'a')\nend\n", 2,
                "Wertelisten"},
        BadCase{"Collection", "object A: TA\n  Items = <>\nend\n", 2, "Sammlungen"},
        BadCase{"StrayClosingBracket", "object A: TA\n  Left = ]\nend\n", 2, "']'"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.Name); });

} // namespace
