/*
 * Tests of the status label on the installer's main form: the welcome text, how Message and Error
 * lay out and colour a report, and the pause and beep that follow each one. Each test starts from
 * a shown and painted window with an empty journal. Afterwards the journal holds only what the
 * call under test drew, flushed, beeped or slept. LabelRuns turns the journal's text draws into
 * positions relative to the label, and Steps folds the journal into a readable sequence. The pixel
 * helpers read the headless window's framebuffer inside the label's rectangle.
 */
#include "AppFixture.h"
#include "win32/Cp1252Text.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using win32::Cp1252;

using vcl::headless::THeadlessWindow;
using vcl::headless::TJournalEntry;

// The label's background colour; ExpectBlankFrom treats any label pixel of another colour as
// drawn.
constexpr TRGB kFace{192, 192, 192};
constexpr TRGB kBlack{0, 0, 0};
constexpr TRGB kRed{255, 0, 0};
// Vertical distance between consecutive lines, so line n (counting from 0) starts at row n * 13 of
// the label.
constexpr int kLinePitch = 13;
// Where a tab moves the following text, measured from the line start: eight bold character cells.
constexpr int kTabStop = 8 * vcl::headless::kBoldCharWidth;
// The label's rectangle in its parent, which must not change after any report; its height of 70
// bounds the pixel scans.
const TRect kStatusBounds = Bounds(2, 2, 709, 70);

// A piece of text as the label drew it, relative to the label's top-left corner.
struct TRun {
    int X = 0, Y = 0;
    AnsiString Text;
    // Defaulted equality lets EXPECT_EQ compare whole run vectors field by field.
    friend bool operator==(const TRun&, const TRun&) = default;
    // googletest uses this to print runs readably in failure messages.
    friend void PrintTo(const TRun& r, std::ostream* os) {
        *os << "(" << r.X << "," << r.Y << ") \"" << r.Text << "\"";
    }
};

// Names the two colours the tests expect and spells any other as rgb(r,g,b), so a failure shows
// which colour appeared; the face, for example, prints as rgb(192,192,192).
std::string ColourName(TRGB c) {
    if (c == kRed)
        return "red";
    if (c == kBlack)
        return "black";
    return "rgb(" + std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B) +
           ")";
}

// The program's window shown and painted, the journal cleared, before each test.
class StatusTest : public AppFixture {
protected:
    // The order matters. The base fixture builds the form, showing paints the welcome text, and
    // only then is the journal cleared, so that first paint never shows up in a test's checks.
    void SetUp() override {
        AppFixture::SetUp();
        window = &ShowWindow();
        backend->Journal.clear();
    }

    // At gives the label's origin in window coordinates, and the label's own size completes the
    // rectangle that journal entries and pixels are tested against.
    TRect LabelRect() const {
        const TPoint o = At(Form1->Status);
        return Bounds(o.X, o.Y, Form1->Status->Width(), Form1->Status->Height());
    }

    // The journal's text draws inside the status label; colours into `colours`.
    std::vector<TRun> LabelRuns(std::vector<TRGB>* colours = nullptr) const {
        // Text draws whose anchor lies outside this rectangle are dropped, so captions drawn by
        // other controls never appear in the result.
        const TRect r = LabelRect();
        std::vector<TRun> runs;
        for (const TJournalEntry& e : backend->Journal) {
            if (e.What != TJournalEntry::Kind::Text || !r.Contains(e.At))
                continue;
            // Coordinates become relative to the label, and the colour is appended in the same
            // order, so colours[i] belongs to runs[i].
            runs.push_back({e.At.X - r.Left, e.At.Y - r.Top, e.Text});
            if (colours)
                colours->push_back(e.Color);
        }
        return runs;
    }

    // The journal in steps: text draws and flushes in a row make one paint step, naming
    // the colour, the texts and whether a flush closed it.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        std::string paint;
        bool flushed = false;
        // Closes the current paint step, tagged with whether a flush followed its last text draw;
        // when no text was gathered, nothing is added.
        const auto endPaint = [&] {
            if (!paint.empty())
                steps.push_back(paint + (flushed ? " flushed" : " unflushed"));
            paint.clear();
        };
        for (const TJournalEntry& e : backend->Journal) {
            switch (e.What) {
            case TJournalEntry::Kind::Text:
                // The first text of a step opens it with that draw's colour, and later texts are
                // only appended in brackets, so a colour change inside one step does not show.
                paint += (paint.empty() ? "paint " + ColourName(e.Color) + ":" : "") + " [" +
                         e.Text + "]";
                // A text after a flush reopens the step as unflushed, so only a flush after the
                // last text counts.
                flushed = false;
                break;
            // A flush does not end the step; the next text still joins it.
            case TJournalEntry::Kind::Flush:
                flushed = true;
                break;
            case TJournalEntry::Kind::Beep:
                endPaint();
                steps.push_back("beep");
                break;
            case TJournalEntry::Kind::Sleep:
                endPaint();
                steps.push_back("sleep " + std::to_string(e.Value));
                break;
            // Any other journal kind also ends the step and appears as "other", so unexpected
            // calls break the comparison instead of going unnoticed.
            default:
                endPaint();
                steps.push_back("other");
                break;
            }
        }
        // A trailing paint with no beep or sleep after it is still reported.
        endPaint();
        return steps;
    }

    // Label rows from `top` (label coordinates) to the bottom hold nothing but face.
    void ExpectBlankFrom(int top) const {
        // Scans from label-relative row top down to the label's bottom and reports only the first
        // non-face pixel, so at most one failure is added.
        const TRect r = LabelRect();
        for (int y = r.Top + top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (window->Pixel(x, y) != kFace) {
                    ADD_FAILURE() << "label pixel (" << x - r.Left << "," << y - r.Top << ") is "
                                  << ColourName(window->Pixel(x, y));
                    return;
                }
    }

    // Looks for an exact colour match in label rows [top, bottom), with both limits relative to
    // the label.
    bool AnyLabelPixel(TRGB colour, int top, int bottom) const {
        const TRect r = LabelRect();
        for (int y = r.Top + top; y < r.Top + bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (window->Pixel(x, y) == colour)
                    return true;
        return false;
    }

    // Set in SetUp to the window that ShowWindow returned; all pixel reads go through it.
    THeadlessWindow* window = nullptr;
};

TEST_F(StatusTest, WelcomeTextWrapsInBlackBeforeAnyReport) {
    // The repaint after the cleared journal records the welcome draws again, with nothing else
    // drawn.
    Form1->Status->Repaint();
    std::vector<TRGB> colours;
    EXPECT_EQ(LabelRuns(&colours),
              (std::vector<TRun>{
                  {0, 0,
                   "Willkommen beim Installationsprogramm. Dieses Programm installiert einige "
                   "Ordner und Dateien. Deren"},
                  {0, kLinePitch,
                   Cp1252("Namen erfahren Sie, wenn Sie die Inforamtionsdateien (Inst*.inf) in "
                          "einer Textverarbeitung öffnen.")},
                  {0, 2 * kLinePitch, "Klicken Sie zum Starten der Installation auf [Start]."}}));
    for (TRGB c : colours)
        EXPECT_EQ(c, kBlack);
    // Before any report the font is clBlack; after a Message it becomes clWindowText.
    EXPECT_EQ(Form1->Status->Font()->Color(), clBlack);
    // The three lines take rows 0 to 38, so everything from row 39 down must be face.
    ExpectBlankFrom(3 * kLinePitch);
}

// A report text and the body runs it should produce, shared by the Message and Error tests; each
// test puts its own heading run in front.
struct LayoutCase {
    const char* Name;
    AnsiString Text;
    std::vector<TRun> Body; // below the heading
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.Name; }
};

class StatusLayoutTest : public StatusTest, public testing::WithParamInterface<LayoutCase> {};

// Names each instantiation after its case, so a failing case shows as, for example,
// .../TabToNextStop.
std::string CaseName(const testing::TestParamInfo<LayoutCase>& info) {
    return info.param.Name;
}

// Each report's text lands on the label line by line, in the report's colour, over a
// background wiped clean of the three-line welcome text.
TEST_P(StatusLayoutTest, MessageDrawsHeadingAndBodyLines) {
    const LayoutCase& c = GetParam();
    Form1->Message(c.Text);
    std::vector<TRun> expected{{0, 0, "Meldung:"}};
    expected.insert(expected.end(), c.Body.begin(), c.Body.end());
    std::vector<TRGB> colours;
    EXPECT_EQ(LabelRuns(&colours), expected);
    for (TRGB colour : colours)
        EXPECT_EQ(colour, kBlack);
    // Lines in use are one for the heading alone, otherwise the lowest body run's line index plus
    // one. StepList's last run at Y 52 gives 52 / 13 + 1 = 5, so rows from 65 down must be blank.
    int lines = 1;
    for (const TRun& run : c.Body)
        lines = std::max(lines, run.Y / kLinePitch + 1);
    ExpectBlankFrom(lines * kLinePitch);
}

TEST_P(StatusLayoutTest, ErrorDrawsTheSameLinesInRed) {
    const LayoutCase& c = GetParam();
    Form1->Error(c.Text);
    std::vector<TRun> expected{{0, 0, "Ein Fehler ist aufgetreten:"}};
    expected.insert(expected.end(), c.Body.begin(), c.Body.end());
    std::vector<TRGB> colours;
    EXPECT_EQ(LabelRuns(&colours), expected);
    for (TRGB colour : colours)
        EXPECT_EQ(colour, kRed);
    // No black pixel anywhere in the label means the black welcome text was wiped and nothing else
    // was drawn in black.
    EXPECT_FALSE(AnyLabelPixel(kBlack, 0, kStatusBounds.Height()));
}

// LfCr, CrLf, a lone CR and a lone LF each make exactly one break, while two LfCr pairs leave an
// empty line, so B lands at 3 * kLinePitch. The ampersand is drawn as written because the label
// shows no accelerator characters. The tab keeps the following text on the same line at kTabStop.
INSTANTIATE_TEST_SUITE_P(
    Reports, StatusLayoutTest,
    testing::Values(
        LayoutCase{"Empty", "", {}},
        LayoutCase{
            "TwoLines",
            "Initialisiere...\n\rReserviere Speicher...",
            {{0, kLinePitch, "Initialisiere..."}, {0, 2 * kLinePitch, "Reserviere Speicher..."}}},
        // Five lines in all: the last one ends at 65, inside the label's 70 pixels.
        LayoutCase{"StepList",
                   "Schritte der Installation:\n\r1. Initialisierung\n\r2. Erstellen der "
                   "Ordner\n\r3. Kopieren der Dateien in den Datenordner",
                   {{0, kLinePitch, "Schritte der Installation:"},
                    {0, 2 * kLinePitch, "1. Initialisierung"},
                    {0, 3 * kLinePitch, "2. Erstellen der Ordner"},
                    {0, 4 * kLinePitch, "3. Kopieren der Dateien in den Datenordner"}}},
        // 101 bold cells fit in 709 pixels; the path breaks only at its blanks.
        LayoutCase{"LongPathWraps",
                   "Kopiere C:\\Keldrano\\Programme\\Gemeinsame Dateien\\Vorlagen\\Berichte "
                   "und Auswertungen\\Jahresabschluss.xlt nach D:\\Daten\\Keldrano\\Vorlagen"
                   "\\Berichte und Auswertungen\\Jahresabschluss 2024.xlt",
                   {{0, kLinePitch,
                     "Kopiere C:\\Keldrano\\Programme\\Gemeinsame Dateien\\Vorlagen\\Berichte "
                     "und"},
                    {0, 2 * kLinePitch,
                     "Auswertungen\\Jahresabschluss.xlt nach D:\\Daten\\Keldrano\\Vorlagen\\"
                     "Berichte und"},
                    {0, 3 * kLinePitch, "Auswertungen\\Jahresabschluss 2024.xlt"}}},
        LayoutCase{"AmpersandShown", "Daten & Programme", {{0, kLinePitch, "Daten & Programme"}}},
        LayoutCase{"TabToNextStop",
                   "Ordner:\tC:\\Keldrano",
                   {{0, kLinePitch, "Ordner:"}, {kTabStop, kLinePitch, "C:\\Keldrano"}}},
        LayoutCase{"LfCr", "A\n\rB", {{0, kLinePitch, "A"}, {0, 2 * kLinePitch, "B"}}},
        LayoutCase{"CrLf", "A\r\nB", {{0, kLinePitch, "A"}, {0, 2 * kLinePitch, "B"}}},
        LayoutCase{"LoneCr", "A\rB", {{0, kLinePitch, "A"}, {0, 2 * kLinePitch, "B"}}},
        LayoutCase{"LoneLf", "A\nB", {{0, kLinePitch, "A"}, {0, 2 * kLinePitch, "B"}}},
        LayoutCase{"TwoLfCrLeaveAnEmptyLine",
                   "A\n\r\n\rB",
                   {{0, kLinePitch, "A"}, {0, 3 * kLinePitch, "B"}}}),
    CaseName);

// Seven lines: five whole ones, the sixth cut at the label's lower edge, the seventh out
// of sight. Nothing outside the label changes and the label keeps its size.
TEST_F(StatusTest, TextBeyondFiveLinesIsCutAtTheLowerEdge) {
    // The whole client area is captured first, so that every pixel outside the label can be
    // compared after the report.
    const TRect r = LabelRect();
    const TSize size = window->ClientSize();
    std::vector<TRGB> before;
    for (int y = 0; y < size.Height; ++y)
        for (int x = 0; x < size.Width; ++x)
            before.push_back(window->Pixel(x, y));

    // Heading plus six lines make seven, at rows 0, 13, 26, 39, 52, 65 and 78. With a label 70
    // high, the line at 65 gets only five rows and the one at 78 falls below.
    Form1->Message("Zeile 1\n\rZeile 2\n\rZeile 3\n\rZeile 4\n\rZeile 5\n\rZeile 6");

    // Word wrap must not grow the label.
    EXPECT_EQ(Form1->Status->BoundsRect(), kStatusBounds);
    const std::vector<TRun> runs = LabelRuns();
    // ASSERT keeps the five-element slice from reading past the end; only the first five runs are
    // pinned, whatever is recorded after them.
    ASSERT_GE(runs.size(), 5u);
    EXPECT_EQ(std::vector<TRun>(runs.begin(), runs.begin() + 5),
              (std::vector<TRun>{{0, 0, "Meldung:"},
                                 {0, kLinePitch, "Zeile 1"},
                                 {0, 2 * kLinePitch, "Zeile 2"},
                                 {0, 3 * kLinePitch, "Zeile 3"},
                                 {0, 4 * kLinePitch, "Zeile 4"}}));
    // The sixth line starts at 65: its top shows in the label's last rows.
    EXPECT_TRUE(AnyLabelPixel(kBlack, 5 * kLinePitch, kStatusBounds.Height()));
    // Counts changed pixels outside the label; before is row-major with size.Width per row, hence
    // the index y * Width + x.
    std::size_t changed = 0;
    for (int y = 0; y < size.Height; ++y)
        for (int x = 0; x < size.Width; ++x)
            if (!r.Contains({x, y}) &&
                window->Pixel(x, y) != before[static_cast<std::size_t>(y) * size.Width + x])
                ++changed;
    EXPECT_EQ(changed, 0u) << "pixels outside the label changed";
}

TEST_F(StatusTest, MessageRepaintsAtOnceThenPauses) {
    const auto start = backend->Now();
    Form1->Message("Initialisiere...");
    // Exactly one flushed paint of heading and text, then one 250 sleep, with nothing in between
    // or after.
    EXPECT_EQ(Steps(), (std::vector<std::string>{
                           "paint black: [Meldung:] [Initialisiere...] flushed",
                           "sleep 250",
                       }));
    // Elapsed backend time equals the pause exactly, so no other step advances the clock.
    EXPECT_EQ(backend->Now() - start, kMessagePause);
    EXPECT_EQ(Form1->Status->Font()->Color(), clWindowText);
    // The caption stores heading and text joined by the LF CR pair.
    EXPECT_EQ(Form1->Status->Caption(), "Meldung:\n\rInitialisiere...");
}

TEST_F(StatusTest, ErrorRepaintsThenBeepsThenPauses) {
    const auto start = backend->Now();
    Form1->Error("Datei fehlt");
    // The beep comes only after the red text is flushed, and the longer error pause follows it.
    EXPECT_EQ(Steps(), (std::vector<std::string>{
                           "paint red: [Ein Fehler ist aufgetreten:] [Datei fehlt] flushed",
                           "beep",
                           "sleep 5000",
                       }));
    EXPECT_EQ(backend->Now() - start, kErrorPause);
    EXPECT_EQ(Form1->Status->Font()->Color(), clRed);
    EXPECT_EQ(Form1->Status->Caption(), "Ein Fehler ist aufgetreten:\n\rDatei fehlt");
}

// A repeated report with the same text changes nothing on the label, yet is shown, and
// waited for, each time.
TEST_F(StatusTest, IdenticalReportsEachRepaintAndPause) {
    const auto start = backend->Now();
    Form1->Error("Datei fehlt");
    Form1->Error("Datei fehlt");
    Form1->Message("Fertig");
    Form1->Message("Fertig");
    const std::string error = "paint red: [Ein Fehler ist aufgetreten:] [Datei fehlt] flushed";
    const std::string message = "paint black: [Meldung:] [Fertig] flushed";
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{error, "beep", "sleep 5000", error, "beep", "sleep 5000",
                                        message, "sleep 250", message, "sleep 250"}));
    // Elapsed time is the sum of all four pauses, so no repeated report is skipped.
    EXPECT_EQ(backend->Now() - start, 2 * kErrorPause + 2 * kMessagePause);
}

TEST_F(StatusTest, MessageAfterErrorShowsNoRed) {
    // A three-line error, so a shorter message afterwards leaves stale red rows unless the label
    // is wiped.
    Form1->Error("Kann Ordner nicht erstellen:\n\rC:\\Keldrano\\Daten\n\rDer Zugriff wurde "
                 "verweigert.");
    // ASSERT makes sure red was really drawn; otherwise the later absence of red would prove
    // nothing.
    ASSERT_TRUE(AnyLabelPixel(kRed, 0, kStatusBounds.Height()));
    // Cleared so that Steps shows only the following Message.
    backend->Journal.clear();
    Form1->Message("Kopiere Dateien...");
    EXPECT_EQ(Steps(), (std::vector<std::string>{
                           "paint black: [Meldung:] [Kopiere Dateien...] flushed",
                           "sleep 250",
                       }));
    // The colour resets from clRed in the font too, not just in the pixels.
    EXPECT_EQ(Form1->Status->Font()->Color(), clWindowText);
    EXPECT_FALSE(AnyLabelPixel(kRed, 0, kStatusBounds.Height()));
    // The two-line message covers rows 0 to 25; from row 26, where the error's third line was,
    // only face may remain.
    ExpectBlankFrom(2 * kLinePitch);
}

} // namespace
