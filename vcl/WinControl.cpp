/*
 * Keeps a windowed control's children in two lists: every child in insertion order, and only the
 * windowed ones in tab order. Every child is inserted into both lists and removed from both, so
 * the windowed entries of controls_ and tabList_ always correspond one to one. Realign places
 * aligned children in the client area, PaintTree paints graphic children before windowed ones,
 * ControlAt searches from the last child inserted, and the accessible view merges the two lists.
 */
#include "vcl/WinControl.h"

#include "vcl/FormSite.h"
#include "vcl/layout/ValueConversion.h"

#include <algorithm>

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), windowCanvas_([this] {
          // The border canvas starts from the client-area target and is moved to the window's own
          // origin, then clipped to the control's visible part, so border drawing can never spill
          // outside it.
          TDrawTarget t = DrawTarget(false);
          if (!t.Surface)
              return t;
          // The border lies outside the client area: draw in the control's own bounds.
          t.Origin = WindowOrigin();
          TRect whole = Bounds(t.Origin.X, t.Origin.Y, Width(), Height());
          t.Region = {whole.Intersect(VisibleRect())};
          return t;
      }) {}

// The loop ends only because SetParent(nullptr) takes the child out of controls_; each pass
// shrinks the list from the back.
TWinControl::~TWinControl() {
    // Children owned elsewhere must not point at a freed parent.
    while (!controls_.empty())
        controls_.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* c) {
    controls_.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c))
        tabList_.push_back(w);
    AccessibleChanged(vcl::TAccessibleChange::Children);
}

void TWinControl::RemoveControl(TControl* c) {
    // Erasing from both lists keeps the pairing between windowed children in controls_ and
    // tabList_, which AccessibleChildren depends on.
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), c), tabList_.end());
    if (vcl::IFormSite* form = FormSite())
        form->ControlRemoved(c);
    AccessibleChanged(vcl::TAccessibleChange::Children);
}

int TWinControl::TabOrder() const {
    if (!Parent())
        return -1;
    const auto& list = Parent()->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent())
        return;
    auto& list = Parent()->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // After this control is removed, the list holds only its siblings. With three siblings, an
    // order of 7 clamps to 3 and appends the control at the end, while -2 clamps to 0.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
    Parent()->AccessibleChanged(vcl::TAccessibleChange::Children);
}

bool TWinControl::Focused() const {
    vcl::IFormSite* form = FormSite();
    return form && form->ActiveControl() == this;
}

bool TWinControl::CanFocus() const {
    // A control can take the focus only when it and every ancestor up to the top are both visible
    // and enabled.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus() {
    if (vcl::IFormSite* form = FormSite())
        form->SetActiveControl(this);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    Realign();
}

void TWinControl::Realign() {
    // A call that arrives while children are being placed returns at once, so the placing is never
    // restarted part-way through.
    if (aligning_)
        return;
    aligning_ = true;
    TRect rest = AlignRect();
    // The platform's order: top, bottom, left, right, then the client control.
    for (TAlign a :
         {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        std::vector<TControl*> group;
        for (TControl* c : controls_)
            if (c->Align() == a && c->Visible())
                group.push_back(c);
        // Controls of one alignment keep the order of their positions.
        std::stable_sort(group.begin(), group.end(), [a](TControl* x, TControl* y) {
            switch (a) {
            case TAlign::alTop:
                return x->Top() < y->Top();
            case TAlign::alBottom:
                // Bottom-aligned children are sorted by their lower edge, lowest first, so the
                // child nearest the bottom stays nearest it.
                return x->Top() + x->Height() > y->Top() + y->Height();
            case TAlign::alLeft:
                return x->Left() < y->Left();
            case TAlign::alRight:
                return x->Left() + x->Width() > y->Left() + y->Width();
            default:
                return false;
            }
        });
        // With a client rect of (0,0,200,100), a top child 20 high gets (0,0,200,20) and leaves
        // Top=20. A left child 50 wide then gets left 0, top 20, width 50 and height 80, and
        // leaves Left=50. A client child fills the remaining left 50, top 20, width 150, height
        // 80.
        for (TControl* c : group) {
            switch (a) {
            case TAlign::alTop:
                c->SetBounds(rest.Left, rest.Top, rest.Width(), c->Height());
                rest.Top += c->Height();
                break;
            case TAlign::alBottom:
                c->SetBounds(rest.Left, rest.Bottom - c->Height(), rest.Width(), c->Height());
                rest.Bottom -= c->Height();
                break;
            case TAlign::alLeft:
                c->SetBounds(rest.Left, rest.Top, c->Width(), rest.Height());
                rest.Left += c->Width();
                break;
            case TAlign::alRight:
                c->SetBounds(rest.Right - c->Width(), rest.Top, c->Width(), rest.Height());
                rest.Right -= c->Width();
                break;
            default:
                c->SetBounds(rest.Left, rest.Top, rest.Width(), rest.Height());
                break;
            }
        }
    }
    aligning_ = false;
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* c : controls_)
        c->ParentColorChanged();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : controls_)
        c->ParentFontChanged();
}

std::vector<TRect> TWinControl::OpaqueChildRects() const {
    std::vector<TRect> rects;
    for (TControl* c : controls_)
        if (c->Showing() && c->Opaque())
            rects.push_back(c->VisibleRect());
    return rects;
}

void TWinControl::PaintTree() {
    if (!Showing())
        return;
    PaintBorder();
    PaintSelf();
    // Graphic children lie on this control's surface, windowed ones above them.
    for (TControl* c : controls_)
        if (!dynamic_cast<TWinControl*>(c))
            c->PaintTree();
    for (TControl* c : controls_)
        if (dynamic_cast<TWinControl*>(c))
            c->PaintTree();
}

TControl* TWinControl::ControlAt(TPoint p) {
    // Children are searched from the one inserted last, which paints last among its kind.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || !c->Enabled() || !c->BoundsRect().Contains(p))
            continue;
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            // For a point (30,40) and a child at (10,20) with an inset of 2, the point becomes
            // (18,18) in the child's client coordinates. When no grandchild is there, the child
            // itself is the hit.
            TPoint local{p.X - w->Left() - w->BorderInset(), p.Y - w->Top() - w->BorderInset()};
            if (TControl* inner = w->ControlAt(local))
                return inner;
        }
        return c;
    }
    return nullptr;
}

vcl::TAccessibleStates TWinControl::AccessibleStates() const {
    vcl::TAccessibleStates states = TControl::AccessibleStates();
    if (TabStop() && CanFocus())
        states |= vcl::asFocusable;
    vcl::IFormSite* form = FormSite();
    // Focused() already proves that form is non-null here.
    if (Focused() && form->WindowActive())
        states |= vcl::asFocused;
    return states;
}

std::vector<TControl*> TWinControl::AccessibleChildren() const {
    std::vector<TControl*> children;
    auto tab = tabList_.begin();
    for (TControl* c : controls_) {
        // Each windowed child's slot in creation order is given to the next windowed child in tab
        // order, so graphic children keep their positions. This relies on both lists holding the
        // same windowed children.
        TControl* next = dynamic_cast<TWinControl*>(c) ? *tab++ : c;
        if (next->Visible())
            children.push_back(next);
    }
    return children;
}

int TWinControl::AccessibleChildCount() const {
    return static_cast<int>(AccessibleChildren().size());
}

vcl::IAccessibleObject* TWinControl::AccessibleChild(int index) const {
    auto children = AccessibleChildren();
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<std::size_t>(index)];
}

bool TWinControl::SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) {
    // Returns true for a property handled here; every other name goes to TControl, whose answer is
    // passed back.
    if (name == "TabOrder")
        SetTabOrder(static_cast<int>(value.AsInteger()));
    else if (name == "TabStop")
        SetTabStop(vcl::BoolFromName(value.AsIdentifier()));
    else
        return TControl::SetProperty(name, value);
    return true;
}
