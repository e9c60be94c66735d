// TWinControl: a windowed control. Children, their alignment, tab order and focus.
#pragma once

#include "vcl/Control.h"

#include <vector>

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    AnsiString ClassName() const override { return "TWinControl"; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(i); }
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);

    // Windowed children in tab order.
    const std::vector<TWinControl*>& TabList() const { return tabList_; }
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    bool Focused() const;
    bool CanFocus() const;
    void SetFocus();

    int ClientWidth() const override { return Width() - 2 * BorderInset(); }
    int ClientHeight() const override { return Height() - 2 * BorderInset(); }
    // The part of the client area that aligned children share.
    virtual TRect AlignRect() const { return ClientRect(); }
    void Realign();

    void SetBounds(int left, int top, int width, int height) override;
    bool Opaque() const override { return true; }
    void PaintTree() override;
    // The deepest enabled, visible control at `p` (own coordinates), or null.
    TControl* ControlAt(TPoint p);

    // Called by the form when the control gains or loses the keyboard focus, its window's
    // activation included.
    virtual void FocusChanged(bool) {}

    bool SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) override;

    // Focusable while it takes the focus by Tab; focused while its window has the keyboard.
    vcl::TAccessibleStates AccessibleStates() const override;
    // The visible children: windowed ones in tab order, in the places of creation order
    // that windowed children take, so graphic ones keep theirs.
    int AccessibleChildCount() const override;
    vcl::IAccessibleObject* AccessibleChild(int index) const override;

protected:
    // Paints what lies outside the client area (the border).
    virtual void PaintBorder() {}
    // Paints the control's own face, inside its border, before its children.
    virtual void PaintSelf() {}
    std::vector<TRect> OpaqueChildRects() const override;
    void ColorChanged() override;
    void FontChanged() override;
    TCanvas* WindowCanvas() { return &windowCanvas_; }

private:
    std::vector<TControl*> AccessibleChildren() const;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    bool aligning_ = false;
    TCanvas windowCanvas_; // the whole bounds, for the border
};
