// A static text on its parent's surface: opaque unless transparent, word wrap, no
// accelerator prefix when ShowAccelChar is off.
#pragma once

#include "vcl/GraphicControl.h"

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    AnsiString ClassName() const override { return "TLabel"; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v, Invalidate(); }

    void SetCaption(const AnsiString& v) override;
    bool Opaque() const override { return !transparent_; }
    bool SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) override;

    // Static text: its name and its text are the text it shows.
    vcl::TAccessibleRole AccessibleRole() const override {
        return vcl::TAccessibleRole::StaticText;
    }
    AnsiString AccessibleName() const override { return DisplayText(); }
    AnsiString AccessibleText() const override { return DisplayText(); }
    // Multi-line when it wraps or its text breaks lines.
    vcl::TAccessibleStates AccessibleStates() const override;

protected:
    void Paint() override;

private:
    AnsiString DisplayText() const;
    void AdjustBounds();
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
    bool transparent_ = false;
};
