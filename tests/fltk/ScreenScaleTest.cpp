/*
 * Tests how the FLTK backend picks its integer screen scale and how a TScreenScale converts
 * between one-times and screen coordinates. Each ChooseScreenScale case gives three optional
 * sources in the order setup scale, GDK scale, X resources text. The first source that parses
 * wins; any unusable source is skipped. An Xft.dpi resource (the Xft.dpi key or the *dpi wildcard)
 * is rounded by 96 with halves going up, the result is at least 1, and it is capped at kLargest.
 * Up multiplies by the factor, and Down maps each screen point back to the one-times pixel whose
 * block contains it.
 */
#include "vcl/backends/fltk/ScreenScale.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using vcl::fltk::ChooseScreenScale;
using vcl::fltk::TScaleSources;
using vcl::fltk::TScreenScale;

// Sample X resources texts: one holding only Xft.dpi, and one where Xft.dpi sits between other Xft
// lines.
constexpr const char* kDpi96 = "Xft.dpi:\t96\n";
constexpr const char* kDpi192 = "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n";

struct ChoiceCase {
    const char* Name;
    TScaleSources Sources;
    int Factor;
    // Lets gtest print a case by its name instead of its bytes.
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.Name; }
};

class ChooseScreenScaleTest : public testing::TestWithParam<ChoiceCase> {};

// Dpi values divide by 96 with halves rounded up: 143.9 gives 1.499 and so 1, 144 gives 1.5 and so
// 2, and 240 gives 2.5 and so 3.
TEST_P(ChooseScreenScaleTest, TakesTheFirstUsableSource) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(ChooseScreenScale(c.Sources).Factor(), c.Factor);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ChooseScreenScaleTest,
    testing::Values(
        ChoiceCase{"NothingSet", {}, 1}, ChoiceCase{"NoResourceForDpi", {nullptr, nullptr, ""}, 1},
        ChoiceCase{"OtherResourcesOnly", {nullptr, nullptr, "Xft.antialias: 1\n"}, 1},
        ChoiceCase{"Dpi96", {nullptr, nullptr, kDpi96}, 1},
        ChoiceCase{"Dpi120", {nullptr, nullptr, "Xft.dpi: 120"}, 1},
        ChoiceCase{"Dpi143", {nullptr, nullptr, "Xft.dpi: 143.9"}, 1},
        ChoiceCase{"Dpi144IsTwice", {nullptr, nullptr, "Xft.dpi: 144"}, 2},
        ChoiceCase{"Dpi192AmongOthers", {nullptr, nullptr, kDpi192}, 2},
        ChoiceCase{"Dpi240", {nullptr, nullptr, "Xft.dpi: 240"}, 3},
        ChoiceCase{"Dpi288", {nullptr, nullptr, "Xft.dpi: 288.0"}, 3},
        ChoiceCase{"DpiWithSpacesAround", {nullptr, nullptr, "Xft.dpi:   192  \n"}, 2},
        // Xft finds its resources through wildcards as well.
        ChoiceCase{"DpiByWildcard", {nullptr, nullptr, "*dpi: 192\n"}, 2},
        ChoiceCase{"DpiOfAnotherProgram", {nullptr, nullptr, "XTerm.dpi: 192\n"}, 1},
        ChoiceCase{"DpiLow", {nullptr, nullptr, "Xft.dpi: 30"}, 1},
        ChoiceCase{"DpiHuge", {nullptr, nullptr, "Xft.dpi: 1e300"}, TScreenScale::kLargest},
        ChoiceCase{"DpiNotANumber", {nullptr, nullptr, "Xft.dpi: gross"}, 1},
        ChoiceCase{"DpiWithUnit", {nullptr, nullptr, "Xft.dpi: 192dpi"}, 1},
        ChoiceCase{"DpiNegative", {nullptr, nullptr, "Xft.dpi: -192"}, 1},
        ChoiceCase{"DpiInfinite", {nullptr, nullptr, "Xft.dpi: inf"}, 1},
        ChoiceCase{"GdkScale", {nullptr, "2", nullptr}, 2},
        ChoiceCase{"GdkScaleBeforeDpi", {nullptr, "1", kDpi192}, 1},
        ChoiceCase{"GdkScaleUnusableLeavesDpi", {nullptr, "zwei", kDpi192}, 2},
        ChoiceCase{"GdkScaleFractionalLeavesDpi", {nullptr, "1.5", kDpi192}, 2},
        ChoiceCase{"GdkScaleZeroLeavesDpi", {nullptr, "0", kDpi192}, 2},
        ChoiceCase{"GdkScaleEmptyLeavesDpi", {nullptr, "", kDpi192}, 2},
        ChoiceCase{"SetupScaleBeforeAll", {"3", "2", kDpi192}, 3},
        ChoiceCase{"SetupScaleOneForcesOne", {"1", "2", kDpi192}, 1},
        ChoiceCase{"SetupScaleNegativeLeavesGdk", {"-2", "2", kDpi96}, 2},
        ChoiceCase{"SetupScaleWithBlankLeavesGdk", {" 3", "2", nullptr}, 2},
        ChoiceCase{"SetupScaleTooLargeIsLargest", {"12", nullptr, nullptr}, TScreenScale::kLargest},
        ChoiceCase{"SetupScaleBeyondIntLeavesDpi", {"99999999999999999999", nullptr, kDpi192}, 2}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.Name); });

TEST(ScreenScaleTest, EnlargesSizesAndRectanglesByItsFactor) {
    // Up multiplies every size and rectangle coordinate by the factor, and the default scale does
    // not enlarge. A factor of 0 becomes 1.
    TScreenScale three(3);
    EXPECT_EQ(three.Up(TSize{792, 98}), (TSize{2376, 294}));
    EXPECT_EQ(three.Up(TRect{2, 5, 10, 7}), (TRect{6, 15, 30, 21}));
    EXPECT_FALSE(TScreenScale{}.Enlarges());
    EXPECT_TRUE(three.Enlarges());
    EXPECT_EQ(TScreenScale(0).Factor(), 1);
}

// Down divides rounding toward minus infinity, so negative points stay in the block to their left:
// with factor 2, -1 gives -1 and -3 gives -2; with factor 3, -4 gives -2.
TEST(ScreenScaleTest, ScreenPointsFallIntoTheBlockOfTheirOneTimesPixel) {
    struct Case {
        int Factor;
        TPoint Screen;
        TPoint OneTimes;
    };
    const Case cases[] = {
        {1, {7, -3}, {7, -3}},   {2, {0, 1}, {0, 0}},     {2, {61, 80}, {30, 40}},
        {2, {62, 81}, {31, 40}}, {3, {5, 6}, {1, 2}},     {2, {-1, -2}, {-1, -1}},
        {2, {-3, -4}, {-2, -2}}, {3, {-1, -3}, {-1, -1}}, {3, {-4, 2}, {-2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TScreenScale(c.Factor).Down(c.Screen), c.OneTimes)
            << "factor " << c.Factor << " at " << c.Screen.X << "," << c.Screen.Y;
}

TEST(ScreenScaleTest, ScreenHoldsWholeOneTimesPixelsOnly) {
    // Sizes are divided with truncation, dropping a partial block: 2049 / 2 = 1024 and 1600 / 3 =
    // 533.
    EXPECT_EQ(TScreenScale(2).Down(TSize{2049, 1536}), (TSize{1024, 768}));
    EXPECT_EQ(TScreenScale(3).Down(TSize{1600, 1200}), (TSize{533, 400}));
}

} // namespace
