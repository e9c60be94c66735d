/*
 * Implements the base control: geometry, visibility, colour and font inheritance, mapping
 * coordinates into the form's window, paint requests, accessibility states, and layout properties.
 * Everything that touches the screen goes through FormSite, found by walking up the parents, so a
 * control with no chain of parents to a form draws and announces nothing. Changes that can move
 * siblings make the parent Realign. Changes a screen reader cares about go out through
 * AccessibleChanged. The parent's colour and font are copied in when the parent is set or the
 * ParentColor or ParentFont flag is turned on.
 */
#include "vcl/Control.h"

#include "vcl/Application.h"
#include "vcl/FormSite.h"
#include "vcl/WinControl.h"
#include "vcl/layout/ValueConversion.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // The callback decides whether ParentFont still holds: syncingFont_ tells a copy from the
    // parent apart from a font set on the control, including Font.* values from a layout.
    font_.OnChange = [this] {
        // A font set on the control itself stops following the parent's.
        if (!syncingFont_)
            parentFont_ = false;
        FontChanged();
    };
}

TControl::~TControl() {
    // Queued calls name this control as their target, so they are removed before it is gone.
    if (Application)
        Application->RemoveAsyncCalls(this);
    // Only while it still lies on a form: the backend drops what it holds of it.
    AccessibleChanged(vcl::TAccessibleChange::Destroyed);
    // Leaving the parent comes last, so FormSite still finds the form for the Destroyed notice
    // above.
    if (parent_)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent_ == parent)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) {
        // Once inserted, the control takes the new parent's colour and font if its flags ask for
        // them, and an aligned control makes the parent lay out again.
        parent_->InsertControl(this);
        ParentColorChanged();
        ParentFontChanged();
        if (align_ != TAlign::alNone)
            parent_->Realign();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    bounds_ = Bounds(left, top, width, height);
    // Only an aligned control makes the parent realign; an unaligned one just invalidates the
    // window.
    if (parent_ && align_ != TAlign::alNone)
        parent_->Realign();
    Invalidate();
}

void TControl::SetAlign(TAlign align) {
    align_ = align;
    if (parent_)
        parent_->Realign();
}

void TControl::SetVisible(bool v) {
    visible_ = v;
    // Only a control with a parent realigns its siblings and announces Shown or Hidden here.
    if (parent_) {
        parent_->Realign();
        // A form tells of its own showing once its window is up (TForm::Show).
        AccessibleChanged(v ? vcl::TAccessibleChange::Shown : vcl::TAccessibleChange::Hidden);
        parent_->AccessibleChanged(vcl::TAccessibleChange::Children);
    }
    Invalidate();
}

void TControl::SetEnabled(bool v) {
    enabled_ = v;
    EnabledChanged();
    AccessibleChanged(vcl::TAccessibleChange::States);
}

void TControl::SetCaption(const AnsiString& v) {
    caption_ = v;
    Invalidate();
    AccessibleChanged(vcl::TAccessibleChange::Name);
}

void TControl::SetColor(TColor v) {
    color_ = v;
    // Setting a colour explicitly stops the control from following its parent's colour.
    parentColor_ = false;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    ParentColorChanged();
}

void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    ParentFontChanged();
}

void TControl::ParentColorChanged() {
    // With the flag off or no parent, the control keeps its own colour.
    if (!parentColor_ || !parent_)
        return;
    color_ = parent_->Color();
    ColorChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_)
        return;
    // The flag keeps the font callback from clearing parentFont_ during this copy.
    syncingFont_ = true;
    font_.Assign(*parent_->Font());
    syncingFont_ = false;
}

TForm* TControl::ParentForm() const {
    return parent_ ? parent_->ParentForm() : nullptr;
}

vcl::IFormSite* TControl::FormSite() const {
    return parent_ ? parent_->FormSite() : nullptr;
}

TPoint TControl::WindowOrigin() const {
    if (!parent_)
        return {0, 0};
    TPoint p = parent_->ClientOrigin();
    // The offset is the parent's client origin plus Left and Top: a client origin of (2,2) and
    // Left 10 give X 12. A control with no parent sits at (0,0).
    return {p.X + Left(), p.Y + Top()};
}

TPoint TControl::ClientOrigin() const {
    TPoint p = WindowOrigin();
    // The client area starts BorderInset pixels inside the window origin on both axes.
    return {p.X + BorderInset(), p.Y + BorderInset()};
}

TRect TControl::VisibleRect() const {
    TPoint o = WindowOrigin();
    TRect r = Bounds(o.X, o.Y, Width(), Height());
    if (!parent_)
        return r;
    TPoint po = parent_->ClientOrigin();
    TRect parentClient = Bounds(po.X, po.Y, parent_->ClientWidth(), parent_->ClientHeight());
    // Cutting against the parent's VisibleRect repeats up the chain, so every ancestor's client
    // area clips the result.
    return r.Intersect(parentClient).Intersect(parent_->VisibleRect());
}

bool TControl::Showing() const {
    // A control is showing only when it and every ancestor are visible.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible())
            return false;
    return true;
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::Invalidate() {
    vcl::IFormSite* form = FormSite();
    if (form && form->Native())
        form->Native()->Invalidate();
}

void TControl::Repaint() {
    vcl::IFormSite* form = FormSite();
    // Repaint draws at once instead of waiting, and does nothing while the window or any ancestor
    // is hidden.
    if (!form || !form->Native() || !form->Native()->Visible() || !Showing())
        return;
    // A see-through control shows its parent, so the parent paints too.
    if (Opaque() || !parent_)
        PaintTree();
    else
        parent_->PaintTree();
    // The flush puts the repainted pixels on the screen right away.
    form->Native()->Surface().Flush();
}

vcl::TAccessibleStates TControl::AccessibleStates() const {
    vcl::TAccessibleStates states = 0;
    vcl::IFormSite* form = FormSite();
    // The control counts as enabled only if its window is enabled (or it has no form) and it and
    // every ancestor are enabled.
    bool enabled = !form || form->WindowEnabled();
    for (const TControl* c = this; c; c = c->Parent())
        enabled = enabled && c->Enabled();
    if (enabled)
        states |= vcl::asEnabled;
    if (Visible())
        states |= vcl::asVisible;
    // asShowing also needs the native window itself to be visible.
    if (Showing() && form && form->Native() && form->Native()->Visible())
        states |= vcl::asShowing;
    return states;
}

TRect TControl::AccessibleBounds() const {
    TPoint o = WindowOrigin();
    return Bounds(o.X, o.Y, Width(), Height());
}

vcl::IAccessibleObject* TControl::AccessibleParent() const {
    return parent_;
}

void TControl::AccessibleChanged(vcl::TAccessibleChange change) {
    vcl::IFormSite* form = FormSite();
    if (form && form->Native())
        form->Native()->AccessibleChanged(*this, change);
}

TDrawTarget TControl::DrawTarget(bool excludeOpaqueChildren) const {
    TDrawTarget t;
    vcl::IFormSite* form = FormSite();
    // The target is returned with no surface, so canvas operations on it draw nothing.
    if (!form || !form->Native() || !form->Native()->Visible())
        return t;
    t.Surface = &form->Native()->Surface();
    t.Origin = ClientOrigin();
    TRect client = Bounds(t.Origin.X, t.Origin.Y, ClientWidth(), ClientHeight());
    // The region starts as the client area cut to the visible rectangle; an empty result leaves no
    // pieces at all.
    t.Region = {client.Intersect(VisibleRect())};
    if (t.Region.front().IsEmpty())
        t.Region.clear();
    if (excludeOpaqueChildren)
        for (const TRect& child : OpaqueChildRects())
            t.Region = SubtractRect(t.Region, child);
    // During the form's paint pass, operations are not flushed one by one.
    t.Direct = !form->InPaintPass();
    return t;
}

bool TControl::SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) {
    using namespace vcl;
    // Each known name converts its value through the layout conversion helpers. Unknown names fall
    // through to TComponent, which answers false.
    if (name == "Left")
        SetLeft(static_cast<int>(value.AsInteger()));
    else if (name == "Top")
        SetTop(static_cast<int>(value.AsInteger()));
    else if (name == "Width")
        SetWidth(static_cast<int>(value.AsInteger()));
    else if (name == "Height")
        SetHeight(static_cast<int>(value.AsInteger()));
    else if (name == "Align")
        SetAlign(AlignFromName(value.AsIdentifier()));
    else if (name == "Caption")
        SetCaption(value.AsString());
    else if (name == "Visible")
        SetVisible(BoolFromName(value.AsIdentifier()));
    else if (name == "Enabled")
        SetEnabled(BoolFromName(value.AsIdentifier()));
    else if (name == "Color")
        SetColor(ColorFromValue(value));
    else if (name == "ParentColor")
        SetParentColor(BoolFromName(value.AsIdentifier()));
    else if (name == "ParentFont")
        SetParentFont(BoolFromName(value.AsIdentifier()));
    else if (name == "Font.Name")
        font_.SetName(value.AsString());
    else if (name == "Font.Height")
        font_.SetHeight(static_cast<int>(value.AsInteger()));
    else if (name == "Font.Color")
        font_.SetColor(ColorFromValue(value));
    else if (name == "Font.Style")
        font_.SetStyle(FontStylesFromSet(value.AsSet()));
    else if (name == "Font.Charset")
        font_.SetCharset(CharsetFromValue(value));
    else
        return TComponent::SetProperty(name, value);
    return true;
}

bool TControl::SetEvent(const AnsiString& name, TNotifyEvent handler) {
    // Only OnClick is bound here; other names go to TComponent.
    if (name != "OnClick")
        return TComponent::SetEvent(name, std::move(handler));
    OnClick = std::move(handler);
    return true;
}
