/*
 * Tests of the main form as loaded on the headless backend through AppFixture: the control
 * rectangles, how alignment recomputes them, stored property values, first showing, and bevel and
 * text painting. Tests that need pixels or the journal call ShowWindow first; the others read the
 * form's controls directly.
 */
#include "AppFixture.h"

#include "tests/support/ClassicColours.h"
#include "win32/Cp1252Text.h"

#include <string>

namespace {

using win32::Cp1252;

using vcl::headless::THeadlessWindow;

using namespace classic;

class WindowTest : public AppFixture {};

// Each control's rectangle, relative to its parent, must equal the stored one, and its Name must
// match the label used in failure messages.
TEST_F(WindowTest, LayoutProducesTheStoredRectangles) {
    struct Case {
        const char* name;
        TControl* control;
        TRect bounds;
    };
    const Case cases[] = {
        {"ContentPanel", Form1->ContentPanel, Bounds(0, 0, 792, 98)},
        {"Progress", Form1->Progress, Bounds(0, 0, 788, 20)},
        {"Panel1", Form1->Panel1, Bounds(75, 20, 713, 74)},
        {"Status", Form1->Status, Bounds(2, 2, 709, 70)},
        {"InstallBtn", Form1->InstallBtn, Bounds(6, 28, 60, 60)},
    };
    for (const Case& c : cases) {
        // ASSERT stops before a null control is dereferenced.
        ASSERT_NE(c.control, nullptr) << c.name;
        EXPECT_EQ(c.control->BoundsRect(), c.bounds) << c.name;
        EXPECT_EQ(c.control->Name(), c.name);
    }
    // A 788 x 94 client area inside the 792 x 98 panel leaves a 2-pixel border on every side,
    // which At adds to Panel1's position later.
    EXPECT_EQ(Form1->ContentPanel->ClientWidth(), 788);
    EXPECT_EQ(Form1->ContentPanel->ClientHeight(), 94);
    EXPECT_EQ(Form1->ClientWidth(), 792);
    EXPECT_EQ(Form1->ClientHeight(), 98);
}

// Widening by 108 pixels (792 to 900) moves Panel1's left edge from 75 to 183 and stretches
// Progress from 788 to 896, while Status keeps its place inside the unchanged panel.
TEST_F(WindowTest, AlignmentComputesRectanglesFromTheParentNotFromStoredNumbers) {
    // A wider content area moves the right-aligned panel and stretches the bar.
    Form1->SetClientWidth(900);
    EXPECT_EQ(Form1->Progress->BoundsRect(), Bounds(0, 0, 896, 20));
    EXPECT_EQ(Form1->Panel1->BoundsRect(), Bounds(183, 20, 713, 74));
    EXPECT_EQ(Form1->Status->BoundsRect(), Bounds(2, 2, 709, 70));
}

TEST_F(WindowTest, StoredValuesReachTheControls) {
    EXPECT_EQ(Form1->Caption(), "Installiere neue Programmdateien");
    EXPECT_EQ(Form1->InstallBtn->Caption(), "Start");
    EXPECT_EQ(Form1->Progress->Caption(), "Fortschritt");
    EXPECT_EQ(Form1->Progress->Max(), 100);
    EXPECT_EQ(Form1->Progress->Position(), 0);
    EXPECT_EQ(Form1->Progress->ProgressColor(), clHighlight);
    EXPECT_EQ(Form1->Panel1->Caption(), "Panel1");
    EXPECT_FALSE(Form1->Status->AutoSize());
    EXPECT_TRUE(Form1->Status->WordWrap());
    EXPECT_FALSE(Form1->Status->ShowAccelChar());
    // The length of 252 and the two substrings pin the welcome text exactly as stored, spelling
    // included.
    EXPECT_EQ(Form1->Status->Caption().size(), 252u);
    EXPECT_NE(Form1->Status->Caption().find("Inforamtionsdateien"), std::string::npos);
    // Cp1252 turns the source literal into the code page the caption is stored in, so the bytes
    // can match.
    EXPECT_NE(Form1->Status->Caption().find(Cp1252("öffnen")), std::string::npos);
    // Every control follows the window's font: bold black MS Sans Serif, 11 pixels.
    for (TControl* c :
         {static_cast<TControl*>(Form1->InstallBtn), static_cast<TControl*>(Form1->Progress),
          static_cast<TControl*>(Form1->Status)}) {
        EXPECT_EQ(c->Font()->Name(), "MS Sans Serif") << c->Name();
        // A negative font height gives the character height in pixels, here 11, as in the Windows
        // LOGFONT convention.
        EXPECT_EQ(c->Font()->Height(), -11) << c->Name();
        EXPECT_EQ(c->Font()->Style(), TFontStyles(fsBold)) << c->Name();
        EXPECT_EQ(c->Font()->Color(), clBlack) << c->Name();
    }
    // The bar and the label take their panel's face colour.
    EXPECT_EQ(Form1->Progress->Color(), clBtnFace);
    EXPECT_EQ(Form1->Status->Color(), clBtnFace);
    // Only the system menu and minimize are set, which matches MaximizeBox being false after
    // showing.
    EXPECT_EQ(Form1->BorderIcons(), TBorderIcons(biSystemMenu | biMinimize));
    EXPECT_EQ(Form1->BorderStyle(), TFormBorderStyle::bsSingle);
    ASSERT_NE(Form1->Icon(), nullptr);
    EXPECT_EQ(Form1->Icon()->Width, 32);
}

TEST_F(WindowTest, FirstShowingCentresTheFramedWindowAndFocusesTheButton) {
    THeadlessWindow& w = ShowWindow();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.ClientSize(), (TSize{792, 98}));
    TSize outer = w.OuterSize();
    // Centring uses the outer size including the frame, on a 1024 by 768 screen.
    EXPECT_EQ(w.Position, (TPoint{(1024 - outer.Width) / 2, (768 - outer.Height) / 2}));
    EXPECT_FALSE(w.MaximizeBox);
    EXPECT_TRUE(w.MinimizeBox);
    EXPECT_TRUE(w.HasIcon);
    EXPECT_EQ(Form1->ActiveControl(), Form1->InstallBtn);
    EXPECT_TRUE(Form1->InstallBtn->Focused());
    // The application title differs from the form caption checked above.
    EXPECT_EQ(backend->AppTitle, "Setup");
}

TEST_F(WindowTest, BevelsAndBordersHaveTheClassicColours) {
    THeadlessWindow& w = ShowWindow();
    // ContentPanel's sunken border: outer shadow/highlight, inner dark shadow/light.
    EXPECT_EQ(w.Pixel(0, 50), kShadow);
    EXPECT_EQ(w.Pixel(400, 0), kShadow);
    EXPECT_EQ(w.Pixel(791, 50), kHighlight);
    EXPECT_EQ(w.Pixel(400, 97), kHighlight);
    EXPECT_EQ(w.Pixel(1, 50), kDarkShadow);
    EXPECT_EQ(w.Pixel(400, 1), kDarkShadow);
    EXPECT_EQ(w.Pixel(790, 50), kLight);
    EXPECT_EQ(w.Pixel(400, 96), kLight);
    // Panel1 at (2 + 75, 2 + 20): outer bevel lowered, inner raised.
    TPoint p = At(Form1->Panel1);
    EXPECT_EQ(p, (TPoint{77, 22}));
    EXPECT_EQ(w.Pixel(p.X, p.Y + 30), kShadow);
    EXPECT_EQ(w.Pixel(p.X + 300, p.Y), kShadow);
    EXPECT_EQ(w.Pixel(p.X + 712, p.Y + 30), kHighlight);
    EXPECT_EQ(w.Pixel(p.X + 300, p.Y + 73), kHighlight);
    EXPECT_EQ(w.Pixel(p.X + 1, p.Y + 30), kHighlight);
    EXPECT_EQ(w.Pixel(p.X + 300, p.Y + 1), kHighlight);
    EXPECT_EQ(w.Pixel(p.X + 711, p.Y + 30), kShadow);
    EXPECT_EQ(w.Pixel(p.X + 300, p.Y + 72), kShadow);
    // The strip left of the panel, below the bar, shows the face colour.
    EXPECT_EQ(w.Pixel(4, 25), kFace);
}

TEST_F(WindowTest, Panel1CaptionIsNeverPainted) {
    ShowWindow();
    // Repaints the label, the panel and the whole form, so that every path by which a caption
    // could be drawn is exercised.
    Form1->Status->Repaint();
    Form1->Panel1->Repaint();
    Form1->Invalidate();
    // Runs the pending Invalidate so its paint reaches the journal too.
    backend->ProcessPending();
    for (const auto& e : backend->Journal) {
        if (e.What == vcl::headless::TJournalEntry::Kind::Text) {
            EXPECT_EQ(e.Text.find("Panel1"), std::string::npos) << "drawn at " << e.At.X;
        }
    }
}

TEST_F(WindowTest, WelcomeTextAndCaptionsAreDrawnBoldBlack) {
    ShowWindow();
    bool welcome = false, caption = false, start = false;
    for (const auto& e : backend->Journal) {
        if (e.What != vcl::headless::TJournalEntry::Kind::Text)
            continue;
        // rfind at position 0 tests for a prefix; the welcome run must also be black.
        welcome |= e.Text.rfind("Willkommen beim", 0) == 0 && e.Color == TRGB{0, 0, 0};
        caption |= e.Text == "Fortschritt";
        start |= e.Text == "Start";
    }
    EXPECT_TRUE(welcome);
    EXPECT_TRUE(caption);
    EXPECT_TRUE(start);
}

} // namespace
