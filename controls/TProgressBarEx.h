// The installer's progress bar: a sunken one-pixel frame, a bar in ProgressColor whose
// length is Position / Max of the inner width, and the caption centred over both. Every
// write of Position or ProgressColor paints the whole control at once. A screen reader
// reads it as a progress bar named by its caption, valued Position of 0 to Max.
#pragma once

#include "vcl/CustomControl.h"

class TProgressBarEx : public TCustomControl {
public:
    explicit TProgressBarEx(TComponent* AOwner);
    AnsiString ClassName() const override { return "TProgressBarEx"; }

    int Position() const { return position_; }
    // Clamps to the maximum first and to 0 last, then paints, whatever the old value was.
    void SetPosition(int value);
    int Max() const { return maximum_; }
    // Stores only: no clamping, no painting.
    void SetMax(int value);
    TColor ProgressColor() const { return progressColor_; }
    // Stores, then paints, whatever the old value was.
    void SetProgressColor(TColor value);
    // The bar's bounds as the last paint computed them.
    TRect BarRect() const { return barRect_; }

    bool SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) override;

    vcl::TAccessibleRole AccessibleRole() const override {
        return vcl::TAccessibleRole::ProgressBar;
    }
    std::optional<vcl::TAccessibleValue> AccessibleValue() const override {
        return vcl::TAccessibleValue{position_, 0, maximum_};
    }

protected:
    void Paint() override;

private:
    static constexpr int kDefaultMax = 100;
    int position_ = 0;
    int maximum_ = kDefaultMax;
    TRect barRect_;
    TColor progressColor_ = clHighlight;
};

// Where the bar of a client area `clientWidth` wide ends: the right edge of the bar
// rectangle, computed in extended precision as the platform's floating-point unit does.
int BarRightEdge(int clientWidth, int maximum, int position);
