/*
 * Checks TProgressBarEx against the headless backend: how Position is clamped against Max, where
 * the free function BarRightEdge puts the bar's right end, and what pixels and caption text each
 * paint leaves. The fixture shows a 788x20 form with the bar filling its client area, so BarRect
 * and window pixels share one coordinate system. Tests read pixels from the backend's window, or
 * read the Journal, which records text draws and flushes in order. Position and ProgressColor
 * writes are checked without a ProcessPending call, because those writes paint and flush on their
 * own; a Max write paints nothing.
 */
#include "controls/TProgressBarEx.h"
#include "tests/support/ClassicColours.h"
#include "tests/support/HeadlessSession.h"
#include "vcl/Form.h"
#include "vcl/backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using vcl::headless::THeadlessBackend;
using vcl::headless::THeadlessWindow;
using vcl::headless::TJournalEntry;

using namespace classic;
// The colour the bar's pixels take for the default ProgressColor, clHighlight, in the classic
// palette.
constexpr TRGB kBar{0, 0, 128};

// A bar alone on a shown form, its top-left corner at the form's origin.
class ProgressBarTest : public ::testing::Test {
protected:
    // The order matters: the bar is parented and sized before Show, and ProcessPending then
    // delivers the first paint, so every test starts from a painted bar.
    void SetUp() override {
        backend = &session.Backend();
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("bar");
        form->Font()->SetStyle(fsBold);
        bar = new TProgressBarEx(form.get());
        bar->SetParent(form.get());
        bar->SetCaption("Fortschritt");
        // 788x20 gives an inner span of 788 - 4 = 784 px between the frame and gap columns, which
        // the expected bar ends below are derived from.
        Resize(788, 20);
        form->Show();
        backend->ProcessPending();
    }
    void Resize(int w, int h) {
        form->SetClientWidth(w);
        form->SetClientHeight(h);
        bar->SetBounds(0, 0, w, h);
    }
    // Looks the window up by the form caption "bar" and dereferences the result without a check,
    // so it is valid only after SetUp has shown the form.
    THeadlessWindow& Window() { return *backend->FindWindow("bar"); }
    // Each matching Text entry adds the bool 1 to the count; entries of other kinds add 0.
    int CountTexts(const AnsiString& text) const {
        int n = 0;
        for (const auto& e : backend->Journal)
            n += e.What == TJournalEntry::Kind::Text && e.Text == text;
        return n;
    }

    THeadlessSession session;
    THeadlessBackend* backend = nullptr;
    std::unique_ptr<TForm> form;
    TProgressBarEx* bar = nullptr;
};

// A parentless bar has never painted, so BarRect is still the empty default rectangle.
TEST_F(ProgressBarTest, ConstructorValues) {
    TProgressBarEx fresh(nullptr);
    EXPECT_EQ(fresh.Position(), 0);
    EXPECT_EQ(fresh.Max(), 100);
    EXPECT_EQ(fresh.Width(), 200);
    EXPECT_EQ(fresh.Height(), 20);
    EXPECT_EQ(fresh.ProgressColor(), clHighlight);
    EXPECT_EQ(fresh.BarRect(), TRect{});
    EXPECT_FALSE(fresh.TabStop());
}

// With max -3 and write 5, the write is first cut to -3 and then raised to 0. INT32_MIN and
// INT32_MAX end at 0 and 10 without overflow.
TEST_F(ProgressBarTest, PositionWritesClampUpperBoundFirstAndLowerBoundLast) {
    struct Case {
        int before, max, write, expected;
    };
    // Each case first resets Max to 100 and Position to before, so a case never inherits the
    // position left by the one before it.
    const Case cases[] = {
        {0, 100, 50, 50},   {0, 100, 150, 100},    {0, 100, -5, 0},
        {0, 100, 100, 100}, {0, -3, 5, 0},         {0, -3, -7, 0},
        {0, 0, 1, 0},       {0, 10, INT32_MIN, 0}, {0, 10, INT32_MAX, 10},
    };
    for (const Case& c : cases) {
        bar->SetMax(100);
        bar->SetPosition(c.before);
        bar->SetMax(c.max);
        bar->SetPosition(c.write);
        EXPECT_EQ(bar->Position(), c.expected) << "max " << c.max << " write " << c.write;
    }
}

TEST_F(ProgressBarTest, LoweringMaxKeepsThePositionUntilTheNextWrite) {
    bar->SetPosition(50);
    std::size_t before = backend->Journal.size();
    // Max alone neither clamps the stored 50 nor adds anything to the Journal; Position is only
    // clamped on its next write.
    bar->SetMax(20);
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_EQ(backend->Journal.size(), before) << "a Max write paints nothing";
    Window().Invalidate();
    backend->ProcessPending();
    // Position 50 above Max 20 still ends at 786 = 788 - 2, the same end as a full bar.
    EXPECT_EQ(bar->BarRect().Right, 786) << "the next paint draws a full bar";
    bar->SetPosition(30);
    // 30 is clamped to the new Max 20 only now, at the write.
    EXPECT_EQ(bar->Position(), 20);
}

// The cases fit 2 + 784 * position / max, truncated; for 100/50 that is 2 + 392 = 394, and 100/0
// gives the bare left edge 2.
TEST_F(ProgressBarTest, BarEndFollowsExtendedPrecisionArithmetic) {
    struct Case {
        int max, position, right;
    };
    // 505 where exact arithmetic gives 506; 394 where double precision gives 393.
    const Case cases[] = {{100, 50, 394}, {2, 1, 394}, {100, 0, 2}, {42, 27, 505}, {22, 11, 394}};
    for (const Case& c : cases) {
        bar->SetMax(c.max);
        bar->SetPosition(c.position);
        EXPECT_EQ(bar->BarRect(), (TRect{2, 2, c.right, 18})) << c.max << "/" << c.position;
        // The free function and the painted BarRect must agree for the 788 px control.
        EXPECT_EQ(BarRightEdge(788, c.max, c.position), c.right);
    }
}

TEST(BarRightEdge, FullPositionEndsAtTheInnerEdgeForEveryWidthAndMaximum) {
    std::mt19937 random(20261211);
    std::uniform_int_distribution<int> width(4, 4000), maximum(1, 1 << 30);
    // 200000 random width/maximum pairs; a failure prints both values so the case can be replayed.
    for (int i = 0; i < 200000; ++i) {
        int w = width(random), m = maximum(random);
        ASSERT_EQ(BarRightEdge(w, m, m), w - 2) << w << " " << m;
        // Beyond the maximum (a lowered Max) the bar still ends there.
        ASSERT_EQ(BarRightEdge(w, m, m < (1 << 30) ? m + 1 : m), w - 2) << w << " " << m;
    }
}

// Positions step by 1 + max / 500, which keeps each loop near 500 steps; for 123457 the step is
// 247.
TEST(BarRightEdge, ProgressNeverShrinksAndStaysInsideTheFrame) {
    for (int max : {1, 2, 3, 7, 22, 42, 100, 1000, 123457}) {
        int last = 2;
        for (int p = 0; p <= max; p += 1 + max / 500) {
            int right = BarRightEdge(788, max, p);
            ASSERT_GE(right, last) << max << "/" << p;
            ASSERT_LE(right, 786);
            last = right;
        }
    }
}

// Widths 0 to 3 leave an inner span of 0 or less, and the end is then w - 2 whatever the position,
// which lies at or left of the left edge 2.
TEST(BarRightEdge, DegenerateInputsNeitherTrapNorOverflow) {
    EXPECT_EQ(BarRightEdge(788, 0, 0), 2) << "no bar with a zero maximum";
    EXPECT_EQ(BarRightEdge(4, 0, 0), 2);
    for (int w : {0, 1, 2, 3})
        for (int p = 0; p <= 5; ++p)
            EXPECT_EQ(BarRightEdge(w, 5, p), w - 2) << w << "/" << p;
    // A position left over from before a negative maximum draws leftwards: fills nothing.
    EXPECT_LT(BarRightEdge(788, -1, 2147483647), 2);
}

// With the caption cleared, only frame, gap, bar and background remain. Shadow covers the whole
// top row except its last pixel and the whole left column; highlight covers the right column and
// bottom row. Position 50 fills x 2 to 393 and y 2 to 17, because BarRect's right 394 and bottom
// 18 are exclusive.
TEST_F(ProgressBarTest, FrameGapBarAndBackgroundPixels) {
    bar->SetCaption("");
    bar->SetPosition(50);
    THeadlessWindow& w = Window();
    struct Case {
        int x, y;
        TRGB color;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, kShadow, "top-left corner"},
        {786, 0, kShadow, "top row up to its last pixel"},
        {787, 0, kHighlight, "top-right corner"},
        {0, 18, kShadow, "left column"},
        {0, 19, kShadow, "bottom-left corner: the left column is whole"},
        {787, 19, kHighlight, "bottom-right corner"},
        {787, 10, kHighlight, "right column"},
        {400, 19, kHighlight, "bottom row"},
        {1, 10, kFace, "gap column 1"},
        {10, 1, kFace, "gap row 1"},
        {10, 18, kFace, "gap row CH-2"},
        {2, 2, kBar, "bar start"},
        {393, 17, kBar, "bar end"},
        {394, 10, kFace, "after the bar"},
        {786, 10, kFace, "column CW-2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.Pixel(c.x, c.y), c.color) << c.what;
}

// The shrink from 80 to 10 must repaint x 500 as background, so the earlier, longer bar cannot
// remain.
TEST_F(ProgressBarTest, EveryPaintFillsTheBackgroundAgain) {
    bar->SetCaption("");
    bar->SetPosition(80);
    bar->SetPosition(10);
    EXPECT_EQ(Window().Pixel(500, 10), kFace);
    EXPECT_EQ(Window().Pixel(79, 10), kBar);
}

// The caption's cell is the outer centre minus half the text size, each half truncated: 788 / 2 -
// 77 / 2 = 394 - 38 = 356, and 20 / 2 - 13 / 2 = 10 - 6 = 4. A 60x9 bar puts the cell at -8,-2,
// left of and above the client area.
TEST_F(ProgressBarTest, CaptionIsPlacedByTheOuterSizeWithTruncatedHalves) {
    // Headless cells are 7 px: "Fortschritt" is 77 wide, 13 high.
    struct Case {
        int width, height;
        TPoint cell;
    };
    // Width 100: 50 - 38 = 12, where (100 - 77) / 2 would give 11.
    const Case cases[] = {
        {788, 20, {394 - 38, 10 - 6}}, {100, 20, {12, 4}}, {60, 9, {30 - 38, 4 - 6}}};
    for (const Case& c : cases) {
        Resize(c.width, c.height);
        // Clearing the Journal means the last Text entry found below comes from the paint of this
        // SetPosition.
        backend->Journal.clear();
        bar->SetPosition(0);
        const TJournalEntry* text = nullptr;
        for (const auto& e : backend->Journal)
            if (e.What == TJournalEntry::Kind::Text)
                text = &e;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text, "Fortschritt");
        EXPECT_EQ(text->At, c.cell) << c.width << "x" << c.height;
    }
}

// Two equal Position writes and two equal ProgressColor writes each paint, so the caption is drawn
// four more times.
TEST_F(ProgressBarTest, EveryWriteRepaintsEvenWithTheSameValue) {
    int before = CountTexts("Fortschritt");
    bar->SetPosition(0);
    bar->SetPosition(0);
    bar->SetProgressColor(clHighlight);
    bar->SetProgressColor(clHighlight);
    EXPECT_EQ(CountTexts("Fortschritt"), before + 4);
    // Each paint reaches the screen before the write returns.
    ASSERT_FALSE(backend->Journal.empty());
    EXPECT_EQ(backend->Journal.back().What, TJournalEntry::Kind::Flush);
}

TEST_F(ProgressBarTest, ProgressColorPaintsTheBarAtOnce) {
    bar->SetCaption("");
    bar->SetPosition(100);
    bar->SetProgressColor(clRed);
    EXPECT_EQ(Window().Pixel(400, 10), (TRGB{255, 0, 0}));
}

// Max 0 draws no bar (its right stays at the left edge 2), yet the frame and the caption are still
// painted.
TEST_F(ProgressBarTest, ZeroMaximumPaintsFrameAndCaptionWithoutBar) {
    bar->SetMax(0);
    bar->SetPosition(0);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->BarRect().Right, 2);
    EXPECT_EQ(Window().Pixel(2, 3), kFace);
    EXPECT_EQ(Window().Pixel(0, 0), kShadow);
    EXPECT_GT(CountTexts("Fortschritt"), 0);
}

// In each size the bar rectangle is empty, while its bottom still follows the client height minus
// 2, even when that is negative.
TEST_F(ProgressBarTest, TinyClientAreasFillNothing) {
    for (TSize size : {TSize{3, 20}, TSize{20, 3}, TSize{1, 1}, TSize{0, 0}}) {
        Resize(size.Width, size.Height);
        bar->SetCaption("");
        bar->SetPosition(100);
        TRect r = bar->BarRect();
        EXPECT_TRUE(r.IsEmpty()) << size.Width << "x" << size.Height;
        EXPECT_EQ(r.Bottom, size.Height - 2);
    }
    Resize(3, 20);
    bar->SetPosition(100);
    // The 3 px width reaches this point last, so the pixel read below comes from its paint: column
    // 1 is gap face, not bar.
    EXPECT_EQ(bar->BarRect().Right, 1) << "right = CW - 2 lies left of the left edge 2";
    EXPECT_EQ(Window().Pixel(1, 10), kFace);
}

} // namespace
