// Whole installation runs on the headless backend: a press of the button against list
// files and sources in a throw-away prefix, checked report by report on the virtual clock.
#include "AppFixture.h"

#include "app/InstallState.h"
#include "file/FILE.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/ListText.h"
#include "tests/support/TestPrefix.h"
#include "win32/Desktop.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testprefix::PatternedBytes;
using testprefix::ReadFile;
using testprefix::WriteFile;
using vcl::headless::THeadlessBackend;
using vcl::headless::TJournalEntry;

// Journal colours of the heading, black for messages and red for errors; the label's font is
// compared against clWindowText or clRed instead.
constexpr TRGB kBlack{0, 0, 0};
constexpr TRGB kRed{255, 0, 0};
// Compared raw against the MessageBox journal entry's Value in the happy-path test.
constexpr unsigned kQuestionFlags = 0x24;
// With "C:\\" before and "\\abcd" after it, a folder name that fills 260 characters.
constexpr std::size_t kLongFolderName = 252;

const AnsiString kMessageHeading = "Meldung:";
const AnsiString kErrorHeading = "Ein Fehler ist aufgetreten:";
// Placed between the heading and the body, and between lines within a body.
const AnsiString kBreak = "\n\r";

const AnsiString kPlan = "Schritte der Installation:\n\r1. Initialisierung\n\r2. Erstellen der "
                         "Ordner\n\r3. Kopieren der Dateien in den Datenordner";
const AnsiString kReserving = "Initialisiere...\n\rReserviere Speicher...";
const AnsiString kLoading = "Initialisiere...\n\rLade Informationsdateien...";
const AnsiString kLoadFailed =
    "Kann Informationsdateien nicht laden.\n\rStellen Sie sicher, dass sich die Dateien "
    "[InstDir.inf] und [InstFile.inf] im Installationsverzeichnis befinden.";
const AnsiString kFolderFailed = "Konnte Ordner nicht erstellen.";
const AnsiString kCopyAbandoned =
    "Einige Ordner konnten nicht erstellt werden.\n\rDas Kopieren der Dateien wird "
    "abgebrochen.\n\rA_c_h_t_u_n_g: Das zu installierende Programm ist nicht lauff\xE4hig!!!";
const AnsiString kExtracting = "Extrahiere Dateiname...";
const AnsiString kMoveFailed = "Konnte Datei nicht verschieben.";
const AnsiString kFailedSummary =
    "Es sind Fehler bei der Installation aufgetreten.\n\rBeenden Sie das Programm und entpacken "
    "Sie das Archiv erneut.\n\rWenn es dann immer noch nicht klappt, kontaktieren Sie den Autor "
    "(E-Mail in der readme.txt).";
const AnsiString kSuccessSummary = "Installation erfolgreich beendet!\n\rSie k\xF6nnen das "
                                   "installierte Programm jetzt ausf\xFChren!";
const AnsiString kEnding = "Programm wird beendet...";
const AnsiString kQuestion = "Existiert auf ihrem PC ein Ordner [C:\\Keldrano]?";
const AnsiString kQuestionCaption = "Wichtige Frage!";

// One report as the user saw it. Malformed: the label, its colour, the pause, the beep and
// the paint did not agree with either kind; Text then says what was seen.
struct TReport {
    enum class Kind { Message, Error, Malformed };
    Kind What;
    AnsiString Text;
    friend bool operator==(const TReport&, const TReport&) = default;
    // Lets gtest show a failing report as its kind and quoted text; names must follow the enum's
    // order.
    friend void PrintTo(const TReport& r, std::ostream* os) {
        static const char* const names[] = {"Message", "Error", "Malformed"};
        *os << names[static_cast<int>(r.What)] << " " << ::testing::PrintToString(r.Text);
    }
};

TReport Msg(const AnsiString& text) {
    return {TReport::Kind::Message, text};
}
TReport Err(const AnsiString& text) {
    return {TReport::Kind::Error, text};
}
TReport Creating(const AnsiString& line) {
    return Msg("Erstelle Ordner \"" + line + "\"...");
}
TReport Moving(const AnsiString& source, const AnsiString& line) {
    return Msg("Verschiebe Datei \"" + source + "\" nach \"" + line + "\"...");
}

// What the window showed while a report paused the run.
struct TShown {
    TReport Report;
    int Position = 0;
    int Max = 0;
    bool ButtonEnabled = false;
    bool WindowVisible = false;
    bool Terminated = false;
};

// Stands in as the desktop so that every pause of the run is seen: the label then holds
// the report that pause belongs to. Forwards to the backend, so its clock and journal go on.
class TReportRecorder : public win32::IDesktop {
public:
    // The mark starts at the journal's current end, so entries from before the recorder was
    // installed are never looked at.
    explicit TReportRecorder(THeadlessBackend& backend)
        : backend_(backend), mark_(backend.Journal.size()) {}

    void Beep() override { backend_.Beep(); }

    // The report is classified before forwarding, while the label and the journal since the last
    // pause still belong to it. The mark then moves past this Sleep, so the next report sees only
    // its own drawing.
    void Sleep(DWORD milliseconds) override {
        TShown shown;
        shown.Report = Classify(milliseconds);
        shown.Position = Form1->Progress->Position();
        shown.Max = Form1->Progress->Max();
        shown.ButtonEnabled = Form1->InstallBtn->Enabled();
        // Native is null when the form has no window, which reads as not visible.
        shown.WindowVisible = Form1->Native() != nullptr && Form1->Native()->Visible();
        shown.Terminated = Application->Terminated();
        Shown.push_back(shown);
        backend_.Sleep(milliseconds);
        mark_ = backend_.Journal.size();
    }

    // Forgets what was seen; the journal may have been cleared.
    void Restart() {
        Shown.clear();
        mark_ = backend_.Journal.size();
    }

    std::vector<TReport> Reports() const {
        std::vector<TReport> reports;
        for (const TShown& s : Shown)
            reports.push_back(s.Report);
        return reports;
    }

    std::vector<TShown> Shown;

private:
    // Whether, since the last pause, the heading was drawn in `colour`, the window was
    // flushed and the bell rang.
    struct TSeen {
        bool Heading = false, Flushed = false, Beeped = false;
    };
    // Only entries after the last pause count, so one report's heading, flush or beep cannot stand
    // in for another's.
    TSeen Seen(const AnsiString& heading, TRGB colour) const {
        TSeen seen;
        for (std::size_t i = mark_; i < backend_.Journal.size(); ++i) {
            const TJournalEntry& e = backend_.Journal[i];
            seen.Heading |=
                e.What == TJournalEntry::Kind::Text && e.Text == heading && e.Color == colour;
            seen.Flushed |= e.What == TJournalEntry::Kind::Flush;
            seen.Beeped |= e.What == TJournalEntry::Kind::Beep;
        }
        return seen;
    }

    // A message needs the black heading text, clWindowText, a 250 ms pause, a flush and no beep.
    // For example, "Meldung:\n\rInitialisiere..." shown that way gives Msg("Initialisiere..."). An
    // error needs red, 5000 ms, a flush and a beep; anything else becomes Malformed with what was
    // seen.
    TReport Classify(DWORD milliseconds) const {
        const AnsiString caption = Form1->Status->Caption();
        const TColor colour = Form1->Status->Font()->Color();
        const auto body = [&](const AnsiString& heading) -> std::optional<AnsiString> {
            const AnsiString prefix = heading + kBreak;
            if (caption.compare(0, prefix.size(), prefix) != 0)
                return std::nullopt;
            return caption.substr(prefix.size());
        };
        if (auto text = body(kMessageHeading)) {
            TSeen seen = Seen(kMessageHeading, kBlack);
            if (colour == clWindowText && milliseconds == kMessagePause && seen.Heading &&
                seen.Flushed && !seen.Beeped)
                return Msg(*text);
        } else if (auto text = body(kErrorHeading)) {
            TSeen seen = Seen(kErrorHeading, kRed);
            if (colour == clRed && milliseconds == kErrorPause && seen.Heading && seen.Flushed &&
                seen.Beeped)
                return Err(*text);
        }
        // Flushed and Beeped do not depend on the heading, so reading them from black alone covers
        // both kinds.
        TSeen black = Seen(kMessageHeading, kBlack), red = Seen(kErrorHeading, kRed);
        return {TReport::Kind::Malformed,
                caption + " | pause " + std::to_string(milliseconds) +
                    (colour == clRed ? " red" : " not red") +
                    (black.Heading || red.Heading ? " drawn" : " not drawn") +
                    (black.Flushed ? " flushed" : " unflushed") +
                    (black.Beeped ? " beep" : " no beep")};
    }

    THeadlessBackend& backend_;
    std::size_t mark_;
};

// Every entry under a folder: files with their content, folders and links by kind.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    // Links are tested first, since is_directory follows them; the iterator does not descend into
    // linked folders, so a link's target is not listed twice.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_symlink())
            tree[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            tree[name] = "<folder>";
        else
            tree[name] = ReadFile(entry.path());
    }
    return tree;
}

// The program in a fresh prefix (see TestPrefix), the list files and the sources in the
// current folder; the window shown.
class RunTest : public AppFixture {
protected:
    // The window is shown before the recorder is installed, and the journal is cleared, so the
    // first report starts from an empty journal and the clock mark comes after the show.
    void SetUp() override {
        InstallState = {};
        AppFixture::SetUp();
        ShowWindow();
        backend->Journal.clear();
        recorder.emplace(*backend);
        win32::SetDesktop(&*recorder);
        start = backend->Now();
    }

    // The backend becomes the desktop again before the session is torn down, since the recorder
    // refers into that backend.
    void TearDown() override {
        win32::SetDesktop(backend);
        AppFixture::TearDown();
    }

    // Writes the two list files, one CR LF line per entry.
    void Lists(const std::vector<AnsiString>& folders, const std::vector<AnsiString>& files) {
        WriteFile(cwd / "InstDir.inf", testprefix::ListText(folders));
        WriteFile(cwd / "InstFile.inf", testprefix::ListText(files));
    }

    // Presses the button with `answer` ready for the question box.
    void Press(std::optional<int> answer) {
        if (answer)
            backend->MessageBoxAnswers = {*answer};
        backend->Click(Window(), kStartButtonCentre);
        backend->ProcessPending();
        EXPECT_TRUE(backend->MessageBoxAnswers.empty()) << "the question was not asked";
    }

    std::vector<TJournalEntry> Boxes() const {
        std::vector<TJournalEntry> boxes;
        for (const auto& e : backend->Journal)
            if (e.What == TJournalEntry::Kind::MessageBox)
                boxes.push_back(e);
        return boxes;
    }

    unsigned long long Elapsed() const { return backend->Now() - start; }
    std::vector<TReport> Reports() const { return recorder->Reports(); }

    // The run's end: summary given, button "Ende" and enabled, the next press ends.
    void ExpectEnded(bool failed) {
        ASSERT_FALSE(recorder->Shown.empty());
        EXPECT_EQ(Reports().back(), Msg(failed ? kFailedSummary : kSuccessSummary));
        EXPECT_EQ(Form1->InstallBtn->Caption(), "Ende");
        EXPECT_TRUE(Form1->InstallBtn->Enabled());
        EXPECT_FALSE(InstallState.FirstClick);
        EXPECT_EQ(InstallState.InstallFailed, failed);
        EXPECT_FALSE(Application->Terminated());
    }

    // The C: drive maps to drive_c inside the prefix.
    fs::path C() const { return prefix.Prefix() / "drive_c"; }

    testprefix::TestPrefix prefix;
    // Declared after prefix, so it binds to an already-built TestPrefix.
    const fs::path& cwd = prefix.Cwd();
    std::optional<TReportRecorder> recorder;
    unsigned long long start = 0;
};

TEST_F(RunTest, HappyPathCreatesFoldersMovesFilesAndTheNextPressEnds) {
    // A 100000-byte file shows that the content arrives whole, not only that a file exists.
    const std::string program = PatternedBytes(100000), picture = PatternedBytes(777);
    WriteFile(cwd / "prog.exe", program);
    WriteFile(cwd / "titel.bmp", picture);
    Lists({"C:\\Keldrano", "C:\\Keldrano\\Daten\\Bilder"},
          {"C:\\Keldrano\\prog.exe", "C:\\Keldrano\\Daten\\Bilder\\titel.bmp"});

    Press(IDNO);

    const std::vector<TReport> expected = {
        Msg(kPlan),
        Msg(kReserving),
        Msg(kLoading),
        Creating("C:\\Keldrano"),
        Creating("C:\\Keldrano\\Daten\\Bilder"),
        Msg(kExtracting),
        Moving("prog.exe", "C:\\Keldrano\\prog.exe"),
        Msg(kExtracting),
        Moving("titel.bmp", "C:\\Keldrano\\Daten\\Bilder\\titel.bmp"),
        Msg(kSuccessSummary)};
    EXPECT_EQ(Reports(), expected);
    // 4 fixed reports (plan, reserving, loading, summary), 2 folder lines and 2 reports per file
    // line: 10 × 250 = 2500.
    EXPECT_EQ(Elapsed(), (4 + 2 + 2 * 2) * kMessagePause);

    // Progress as each report showed it: the step comes after the report it belongs to.
    const std::vector<std::pair<int, int>> progress = {{0, 2}, {0, 2}, {1, 2}, {0, 4}, {1, 4},
                                                       {2, 4}, {2, 4}, {3, 4}, {3, 4}, {4, 4}};
    ASSERT_EQ(recorder->Shown.size(), progress.size());
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(recorder->Shown[i].Position, progress[i].first) << "report " << i;
        EXPECT_EQ(recorder->Shown[i].Max, progress[i].second) << "report " << i;
        EXPECT_FALSE(recorder->Shown[i].ButtonEnabled) << "report " << i;
    }
    EXPECT_EQ(Form1->Progress->Position(), 4);
    EXPECT_EQ(Form1->Progress->Max(), 4);

    // The question comes once, between the plan and the first initialisation step.
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, kQuestion);
    EXPECT_EQ(boxes[0].Caption, kQuestionCaption);
    EXPECT_EQ(boxes[0].Value, kQuestionFlags);
    // The plan's pause comes before the box, so the question is asked after the plan is shown.
    std::vector<TJournalEntry::Kind> order;
    for (const auto& e : backend->Journal)
        if (e.What == TJournalEntry::Kind::Sleep || e.What == TJournalEntry::Kind::MessageBox)
            order.push_back(e.What);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], TJournalEntry::Kind::Sleep);
    EXPECT_EQ(order[1], TJournalEntry::Kind::MessageBox);

    EXPECT_TRUE(fs::is_directory(C() / "Keldrano" / "Daten" / "Bilder"));
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "prog.exe"), program);
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "Daten" / "Bilder" / "titel.bmp"), picture);
    // Each source was moved, not copied: only the list files remain.
    EXPECT_EQ(testprefix::Entries(cwd), (std::set<std::string>{"InstDir.inf", "InstFile.inf"}));
    ExpectEnded(false);

    // The second press reads nothing and moves nothing, even with new work waiting.
    WriteFile(cwd / "neu.txt", "neu");
    Lists({"C:\\Zweiter"}, {"C:\\Zweiter\\neu.txt"});
    const auto before = Snapshot(prefix.Root());
    backend->Journal.clear();
    // Reports and the clock start again, so only the second press is counted.
    recorder->Restart();
    start = backend->Now();
    Press(std::nullopt);
    EXPECT_EQ(Reports(), std::vector<TReport>{Msg(kEnding)});
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Snapshot(prefix.Root()), before);
    EXPECT_EQ(Elapsed(), kMessagePause);
    EXPECT_EQ(Form1->Progress->Position(), 4);
}

// With the answer Yes a folder that cannot be made is not reported and fails nothing.
TEST_F(RunTest, AnswerYesLetsFoldersFailSilently) {
    fs::create_directories(C() / "Keldrano");
    WriteFile(C() / "Keldrano" / "blockiert", "a file where a folder should go");
    WriteFile(cwd / "prog.exe", "program");
    Lists({"X:\\Fehlt", "C:\\Keldrano\\blockiert\\unter"}, {"C:\\Keldrano\\prog.exe"});

    Press(IDYES);

    const std::vector<TReport> expected = {Msg(kPlan),
                                           Msg(kReserving),
                                           Msg(kLoading),
                                           Creating("X:\\Fehlt"),
                                           Creating("C:\\Keldrano\\blockiert\\unter"),
                                           Msg(kExtracting),
                                           Moving("prog.exe", "C:\\Keldrano\\prog.exe"),
                                           Msg(kSuccessSummary)};
    EXPECT_EQ(Reports(), expected);
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "prog.exe"), "program");
    EXPECT_FALSE(fs::exists(cwd / "prog.exe"));
    // No error pause at all: 8 messages × 250.
    EXPECT_EQ(Elapsed(), expected.size() * kMessagePause);
    ExpectEnded(false);
}

TEST_F(RunTest, AnswerYesReportsOnlyTheCopiesThatFail) {
    fs::create_directories(C() / "Keldrano");
    WriteFile(C() / "Keldrano" / "blockiert", "a file where a folder should go");
    WriteFile(cwd / "prog.exe", "program");
    WriteFile(cwd / "daten.bin", "data");
    Lists({"X:\\Fehlt", "C:\\Keldrano\\blockiert\\unter"},
          {"X:\\Fehlt\\daten.bin", "C:\\Keldrano\\prog.exe"});

    Press(IDYES);

    const std::vector<TReport> expected = {Msg(kPlan),
                                           Msg(kReserving),
                                           Msg(kLoading),
                                           Creating("X:\\Fehlt"),
                                           Creating("C:\\Keldrano\\blockiert\\unter"),
                                           Msg(kExtracting),
                                           Moving("daten.bin", "X:\\Fehlt\\daten.bin"),
                                           Err(kMoveFailed),
                                           Msg(kExtracting),
                                           Moving("prog.exe", "C:\\Keldrano\\prog.exe"),
                                           Msg(kFailedSummary)};
    EXPECT_EQ(Reports(), expected);
    EXPECT_EQ(ReadFile(cwd / "daten.bin"), "data") << "a source that was not copied stays";
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "prog.exe"), "program");
    EXPECT_FALSE(fs::exists(cwd / "prog.exe"));
    // 10 messages × 250 + one 5000 error pause. Position 4 shows that the failed folder and failed
    // move still count as steps.
    EXPECT_EQ(Elapsed(), (expected.size() - 1) * kMessagePause + kErrorPause);
    EXPECT_EQ(Form1->Progress->Position(), 4);
    ExpectEnded(true);
}

// With No each folder is still tried after a failure; the copy step is then dropped before any
// file is tried.
TEST_F(RunTest, AnswerNoTriesEveryFolderThenAbandonsTheCopies) {
    WriteFile(cwd / "prog.exe", "program");
    WriteFile(cwd / "daten.bin", "data");
    Lists({"C:\\Keldrano", "X:\\Fehlt", "C:\\Keldrano\\Daten"},
          {"C:\\Keldrano\\prog.exe", "C:\\Keldrano\\Daten\\daten.bin"});

    Press(IDNO);

    const std::vector<TReport> expected = {Msg(kPlan),
                                           Msg(kReserving),
                                           Msg(kLoading),
                                           Creating("C:\\Keldrano"),
                                           Creating("X:\\Fehlt"),
                                           Err(kFolderFailed),
                                           Creating("C:\\Keldrano\\Daten"),
                                           Err(kCopyAbandoned),
                                           Msg(kFailedSummary)};
    EXPECT_EQ(Reports(), expected);
    // 7 messages (plan, reserving, loading, 3 folders, summary) and 2 errors (the folder and the
    // abandon notice).
    EXPECT_EQ(Elapsed(), 7 * kMessagePause + 2 * kErrorPause);
    EXPECT_EQ(Form1->Progress->Position(), 3);
    // The maximum keeps both untried file lines, so the bar stops short at 3 of 5.
    EXPECT_EQ(Form1->Progress->Max(), 3 + 2);
    EXPECT_TRUE(fs::is_directory(C() / "Keldrano" / "Daten"));
    EXPECT_EQ(testprefix::Entries(C() / "Keldrano"), std::set<std::string>{"Daten"});
    EXPECT_EQ(testprefix::Entries(C() / "Keldrano" / "Daten"), std::set<std::string>{});
    EXPECT_EQ(ReadFile(cwd / "prog.exe"), "program");
    EXPECT_EQ(ReadFile(cwd / "daten.bin"), "data");
    ExpectEnded(true);
}

TEST_F(RunTest, EmptyFileListOnlyCreatesFolders) {
    Lists({"C:\\Keldrano", "C:\\Keldrano\\bin"}, {});
    Press(IDNO);
    const std::vector<TReport> expected = {Msg(kPlan),
                                           Msg(kReserving),
                                           Msg(kLoading),
                                           Creating("C:\\Keldrano"),
                                           Creating("C:\\Keldrano\\bin"),
                                           Msg(kSuccessSummary)};
    EXPECT_EQ(Reports(), expected);
    EXPECT_TRUE(fs::is_directory(C() / "Keldrano" / "bin"));
    EXPECT_EQ(Form1->Progress->Position(), 2);
    EXPECT_EQ(Form1->Progress->Max(), 2);
    ExpectEnded(false);
}

TEST_F(RunTest, BothListsEmptyIsASuccess) {
    Lists({}, {});
    Press(IDNO);
    const std::vector<TReport> expected = {Msg(kPlan), Msg(kReserving), Msg(kLoading),
                                           Msg(kSuccessSummary)};
    EXPECT_EQ(Reports(), expected);
    // Empty lists set the maximum to 0 after the init steps, and the bar stays at 0 of 0.
    EXPECT_EQ(Form1->Progress->Position(), 0);
    EXPECT_EQ(Form1->Progress->Max(), 0);
    EXPECT_EQ(Elapsed(), 4 * kMessagePause);
    ExpectEnded(false);
}

// An empty folder line is tried like any other; the empty path makes no folder.
TEST_F(RunTest, EmptyFolderLineCountsAsAFailedFolder) {
    // The premise: CreateFullPath reports failure (0) for an empty path.
    ASSERT_EQ(CreateFullPath(""), 0);
    WriteFile(cwd / "prog.exe", "program");
    Lists({"C:\\Keldrano", "", "C:\\Keldrano\\bin"}, {"C:\\Keldrano\\prog.exe"});
    Press(IDNO);
    const std::vector<TReport> expected = {Msg(kPlan),
                                           Msg(kReserving),
                                           Msg(kLoading),
                                           Creating("C:\\Keldrano"),
                                           Creating(""),
                                           Err(kFolderFailed),
                                           Creating("C:\\Keldrano\\bin"),
                                           Err(kCopyAbandoned),
                                           Msg(kFailedSummary)};
    EXPECT_EQ(Reports(), expected);
    EXPECT_TRUE(fs::is_directory(C() / "Keldrano" / "bin"));
    EXPECT_TRUE(fs::exists(cwd / "prog.exe"));
    ExpectEnded(true);
}

TEST_F(RunTest, EmptyFileLineIsAFailedMove) {
    WriteFile(cwd / "prog.exe", "program");
    Lists({"C:\\Keldrano"}, {"C:\\Keldrano\\prog.exe", ""});
    Press(IDNO);
    // The empty line yields an empty source name, and the move reports both as "".
    const std::vector<TReport> expected = {
        Msg(kPlan),       Msg(kReserving),
        Msg(kLoading),    Creating("C:\\Keldrano"),
        Msg(kExtracting), Moving("prog.exe", "C:\\Keldrano\\prog.exe"),
        Msg(kExtracting), Moving("", ""),
        Err(kMoveFailed), Msg(kFailedSummary)};
    EXPECT_EQ(Reports(), expected);
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "prog.exe"), "program");
    EXPECT_EQ(Form1->Progress->Position(), 3);
    ExpectEnded(true);
}

// Each file line on its own: overwrite, missing source, a name moved twice, a folder line.
TEST_F(RunTest, MovesOverwriteKeepWhatFailsAndTryEveryLine) {
    fs::create_directories(C() / "Keldrano");
    WriteFile(C() / "Keldrano" / "alt.txt", "old destination");
    WriteFile(C() / "Keldrano" / "fehlt.txt", "untouched destination");
    WriteFile(cwd / "alt.txt", "new content");
    WriteFile(cwd / "doppelt.txt", "twice listed");
    Lists({"C:\\Keldrano\\a", "C:\\Keldrano\\b", "C:\\Keldrano\\ordner"},
          {"C:\\Keldrano\\alt.txt", "C:\\Keldrano\\fehlt.txt", "C:\\Keldrano\\a\\doppelt.txt",
           "C:\\Keldrano\\b\\doppelt.txt", "C:\\Keldrano\\ordner\\"});

    Press(IDNO);

    const std::vector<TReport> expected = {Msg(kPlan),
                                           Msg(kReserving),
                                           Msg(kLoading),
                                           Creating("C:\\Keldrano\\a"),
                                           Creating("C:\\Keldrano\\b"),
                                           Creating("C:\\Keldrano\\ordner"),
                                           Msg(kExtracting),
                                           Moving("alt.txt", "C:\\Keldrano\\alt.txt"),
                                           Msg(kExtracting),
                                           Moving("fehlt.txt", "C:\\Keldrano\\fehlt.txt"),
                                           Err(kMoveFailed),
                                           Msg(kExtracting),
                                           Moving("doppelt.txt", "C:\\Keldrano\\a\\doppelt.txt"),
                                           Msg(kExtracting),
                                           Moving("doppelt.txt", "C:\\Keldrano\\b\\doppelt.txt"),
                                           Err(kMoveFailed),
                                           Msg(kExtracting),
                                           Moving("", "C:\\Keldrano\\ordner\\"),
                                           Err(kMoveFailed),
                                           Msg(kFailedSummary)};
    EXPECT_EQ(Reports(), expected);
    // 20 reports: 17 messages and 3 move errors. Position 8 is 3 folders + 5 files.
    EXPECT_EQ(Elapsed(), 17 * kMessagePause + 3 * kErrorPause);

    EXPECT_EQ(ReadFile(C() / "Keldrano" / "alt.txt"), "new content");
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "fehlt.txt"), "untouched destination");
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "a" / "doppelt.txt"), "twice listed");
    EXPECT_FALSE(fs::exists(C() / "Keldrano" / "b" / "doppelt.txt"));
    EXPECT_TRUE(fs::is_directory(C() / "Keldrano" / "ordner"));
    EXPECT_EQ(testprefix::Entries(C() / "Keldrano" / "ordner"), std::set<std::string>{});
    EXPECT_EQ(testprefix::Entries(cwd), (std::set<std::string>{"InstDir.inf", "InstFile.inf"}));
    EXPECT_EQ(Form1->Progress->Position(), 8);
    EXPECT_EQ(Form1->Progress->Max(), 8);
    ExpectEnded(true);
}

// Lines of a hostile archive: none reaches outside the drives (the current folder, on no
// drive here, is a drive of its own) and no file moves under another name.
TEST_F(RunTest, HostileLinesStayInsideTheDrivesAndMoveNoFileUnderAnotherName) {
    // 260 characters end right after "\\abcd"; the line goes on to "\\prog.exe".
    const AnsiString longFolder = "C:\\" + std::string(kLongFolderName, 'd');
    const AnsiString cutLine = longFolder + "\\abcd\\prog.exe";
    // "C:\\" is 3 characters: 3 + 252 + 5 = 260. If the line were read only that far it would end
    // in "abcd", another archive file, and the fuzz target allows no name from a line longer than
    // 260.
    ASSERT_EQ((longFolder + "\\abcd").size(), 260u);
    fs::create_directories(C() / std::string(kLongFolderName, 'd') / "abcd");
    WriteFile(cwd / "abcd", "archive file");
    WriteFile(cwd / "prog.exe", "program");
    WriteFile(cwd / "passwd", "archive passwd");
    WriteFile(cwd / "x", "x");
    const std::string climb = "..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\";
    // Folder and file lines cover relative climbs, device names, the "\\\\?\\" prefix and a server
    // share.
    Lists({climb + "etc", "C:\\Keldrano\\CON", "\\\\?\\C:\\unc", "\\\\server\\share\\x"},
          {cutLine, climb + "etc\\passwd", "C:\\Keldrano\\nul.txt", "C:\\AUX\\x", "\\\\?\\C:\\x"});

    Press(IDYES);

    int moveErrors = 0;
    for (const TReport& r : Reports())
        moveErrors += r == Err(kMoveFailed);
    // Of the five file lines only the climb moves: it stops at the current folder, so passwd lands
    // in cwd/etc. The other four each fail.
    EXPECT_EQ(moveErrors, 4);
    EXPECT_EQ(ReadFile(cwd / "etc" / "passwd"), "archive passwd");
    EXPECT_EQ(ReadFile(cwd / "abcd"), "archive file");
    EXPECT_EQ(ReadFile(cwd / "prog.exe"), "program");
    EXPECT_EQ(ReadFile(cwd / "x"), "x");
    EXPECT_EQ(testprefix::Entries(C() / std::string(kLongFolderName, 'd') / "abcd"),
              std::set<std::string>{});
    // No other folder is made on C:, not even Keldrano for the CON line.
    EXPECT_EQ(testprefix::Entries(C()), std::set<std::string>{std::string(kLongFolderName, 'd')});
    EXPECT_EQ(testprefix::Entries(prefix.Root()), (std::set<std::string>{"cwd", "prefix"}));
    ExpectEnded(true);
}

// The list files' load failing in any way: the load error, and nothing on disk changes.
struct TBrokenLists {
    const char* Name;
    bool DirList, FileList; // written as files; otherwise missing
    bool DirListIsFolder = false;
    friend void PrintTo(const TBrokenLists& c, std::ostream* os) { *os << c.Name; }
};

// Derives from RunTest, so each case gets the same prefix, recorder and shown window.
class LoadFailureTest : public RunTest, public ::testing::WithParamInterface<TBrokenLists> {};

TEST_P(LoadFailureTest, ShowsTheLoadErrorAndEnds) {
    const TBrokenLists& c = GetParam();
    WriteFile(cwd / "prog.exe", "program");
    if (c.DirList)
        WriteFile(cwd / "InstDir.inf", "C:\\Keldrano\r\n");
    if (c.DirListIsFolder)
        fs::create_directory(cwd / "InstDir.inf");
    if (c.FileList)
        WriteFile(cwd / "InstFile.inf", "C:\\Keldrano\\prog.exe\r\n");
    const auto before = Snapshot(prefix.Root());

    Press(IDNO);

    const std::vector<TReport> expected = {Msg(kPlan), Msg(kReserving), Msg(kLoading),
                                           Err(kLoadFailed), Msg(kFailedSummary)};
    EXPECT_EQ(Reports(), expected);
    EXPECT_EQ(Elapsed(), 4 * kMessagePause + kErrorPause);
    // Both init steps were done and no list line was counted: 2 of 2.
    EXPECT_EQ(Form1->Progress->Position(), 2);
    EXPECT_EQ(Form1->Progress->Max(), 2);
    // Nothing moves, not even prog.exe, though the file list that names it may have loaded.
    EXPECT_EQ(Snapshot(prefix.Root()), before);
    ExpectEnded(true);
}

INSTANTIATE_TEST_SUITE_P(Lists, LoadFailureTest,
                         ::testing::Values(TBrokenLists{"FileListMissing", true, false},
                                           TBrokenLists{"DirListMissing", false, true},
                                           TBrokenLists{"BothMissing", false, false},
                                           TBrokenLists{"DirListIsAFolder", false, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A close request during the run waits for it: every step is done, the window stays up.
TEST_F(RunTest, CloseRequestDuringTheRunEndsTheProgramOnlyAfterIt) {
    WriteFile(cwd / "prog.exe", "program");
    Lists({"C:\\Keldrano", "C:\\Keldrano\\bin"}, {"C:\\Keldrano\\bin\\prog.exe"});
    backend->MessageBoxAnswers = {IDNO};
    // Queued behind the press, so the run's first look at the queue finds it.
    backend->Click(Window(), kStartButtonCentre);
    backend->CloseRequest(Window());

    // Run handles the click and then the close request; after the run, Terminated ends the loop.
    Application->Run();

    const std::vector<TReport> expected = {Msg(kPlan),
                                           Msg(kReserving),
                                           Msg(kLoading),
                                           Creating("C:\\Keldrano"),
                                           Creating("C:\\Keldrano\\bin"),
                                           Msg(kExtracting),
                                           Moving("prog.exe", "C:\\Keldrano\\bin\\prog.exe"),
                                           Msg(kSuccessSummary)};
    EXPECT_EQ(Reports(), expected);
    ASSERT_EQ(recorder->Shown.size(), expected.size());
    // The request was taken in the middle of the run: after the first folder, not after.
    for (std::size_t i = 0; i < recorder->Shown.size(); ++i) {
        // The run looks at the queue once per list line, so the close request is taken after the
        // first folder: reports 0–3 come before it.
        EXPECT_EQ(recorder->Shown[i].Terminated, i > 3) << "report " << i;
        EXPECT_TRUE(recorder->Shown[i].WindowVisible) << "report " << i;
    }
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "bin" / "prog.exe"), "program");
    EXPECT_FALSE(fs::exists(cwd / "prog.exe"));
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Form1->InstallBtn->Caption(), "Ende");
    EXPECT_FALSE(InstallState.FirstClick);
}

// While the run goes on, the button stays disabled and takes no click and no key.
TEST_F(RunTest, ButtonIsDisabledForTheWholeRun) {
    WriteFile(cwd / "prog.exe", "program");
    WriteFile(cwd / "titel.bmp", "picture");
    Lists({"C:\\Keldrano", "C:\\Keldrano\\bin"},
          {"C:\\Keldrano\\bin\\prog.exe", "C:\\Keldrano\\titel.bmp"});
    const int lines = 4;

    // Runs at each of the run's looks at the queue: notes the button, then presses it in
    // every way for the next look to deliver.
    std::vector<bool> enabledSeen;
    // Each look runs the probe once. It re-posts itself until the fourth look, then stops, so the
    // queue empties and ProcessPending can return; the click and keys it queues arrive at the next
    // look while the button is still disabled.
    std::function<void()> probe = [&] {
        enabledSeen.push_back(Form1->InstallBtn->Enabled());
        if (static_cast<int>(enabledSeen.size()) == lines)
            return;
        auto& w = Window();
        backend->Click(w, kStartButtonCentre);
        backend->Key(w, TKey::Enter);
        backend->Key(w, TKey::Space);
        backend->Post(probe);
    };
    backend->MessageBoxAnswers = {IDNO};
    backend->Click(Window(), kStartButtonCentre);
    backend->Post(probe);
    backend->ProcessPending();

    EXPECT_EQ(enabledSeen, std::vector<bool>(lines, false)) << "one look per list line";
    const std::vector<TReport> expected = {Msg(kPlan),
                                           Msg(kReserving),
                                           Msg(kLoading),
                                           Creating("C:\\Keldrano"),
                                           Creating("C:\\Keldrano\\bin"),
                                           Msg(kExtracting),
                                           Moving("prog.exe", "C:\\Keldrano\\bin\\prog.exe"),
                                           Msg(kExtracting),
                                           Moving("titel.bmp", "C:\\Keldrano\\titel.bmp"),
                                           Msg(kSuccessSummary)};
    EXPECT_EQ(Reports(), expected) << "a press during the run started nothing";
    for (const TShown& s : recorder->Shown)
        EXPECT_FALSE(s.ButtonEnabled);
    // The queued presses did not start a second run, so a second question box would show here.
    EXPECT_EQ(Boxes().size(), 1u);
    ExpectEnded(false);
}

// The keyboard alone runs it: the button has the focus from the start, Space or Enter
// presses it.
TEST_F(RunTest, SpaceOrEnterOnTheButtonStartsTheRun) {
    Lists({}, {});
    for (TKey key : {TKey::Space, TKey::Enter}) {
        // Reset for each key, so the second key also meets a first press rather than the end.
        InstallState = {};
        recorder->Restart();
        backend->MessageBoxAnswers = {IDYES};
        backend->Key(Window(), key);
        backend->ProcessPending();
        EXPECT_TRUE(backend->MessageBoxAnswers.empty()) << "the question was asked";
        ExpectEnded(false);
    }
}

// A screen reader's whole run: the button found by role and name and pressed through the
// model, the question answered the same way, every report heard as an announcement, the
// end read back from the model.
TEST_F(RunTest, AScreenReaderDrivesAWholeRunThroughTheModel) {
    using accessible::Find;
    using vcl::TAccessibleRole;
    using vcl::TAnnouncePriority;
    WriteFile(cwd / "prog.exe", "program");
    Lists({"C:\\Keldrano"}, {"C:\\Keldrano\\prog.exe", "C:\\Keldrano\\fehlt.txt"});
    vcl::IAccessibleObject* root = Window().AccessibleRoot;
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->AccessibleName(), "Installiere neue Programmdateien");
    vcl::IAccessibleObject* start = Find(*root, TAccessibleRole::PushButton, "Start");
    ASSERT_NE(start, nullptr);

    backend->AccessibleEvents.clear();
    // The action only queues the press; HandleMessage below runs the whole installation.
    ASSERT_TRUE(start->DoAccessibleAction(0));
    EXPECT_TRUE(recorder->Shown.empty()) << "the press is queued: the caller is not held";
    bool answered = false;
    vcl::IAccessibleObject* yes = nullptr;
    // Runs when the box's loop first looks at the queue.
    backend->Post([&] {
        auto* box = backend->FindWindow(kQuestionCaption);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->AccessibleRoot, nullptr);
        EXPECT_EQ(box->AccessibleRoot->AccessibleRole(), TAccessibleRole::Dialog);
        yes = Find(*box->AccessibleRoot, TAccessibleRole::PushButton, "Ja");
        ASSERT_NE(yes, nullptr);
        answered = yes->DoAccessibleAction(0);
    });
    Application->HandleMessage();
    EXPECT_TRUE(answered);

    const std::vector<TReport> reports = {
        Msg(kPlan),       Msg(kReserving),
        Msg(kLoading),    Creating("C:\\Keldrano"),
        Msg(kExtracting), Moving("prog.exe", "C:\\Keldrano\\prog.exe"),
        Msg(kExtracting), Moving("fehlt.txt", "C:\\Keldrano\\fehlt.txt"),
        Err(kMoveFailed), Msg(kFailedSummary)};
    EXPECT_EQ(Reports(), reports);
    EXPECT_EQ(ReadFile(C() / "Keldrano" / "prog.exe"), "program");

    // Each report told as shown, in order: errors assertive, the summary heard whole.
    std::vector<vcl::headless::TAnnouncement> expected;
    for (const TReport& r : reports) {
        bool error = r.What == TReport::Kind::Error;
        TAnnouncePriority priority =
            error ? TAnnouncePriority::Assertive : TAnnouncePriority::Polite;
        // The last report is singled out by address, not value.
        if (&r == &reports.back())
            priority = TAnnouncePriority::Uninterrupted;
        expected.push_back({(error ? kErrorHeading : kMessageHeading) + kBreak + r.Text, priority,
                            "Installiere neue Programmdateien"});
    }
    ASSERT_EQ(backend->Announcements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(backend->Announcements[i].Text, expected[i].Text) << "announcement " << i;
        EXPECT_EQ(backend->Announcements[i].Priority, expected[i].Priority) << "announcement " << i;
        EXPECT_EQ(backend->Announcements[i].Window, expected[i].Window) << "announcement " << i;
    }
    // Announcing moved no focus: it went only to the box's first button as the box opened.
    std::vector<vcl::IAccessibleObject*> focused;
    for (const auto& e : backend->AccessibleEvents)
        if (e.Change == vcl::TAccessibleChange::Focus)
            focused.push_back(e.Object);
    EXPECT_EQ(focused, std::vector<vcl::IAccessibleObject*>{yes}) << "the box's Ja as it opened";

    // The end, as the screen reader reads it.
    vcl::IAccessibleObject* status =
        Find(*root, TAccessibleRole::StaticText, kMessageHeading + kBreak + kFailedSummary);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->AccessibleText(), kMessageHeading + kBreak + kFailedSummary);
    vcl::IAccessibleObject* bar = Find(*root, TAccessibleRole::ProgressBar, "Fortschritt");
    ASSERT_NE(bar, nullptr);
    auto value = bar->AccessibleValue();
    ASSERT_TRUE(value.has_value());
    // One folder and two file lines: 3 of 3, the failed move included.
    EXPECT_EQ(value->Current, 3);
    EXPECT_EQ(value->Minimum, 0);
    EXPECT_EQ(value->Maximum, 3);
    EXPECT_EQ(Find(*root, TAccessibleRole::PushButton, "Start"), nullptr);
    vcl::IAccessibleObject* end = Find(*root, TAccessibleRole::PushButton, "Ende");
    // The button keeps its object and only its name changes, so "Start" is no longer found.
    ASSERT_EQ(end, start) << "the same button, renamed";
    EXPECT_NE(end->AccessibleStates() & vcl::asEnabled, 0u);
    ExpectEnded(true);

    // The next press through the model ends the program.
    backend->Announcements.clear();
    ASSERT_TRUE(end->DoAccessibleAction(0));
    // The second press gives one polite announcement of the ending message and ends the program.
    Application->HandleMessage();
    ASSERT_EQ(backend->Announcements.size(), 1u);
    EXPECT_EQ(backend->Announcements[0].Text, kMessageHeading + kBreak + kEnding);
    EXPECT_EQ(backend->Announcements[0].Priority, TAnnouncePriority::Polite);
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
