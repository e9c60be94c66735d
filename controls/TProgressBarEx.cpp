#include "controls/TProgressBarEx.h"

#include "vcl/ClassRegistry.h"
#include "vcl/layout/ValueConversion.h"

#include <climits>
#include <cmath>
#include <limits>

// The bar's end is defined by arithmetic on an extended-precision unit: a 64-bit
// significand, rounding to nearest. x86-64's long double is exactly that format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the bar's end needs a floating-point type with a 64-bit significand");

namespace {

constexpr int kDefaultWidth = 200;
constexpr int kDefaultHeight = 20;
// The bar keeps this far from each client edge: the frame and a one-pixel gap.
constexpr int kBarInset = 2;

const TRegisterClass<TProgressBarEx> registerProgressBarEx("TProgressBarEx");

} // namespace

TProgressBarEx::TProgressBarEx(TComponent* AOwner) : TCustomControl(AOwner) {
    SetWidth(kDefaultWidth);
    SetHeight(kDefaultHeight);
}

// The writes paint at once instead of invalidating: the installer's run does not return
// to the message loop between steps, so only a direct paint shows each step.
void TProgressBarEx::SetPosition(int value) {
    position_ = value;
    if (position_ > maximum_)
        position_ = maximum_;
    if (position_ < 0)
        position_ = 0;
    Paint();
    AccessibleChanged(vcl::TAccessibleChange::Value);
}

void TProgressBarEx::SetMax(int value) {
    maximum_ = value;
    AccessibleChanged(vcl::TAccessibleChange::Value);
}

void TProgressBarEx::SetProgressColor(TColor value) {
    progressColor_ = value;
    Paint();
}

void TProgressBarEx::Paint() {
    TCanvas& canvas = *Canvas();
    int cw = ClientWidth(), ch = ClientHeight();

    canvas.Brush()->SetColor(Color());
    canvas.FillRect({0, 0, cw, ch});

    barRect_.Left = kBarInset;
    barRect_.Top = kBarInset;
    barRect_.Bottom = ch - kBarInset;
    barRect_.Right = BarRightEdge(cw, maximum_, position_);

    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetColor(progressColor_);

    canvas.Pen()->SetColor(clBtnShadow);
    canvas.MoveTo(0, ch);
    canvas.LineTo(0, 0);
    canvas.LineTo(cw - 1, 0);
    canvas.Pen()->SetColor(clBtnHighlight);
    canvas.LineTo(cw - 1, ch - 1);
    canvas.LineTo(0, ch - 1);

    canvas.FillRect(barRect_);

    // The caption centres on the outer size while the frame uses the client size, as this
    // component has always drawn them; the two agree while it has no border.
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Font()->Assign(*Font());
    int th = canvas.TextHeight(Caption());
    int tw = canvas.TextWidth(Caption());
    int x = Width() / 2 - tw / 2;
    int y = Height() / 2 - th / 2;
    canvas.TextOut(x, y, Caption());
}

bool TProgressBarEx::SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) {
    if (name == "Position")
        SetPosition(static_cast<int>(value.AsInteger()));
    else if (name == "Max")
        SetMax(static_cast<int>(value.AsInteger()));
    else if (name == "ProgressColor")
        SetProgressColor(vcl::ColorFromValue(value));
    else
        return TCustomControl::SetProperty(name, value);
    return true;
}

int BarRightEdge(int clientWidth, int maximum, int position) {
    int fullRight = clientWidth - kBarInset;
    // A zero maximum has no bar length: show no bar rather than divide by zero.
    if (maximum == 0)
        return kBarInset;
    long double v = static_cast<long double>(clientWidth - 2 * kBarInset) /
                        static_cast<long double>(maximum) * static_cast<long double>(position) +
                    static_cast<long double>(kBarInset);
    // The comparison sees v rounded to single precision; the edge takes the extended value.
    if (static_cast<long double>(fullRight) > static_cast<long double>(static_cast<float>(v))) {
        if (v <= static_cast<long double>(INT_MIN))
            return INT_MIN;
        return static_cast<int>(std::trunc(v));
    }
    return fullRight;
}
