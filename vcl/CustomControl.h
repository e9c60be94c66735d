// TCustomControl: a windowed control that paints itself through Paint on its own canvas.
#pragma once

#include "vcl/WinControl.h"

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    AnsiString ClassName() const override { return "TCustomControl"; }
    TCanvas* Canvas() { return &canvas_; }

protected:
    virtual void Paint() {}
    void PaintSelf() override { Paint(); }

private:
    TCanvas canvas_;
};
