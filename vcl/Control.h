// TControl: the base of every visible component. Bounds, alignment, caption, colour and
// font with the parent rules, painting and input in its own coordinates, and what a
// screen reader learns of it (each class states its role from its own properties).
#pragma once

#include "vcl/Accessible.h"
#include "vcl/Canvas.h"
#include "vcl/Component.h"

#include <memory>
#include <vector>

using vcl::TKey;
using vcl::TMouseButton;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TWinControl;
class TForm;
namespace vcl {
class IFormSite;
}

class TControl : public TComponent, public vcl::IAccessibleObject {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    AnsiString ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return bounds_; }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    AnsiString Caption() const { return caption_; }
    virtual void SetCaption(const AnsiString& v);

    TColor Color() const { return color_; }
    void SetColor(TColor v);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);

    TNotifyEvent OnClick;

    // The client area in the control's own coordinates; its origin is always 0, 0.
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

    // The form this control lies on (a form is its own).
    virtual TForm* ParentForm() const;
    // What the control needs of that form: its window, focus, capture, paint pass.
    virtual vcl::IFormSite* FormSite() const;
    // Where the control's top-left corner lies in its form's client area.
    TPoint WindowOrigin() const;
    // The width of an edge drawn outside the client area (a sunken single border).
    virtual int BorderInset() const { return 0; }
    // Where the client area's top-left corner lies in the form's client area.
    TPoint ClientOrigin() const;
    // The visible part of the control in form coordinates, inside every ancestor.
    TRect VisibleRect() const;
    // True when the control and all its parents are shown.
    bool Showing() const;

    // Opaque controls cover their area completely; their parent does not paint there.
    virtual bool Opaque() const { return false; }
    virtual void Click();
    // Asks for a later repaint of the form.
    void Invalidate();
    // Paints the control now and puts it on the screen before returning.
    virtual void Repaint();
    // Paints the control (and its children) in the form's current paint pass.
    virtual void PaintTree() = 0;

    // Input in the control's own coordinates.
    virtual void MouseDown(TMouseButton, TPoint) {}
    virtual void MouseUp(TMouseButton, TPoint) {}
    virtual void MouseMove(TPoint) {}
    virtual void KeyDown(const vcl::TKeyEvent&) {}
    virtual void KeyUp(const vcl::TKeyEvent&) {}

    bool SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) override;
    bool SetEvent(const AnsiString& name, TNotifyEvent handler) override;

    // Called by the parent when its colour or font changes.
    void ParentColorChanged();
    void ParentFontChanged();

    // What a screen reader learns; a control without a role of its own is a panel.
    vcl::TAccessibleRole AccessibleRole() const override { return vcl::TAccessibleRole::Panel; }
    AnsiString AccessibleName() const override { return Caption(); }
    AnsiString AccessibleText() const override { return {}; }
    AnsiString AccessibleDescription() const override { return {}; }
    std::optional<vcl::TAccessibleValue> AccessibleValue() const override { return {}; }
    vcl::TAccessibleStates AccessibleStates() const override;
    char AccessibleAccelerator() const override { return 0; }
    TRect AccessibleBounds() const override;
    vcl::IAccessibleObject* AccessibleParent() const override;
    int AccessibleChildCount() const override { return 0; }
    vcl::IAccessibleObject* AccessibleChild(int) const override { return nullptr; }
    int AccessibleActionCount() const override { return 0; }
    AnsiString AccessibleActionName(int) const override { return {}; }
    bool DoAccessibleAction(int) override { return false; }
    // Tells the screen reader, through the form's window, that something of this changed.
    void AccessibleChanged(vcl::TAccessibleChange change);

protected:
    // Draw target for a canvas that paints this control, in its own coordinates.
    TDrawTarget DrawTarget(bool excludeOpaqueChildren) const;
    virtual void ColorChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    virtual void EnabledChanged() { Invalidate(); }
    virtual std::vector<TRect> OpaqueChildRects() const { return {}; }

private:
    TWinControl* parent_ = nullptr;
    TRect bounds_;
    TAlign align_ = TAlign::alNone;
    bool visible_ = true;
    bool enabled_ = true;
    AnsiString caption_;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool syncingFont_ = false;
};
