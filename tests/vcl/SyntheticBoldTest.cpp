#include "vcl/SyntheticBold.h"

#include "vcl/backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vcl::headless::THeadlessBackend;
using vcl::headless::THeadlessWindow;

constexpr TRGB kPaper{255, 255, 255};
constexpr TRGB kInk{0, 0, 0};
constexpr int kGlyphAdvance = 6; // the regular face's "H": two stems, a bar, one blank column
constexpr int kGlyphHeight = 7;
constexpr int kBarRow = 3;
constexpr int kStemRight = 4;

class TNoEvents : public vcl::IWindowEvents {
public:
    void WindowPaint() override {}
    void WindowMouseDown(TPoint, vcl::TMouseButton) override {}
    void WindowMouseUp(TPoint, vcl::TMouseButton) override {}
    void WindowMouseMove(TPoint) override {}
    void WindowKeyDown(const vcl::TKeyEvent&) override {}
    void WindowKeyUp(const vcl::TKeyEvent&) override {}
    void WindowCloseRequest() override {}
    void WindowActivate(bool) override {}
};

// A regular glyph with one-pixel strokes, so that the second stroke shows.
void DrawRegularH(vcl::ISurface& s, int x, int top) {
    s.FillRect({x, top, x + 1, top + kGlyphHeight}, kInk);
    s.FillRect({x + kStemRight, top, x + kStemRight + 1, top + kGlyphHeight}, kInk);
    s.FillRect({x, top + kBarRow, x + kStemRight + 1, top + kBarRow + 1}, kInk);
}

// A row of the window as '#' for ink and '.' for paper.
std::string Row(const THeadlessWindow& w, int y, int from, int to) {
    std::string row;
    for (int x = from; x < to; ++x)
        row += w.Pixel(x, y) == kInk ? '#' : '.';
    return row;
}

TEST(SyntheticBoldTest, EveryGlyphIsStruckTwiceAndAdvancesOnePixelMore) {
    THeadlessBackend backend;
    TNoEvents events;
    auto window = backend.CreateNativeWindow({"bold", {40, 10}}, events);
    auto& w = static_cast<THeadlessWindow&>(*window);
    vcl::ISurface& surface = w.Surface();
    surface.FillRect({0, 0, 40, 10}, kPaper);

    auto advance = [](char) { return kGlyphAdvance; };
    constexpr int kStart = 2, kTop = 1;
    int end = vcl::DrawSyntheticBold(kStart, "HH", advance,
                                     [&](int x, char) { DrawRegularH(surface, x, kTop); });

    EXPECT_EQ(end, kStart + 2 * (kGlyphAdvance + 1));
    EXPECT_EQ(vcl::SyntheticBoldWidth("HH", advance), 2 * (kGlyphAdvance + 1));
    EXPECT_EQ(vcl::SyntheticBoldWidth("", advance), 0);
    // Stems two pixels wide, the gap between them one narrower, the bar one longer; the
    // second glyph starts seven pixels after the first.
    EXPECT_EQ(Row(w, kTop, 0, 20), "..##..##.##..##.....");
    EXPECT_EQ(Row(w, kTop + kBarRow, 0, 20), "..######.######.....");
    EXPECT_EQ(Row(w, kTop + kGlyphHeight, 0, 20), "....................");
}

} // namespace
