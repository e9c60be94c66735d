/*
 * Drives the whole program through vcl::RunProgram on a headless backend, then checks what the
 * backend's journal recorded. ProgramRun posts a test script before the loop starts and hands
 * RunProgram a forwarding backend, so the test keeps its own shared pointer and can read the
 * journal after RunProgram returns. Boxes filters that journal down to the message boxes. The
 * tests cover the title, the exit code, the floating-point precision set at start-up, a missing
 * layout resource, an exception escaping a click handler, and Tab focus.
 */
#include "AppFixture.h"

#include "controls/TProgressBarEx.h"
#include "vcl/FloatingPoint.h"
#include "vcl/Resources.h"
#include "vcl/Runtime.h"

#include <deque>

namespace {

using vcl::headless::THeadlessBackend;
using vcl::headless::TJournalEntry;

constexpr const char* kCaption = "Installiere neue Programmdateien";

// Keeps the message-box entries in journal order, so index 0 is the first box shown.
std::vector<TJournalEntry> Boxes(const THeadlessBackend& backend) {
    std::vector<TJournalEntry> boxes;
    for (const auto& e : backend.Journal)
        if (e.What == TJournalEntry::Kind::MessageBox)
            boxes.push_back(e);
    return boxes;
}

// Runs the whole program on a headless backend; `script` runs once the loop has started.
struct ProgramRun {
    THeadlessBackend* backend = nullptr;
    int exitCode = -1;
    AnsiString titleAtStart;

    explicit ProgramRun(std::function<void(THeadlessBackend&)> script,
                        const char* programPath = "/opt/tools/Setup",
                        std::deque<int> boxAnswers = {}) {
        // The backend outlives the run so the test can read its journal.
        holder = std::make_shared<THeadlessBackend>();
        backend = holder.get();
        // Answers are queued before the run, so they are already in place for a box shown during
        // start-up, before any script could run.
        backend->MessageBoxAnswers = std::move(boxAnswers);
        // Posted before RunProgram, so the script runs only once the loop processes pending work.
        // It reads backend through this, which is set just above.
        backend->Post([this, script] { script(*backend); });
        // Forwarding shares ownership with holder, so the backend survives whatever RunProgram
        // does with the unique_ptr it owns.
        exitCode = vcl::RunProgram(std::make_unique<Forwarding>(holder), programPath);
    }

private:
    // Lets RunProgram own "a" backend while the test keeps the real one.
    struct Forwarding : vcl::IBackend {
        // Each override passes its call straight to the shared backend.
        explicit Forwarding(std::shared_ptr<THeadlessBackend> b) : b(std::move(b)) {}
        std::unique_ptr<vcl::INativeWindow> CreateNativeWindow(const vcl::TWindowParams& p,
                                                               vcl::IWindowEvents& e) override {
            return b->CreateNativeWindow(p, e);
        }
        void SetApplicationTitle(const AnsiString& t) override { b->SetApplicationTitle(t); }
        void ProcessPending() override { b->ProcessPending(); }
        void WaitEvent() override { b->WaitEvent(); }
        TSize ScreenSize() override { return b->ScreenSize(); }
        vcl::TFontMetrics FontMetrics(const vcl::TFontSpec& f) override {
            return b->FontMetrics(f);
        }
        int TextWidth(const AnsiString& t, const vcl::TFontSpec& f) override {
            return b->TextWidth(t, f);
        }
        TRGB SystemColor(unsigned i) override { return b->SystemColor(i); }
        void Beep() override { b->Beep(); }
        void Sleep(DWORD ms) override { b->Sleep(ms); }
        int ShowMessageBox(const AnsiString& t, const AnsiString& c, unsigned f) override {
            return b->ShowMessageBox(t, c, f);
        }
        std::shared_ptr<THeadlessBackend> b;
    };
    std::shared_ptr<THeadlessBackend> holder;
};

TEST(Startup, ClosingTheWindowEndsTheProgramWithExitCodeZero) {
    AnsiString title;
    ProgramRun run([&](THeadlessBackend& b) {
        title = b.AppTitle;
        auto* w = b.FindWindow(kCaption);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Visible());
        b.CloseRequest(*w);
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(title, "Setup");
    EXPECT_TRUE(Boxes(*run.backend).empty());
}

// A thread started by hand on Windows computes in double precision; the start-up code puts
// the unit into extended precision, so the bar ends where the platform's program ends it.
TEST(Startup, TheBarEndsOfExtendedPrecisionHoldFromStartUpOn) {
    // This is the precision-control field of the control word that FloatingPointControl returns;
    // 0x0200 in that field selects double precision.
    constexpr std::uint16_t kPrecisionBits = 0x0300;
    constexpr std::uint16_t kDoublePrecision = 0x0200;
    struct Case {
        int max, position, right;
    };
    // 505 where exact arithmetic gives 506; 394 where double precision gives 393.
    const Case cases[] = {{100, 50, 394}, {2, 1, 394}, {100, 0, 2}, {42, 27, 505}, {22, 11, 394}};

    // Saved so the caller's control word is restored after the run and later tests do not inherit
    // double precision.
    const std::uint16_t saved = vcl::FloatingPointControl();
    vcl::SetFloatingPointControl(
        static_cast<std::uint16_t>((saved & ~kPrecisionBits) | kDoublePrecision));
    // Measured before the run, with double precision forced. It must give 393, which proves the
    // forcing took effect; inside the run, the same case gives 394 because start-up has switched
    // to extended precision.
    const int inDoublePrecision = BarRightEdge(788, 22, 11);
    std::vector<int> rights;
    ProgramRun run([&](THeadlessBackend& b) {
        for (const Case& c : cases)
            rights.push_back(BarRightEdge(788, c.max, c.position));
        // Closing the window is what lets RunProgram return.
        b.CloseRequest(*b.FindWindow(kCaption));
    });
    vcl::SetFloatingPointControl(saved);

    EXPECT_EQ(inDoublePrecision, 393) << "the unit was not in double precision";
    ASSERT_EQ(rights.size(), std::size(cases));
    for (std::size_t i = 0; i < rights.size(); ++i)
        EXPECT_EQ(rights[i], cases[i].right) << cases[i].max << " " << cases[i].position;
}

TEST(Startup, TitleIsSetupWhateverTheExecutableIsCalled) {
    AnsiString title;
    ProgramRun run(
        [&](THeadlessBackend& b) {
            title = b.AppTitle;
            b.CloseRequest(*b.FindWindow(kCaption));
        },
        "/home/user/Downloads/installer-v2.bin");
    EXPECT_EQ(title, "Setup");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Startup, MissingLayoutShowsTheFailureBoxAndNoWindow) {
    // Removing the layout makes start-up fail to find it. The returned data is registered again
    // after the run, so other tests still have it.
    auto layout = vcl::UnregisterResource("TFORM1");
    ASSERT_TRUE(layout.has_value());
    // A single IDOK answers the one failure box; the script must never run, because the loop is
    // never reached.
    ProgramRun run([](THeadlessBackend&) { ADD_FAILURE() << "the loop must not run"; },
                   "/opt/tools/Setup", {IDOK});
    vcl::RegisterResource("TFORM1", *layout);

    // Even a failed start-up ends with exit code 0.
    EXPECT_EQ(run.exitCode, 0);
    auto boxes = Boxes(*run.backend);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Ressource TForm1 nicht gefunden.");
    EXPECT_EQ(boxes[0].Caption, "Setup");
    EXPECT_EQ(boxes[0].Value, MB_OK | MB_ICONSTOP);
    EXPECT_TRUE(run.backend->Windows().empty());
    for (const auto& e : run.backend->Journal)
        EXPECT_NE(e.What, TJournalEntry::Kind::Show);
}

TEST(Startup, AnExceptionEscapingAHandlerIsShownAndTheProgramGoesOn) {
    int clicks = 0;
    ProgramRun run(
        [&](THeadlessBackend& b) {
            auto* w = b.FindWindow(kCaption);
            // Replaces the install button's handler so every click throws. The point {36, 58}
            // lands on the button, as the count of two clicks shows.
            Form1->InstallBtn->OnClick = [&](TObject*) {
                ++clicks;
                throw Exception("Datei fehlt.");
            };
            b.Click(*w, {36, 58});
            // The loop survives: a second click still arrives, then the close ends it.
            b.Click(*w, {36, 58});
            // Posted rather than called, so the close comes after both clicks have been handled.
            b.Post([&b, w] { b.CloseRequest(*w); });
        },
        "/opt/tools/Setup", {IDOK, IDOK});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(clicks, 2);
    auto boxes = Boxes(*run.backend);
    ASSERT_EQ(boxes.size(), 2u);
    // "Datei fehlt." gains a second full stop.
    EXPECT_EQ(boxes[0].Text, "Datei fehlt..")
        << "the full stop is added whatever the text ends with";
    EXPECT_EQ(boxes[0].Caption, "Setup");
    EXPECT_EQ(boxes[0].Value, MB_OK | MB_ICONSTOP);
}

class ButtonInput : public AppFixture {
protected:
    // The window is shown before each test, so key input has a target.
    void SetUp() override {
        AppFixture::SetUp();
        ShowWindow();
    }
};

TEST_F(ButtonInput, TabKeepsTheFocusOnTheOnlyButton) {
    backend->Key(Window(), TKey::Tab);
    // Runs the pending work so the Tab key is handled before the focus is checked.
    backend->ProcessPending();
    EXPECT_EQ(Form1->ActiveControl(), Form1->InstallBtn);
}

} // namespace
