// TGraphicControl: a control without a window of its own (a label, an icon) that paints
// on its parent's surface.
#pragma once

#include "vcl/Control.h"

// Paints through a canvas in its own coordinates.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    AnsiString ClassName() const override { return "TGraphicControl"; }
    TCanvas* Canvas() { return &canvas_; }
    void PaintTree() override;

protected:
    virtual void Paint() {}

private:
    TCanvas canvas_;
};
