/*
 * Puts one button on a headless form and counts the black pixels down the left side of its dotted
 * focus rectangle, toggling the window's activation through queued events to show that the
 * rectangle is drawn only while the window is active.
 */
#include "tests/support/HeadlessSession.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace {

using vcl::headless::THeadlessWindow;

constexpr TRGB kBlack{0, 0, 0};
constexpr TRGB kFace{192, 192, 192};
constexpr TRect kButton{10, 10, 70, 70};
// The focus rectangle lies this many pixels inside the button, so FocusDots scans column 14 from
// row 14 up to, but not including, row 66.
constexpr int kFocusInset = 4;

// How many pixels of the dotted focus rectangle's left side are black.
int FocusDots(const THeadlessWindow& w) {
    int dots = 0;
    for (int y = kButton.Top + kFocusInset; y < kButton.Bottom - kFocusInset; ++y)
        dots += w.Pixel(kButton.Left + kFocusInset, y) == kBlack;
    return dots;
}

TEST(ButtonFocusTest, FocusRectangleOnlyWhileTheWindowHasTheKeyboardFocus) {
    THeadlessSession session;
    auto& backend = session.Backend();
    TForm form(nullptr);
    form.SetClientWidth(100);
    form.SetClientHeight(80);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(kButton.Left, kButton.Top, kButton.Width(), kButton.Height());
    button->SetCaption("Start");
    form.Show();
    backend.ProcessPending();
    // The form's native handle is the headless backend's own window, so its pixels can be read
    // directly.
    auto& w = *static_cast<THeadlessWindow*>(form.Native());
    auto activate = [&](bool active) {
        backend.Enqueue(&w, [active](vcl::IWindowEvents& e) { e.WindowActivate(active); });
        backend.ProcessPending();
    };

    ASSERT_TRUE(button->Focused());
    // The 60-pixel button less two insets leaves a 52-pixel side, and a dotted line blackens every
    // other pixel: 26 dots.
    const int side = kButton.Height() - 2 * kFocusInset;
    EXPECT_EQ(FocusDots(w), side / 2) << "every other pixel while the window is active";

    activate(false);
    EXPECT_TRUE(button->Focused()) << "the button keeps the focus within its window";
    EXPECT_EQ(FocusDots(w), 0) << "no focus rectangle in an inactive window";
    // The pixel just below the rectangle's corner shows the button face, not some other colour.
    EXPECT_EQ(w.Pixel(kButton.Left + kFocusInset, kButton.Top + kFocusInset + 1), kFace);
    EXPECT_EQ(w.Pixel(kButton.Left, kButton.Top + kButton.Height() / 2), kBlack)
        << "the dark outer frame of the focused button stays";

    activate(true);
    EXPECT_EQ(FocusDots(w), side / 2) << "back with the window's focus";
}

} // namespace
