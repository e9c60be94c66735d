/*
 * Runs a top-level form. It builds the form from its layout resource, creates the native window on
 * first need, and routes that window's paint, mouse, key, close and activation events to the right
 * control. Input handlers run through Dispatch, so an Exception is shown by the application
 * instead of ending the loop. The form keeps the focused control and the mouse-captured control,
 * which ControlRemoved clears when a control leaves. ShowModal spins the message loop with the
 * application's other windows disabled until a modal result is set.
 */
#include "vcl/Form.h"

#include "vcl/Application.h"
#include "vcl/Exception.h"
#include "vcl/Resources.h"
#include "vcl/layout/Loader.h"
#include "vcl/layout/Parser.h"
#include "vcl/layout/ValueConversion.h"

#include <algorithm>

namespace {

constexpr int mrCancel = 2;

// Walks depth first in each parent's TabList order. The children of a control are still collected
// when that control is not a stop itself.
void CollectTabStops(const TWinControl& parent, std::vector<TWinControl*>& out) {
    for (TWinControl* c : parent.TabList()) {
        if (c->TabStop() && c->CanFocus())
            out.push_back(c);
        CollectTabStops(*c, out);
    }
}

} // namespace

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner), canvas_([this] { return DrawTarget(true); }) {
    // A form starts hidden; only Show or ShowModal makes it visible. Its canvas paints around
    // opaque children.
    SetVisible(false);
    SetColor(clBtnFace);
}

TForm::~TForm() {
    // Controls go first, while the window they paint on still exists.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    // A form that never got a window has nothing to tell the screen reader.
    if (native_) {
        native_->AccessibleChanged(*this, vcl::TAccessibleChange::Destroyed);
        native_->SetAccessibleRoot(nullptr);
    }
}

void TForm::ReadLayout() {
    AnsiString className = ClassName();
    auto text = vcl::FindResource(className);
    if (!text)
        throw Exception("Ressource " + className + " nicht gefunden");
    vcl::TLayoutObject root = vcl::ParseLayout(*text);
    // The root object of the layout must name the same class, so that no form is built from
    // another form's description.
    if (root.ClassName != className)
        throw Exception("Die Formularbeschreibung gilt f\xFCr " + root.ClassName +
                        ", nicht f\xFCr " + className);
    vcl::LoadLayout(*this, root);
}

const TPublishedTable& TForm::Published() const {
    static const TPublishedTable none;
    return none;
}

void TForm::SetCaption(const AnsiString& v) {
    TWinControl::SetCaption(v);
    if (native_)
        native_->SetCaption(v);
}

void TForm::SetClientWidth(int v) {
    clientSize_.Width = v;
    // A form's bounds take its client size here, so Width equals ClientWidth until the window
    // reports otherwise.
    TWinControl::SetBounds(Left(), Top(), v, clientSize_.Height);
    if (native_)
        native_->SetClientSize(clientSize_);
}

void TForm::SetClientHeight(int v) {
    clientSize_.Height = v;
    TWinControl::SetBounds(Left(), Top(), clientSize_.Width, v);
    if (native_)
        native_->SetClientSize(clientSize_);
}

void TForm::HandleNeeded() {
    if (native_)
        return;
    vcl::TWindowParams params;
    params.Caption = Caption();
    params.ClientSize = clientSize_;
    params.Dialog = borderStyle_ == TFormBorderStyle::bsDialog;
    // A dialog never gets a minimize box, and only a sizeable border gets a maximize box. For
    // example, bsSingle with all icons set has a minimize box and no maximize box.
    params.MinimizeBox = !params.Dialog && (borderIcons_ & biMinimize) != 0;
    bool sizeable = borderStyle_ == TFormBorderStyle::bsSizeable;
    params.MaximizeBox = sizeable && (borderIcons_ & biMaximize) != 0;
    TForm* main = Application ? Application->MainForm() : nullptr;
    // The main form's window is created first, so that it can own this window. The main form
    // itself has no owner.
    if (main && main != this) {
        main->HandleNeeded();
        params.Owner = main->Native();
    }
    if (!params.Dialog)
        params.Icon = Icon() ? Icon() : (Application ? Application->Icon() : nullptr);
    native_ = vcl::Backend().CreateNativeWindow(params, *this);
    // The form becomes the root of the window's accessibility tree right after creation.
    native_->SetAccessibleRoot(this);
}

void TForm::Show() {
    HandleNeeded();
    SetVisible(true);
    // HandleNeeded has run, so native_ is never null here.
    native_->Show(position_ == TPosition::poScreenCenter);
    AccessibleChanged(vcl::TAccessibleChange::Shown);
}

void TForm::Hide() {
    SetVisible(false);
    if (native_) {
        native_->Hide();
        AccessibleChanged(vcl::TAccessibleChange::Hidden);
    }
}

void TForm::SetWindowEnabled(bool v) {
    windowEnabled_ = v;
    if (native_)
        native_->SetEnabled(v);
    AccessibleChanged(vcl::TAccessibleChange::States);
}

void TForm::Announce(const AnsiString& text, vcl::TAnnouncePriority priority) {
    // While heard-whole is set, every priority is raised to Uninterrupted.
    if (native_)
        native_->Announce(text, heardWhole_ ? vcl::TAnnouncePriority::Uninterrupted : priority);
}

vcl::TAccessibleStates TForm::AccessibleStates() const {
    // A form is never reported as focusable itself. It is active only while its window has the
    // keyboard focus.
    vcl::TAccessibleStates states = TWinControl::AccessibleStates() & ~vcl::asFocusable;
    if (windowActive_)
        states |= vcl::asActive;
    if (modal_)
        states |= vcl::asModal;
    return states;
}

void TForm::Close() {
    // The checks run in order: the main form ends the application even while modal, and a modal
    // form sets mrCancel so that ShowModal's loop ends.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (modal_)
        modalResult_ = mrCancel;
    else
        Hide();
}

namespace {

// The application's other windows wait while a modal form is up.
class TDisabledWindows {
public:
    // Only forms that already have a native window are disabled and remembered. The modal form
    // itself is skipped.
    explicit TDisabledWindows(const TForm* modal) {
        if (!Application)
            return;
        for (TForm* f : Application->Forms())
            if (f != modal && f->Native()) {
                f->SetWindowEnabled(false);
                forms_.push_back(f);
            }
    }
    // The destructor re-enables them, so they come back even when the modal loop throws.
    ~TDisabledWindows() {
        for (TForm* f : forms_)
            f->SetWindowEnabled(true);
    }
    // Paints them on the screen at once: the caller may pause before any paint event
    // comes, and nothing of the modal form may stay on them meanwhile.
    void Repaint() {
        for (TForm* f : forms_)
            f->Repaint();
    }
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    std::vector<TForm*> forms_;
};

} // namespace

int TForm::ShowModal() {
    TDisabledWindows others(this);
    // The result is reset before the loop, so a value left over from an earlier run does not end
    // it at once.
    modalResult_ = 0;
    modal_ = true;
    Show();
    try {
        // Any nonzero modalResult_, set through SetModalResult or Close, ends the loop.
        while (modalResult_ == 0)
            if (Application)
                Application->HandleMessage();
            else
                vcl::Backend().WaitEvent();
    } catch (...) {
        // On an exception the form still leaves modal state and hides before the exception goes
        // on. The destructor of others re-enables the windows.
        modal_ = false;
        Hide();
        throw;
    }
    modal_ = false;
    Hide();
    // This runs after Hide, so no image of the modal form stays on the other windows.
    others.Repaint();
    return modalResult_;
}

void TForm::SetActiveControl(TWinControl* c) {
    if (c == active_)
        return;
    TWinControl* old = active_;
    active_ = c;
    // The old control loses the focus before the new one gains it. A Focus change is reported only
    // while the window has the keyboard focus.
    if (old) {
        old->FocusChanged(false);
        old->AccessibleChanged(vcl::TAccessibleChange::States);
    }
    if (c) {
        c->FocusChanged(true);
        c->AccessibleChanged(vcl::TAccessibleChange::States);
        if (windowActive_)
            c->AccessibleChanged(vcl::TAccessibleChange::Focus);
    }
}

void TForm::SelectNext(bool forward) {
    std::vector<TWinControl*> stops;
    CollectTabStops(*this, stops);
    if (stops.empty())
        return;
    auto it = std::find(stops.begin(), stops.end(), active_);
    // When the active control is not a stop, or is null, both directions pick the first stop. With
    // three stops and the active control at index 2, forward gives (2+1)%3 = 0. Backward from
    // index 0 gives (0+3-1)%3 = 2.
    std::size_t i = it == stops.end() ? 0 : static_cast<std::size_t>(it - stops.begin());
    if (it != stops.end())
        i = forward ? (i + 1) % stops.size() : (i + stops.size() - 1) % stops.size();
    SetActiveControl(stops[i]);
}

void TForm::ControlRemoved(TControl* c) {
    // The pointers are dropped so that no later event reaches a removed control.
    if (capture_ == c)
        capture_ = nullptr;
    if (active_ == c)
        active_ = nullptr;
}

void TForm::PaintSelf() {
    canvas_.Brush()->SetColor(Color());
    canvas_.FillRect(ClientRect());
}

bool TForm::SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) {
    using namespace vcl;
    if (name == "ClientWidth") {
        SetClientWidth(static_cast<int>(value.AsInteger()));
    } else if (name == "ClientHeight") {
        SetClientHeight(static_cast<int>(value.AsInteger()));
    } else if (name == "BorderStyle") {
        static const std::pair<const char*, TFormBorderStyle> table[] = {
            {"bsNone", TFormBorderStyle::bsNone},
            {"bsSingle", TFormBorderStyle::bsSingle},
            {"bsSizeable", TFormBorderStyle::bsSizeable},
            {"bsDialog", TFormBorderStyle::bsDialog}};
        // A name not in the table is handled by ValueFromName, with the property name passed along
        // for its message.
        borderStyle_ = ValueFromName(value.AsIdentifier(), table, "BorderStyle");
    } else if (name == "BorderIcons") {
        static const std::pair<const char*, TBorderIcon> table[] = {{"biSystemMenu", biSystemMenu},
                                                                    {"biMinimize", biMinimize},
                                                                    {"biMaximize", biMaximize},
                                                                    {"biHelp", biHelp}};
        // The set replaces the defaults completely. An empty set leaves no icons.
        borderIcons_ = 0;
        for (const AnsiString& n : value.AsSet())
            borderIcons_ |= ValueFromName(n, table, "BorderIcons");
    } else if (name == "Position") {
        static const std::pair<const char*, TPosition> table[] = {
            {"poDesigned", TPosition::poDesigned},
            {"poDefault", TPosition::poDefault},
            {"poScreenCenter", TPosition::poScreenCenter}};
        position_ = ValueFromName(value.AsIdentifier(), table, "Position");
    } else if (name == "Icon.Data") {
        const auto& bytes = value.AsBinary();
        icon_ = DecodeIcon(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        // The layout was made at 96 pixels per inch with 13-pixel lines, which the
        // backends reproduce; nothing to scale.
        value.AsInteger();
    } else {
        // Unknown names fall through to the windowed control's properties. The result tells the
        // loader whether the name was known.
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

template <typename F> void TForm::Dispatch(F&& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        // Only Exception is caught. Without an Application it goes on to the caller, and any other
        // exception type always does.
        if (!Application)
            throw;
        Application->HandleException(e);
    }
}

TPoint TForm::LocalPoint(TControl* c, TPoint p) const {
    TPoint o = c->WindowOrigin();
    // Turns a point in the form's client area into the control's own coordinates. For example,
    // (50,40) with the control's origin at (30,10) gives (20,30).
    return {p.X - o.X, p.Y - o.Y};
}

void TForm::WindowPaint() {
    inPaint_ = true;
    try {
        PaintTree();
    } catch (...) {
        // inPaint_ is cleared on every path, so drawing outside a pass is not held back after a
        // failed paint. The surface is flushed only after a complete paint.
        inPaint_ = false;
        throw;
    }
    inPaint_ = false;
    native_->Surface().Flush();
}

void TForm::WindowMouseDown(TPoint p, TMouseButton button) {
    Dispatch([&] {
        // While a control holds the capture, it gets every mouse event, even outside its bounds.
        TControl* target = capture_ ? capture_ : ControlAt(p);
        if (!target)
            return;
        // Only the left button takes the capture, and only the left button's release frees it. The
        // release still goes to the captured control.
        if (button == TMouseButton::mbLeft)
            capture_ = target;
        target->MouseDown(button, LocalPoint(target, p));
    });
}

void TForm::WindowMouseUp(TPoint p, TMouseButton button) {
    Dispatch([&] {
        TControl* target = capture_ ? capture_ : ControlAt(p);
        if (button == TMouseButton::mbLeft)
            capture_ = nullptr;
        if (target)
            target->MouseUp(button, LocalPoint(target, p));
    });
}

void TForm::WindowMouseMove(TPoint p) {
    Dispatch([&] {
        if (TControl* target = capture_ ? capture_ : ControlAt(p))
            target->MouseMove(LocalPoint(target, p));
    });
}

void TForm::WindowKeyDown(const vcl::TKeyEvent& key) {
    Dispatch([&] {
        // DialogKey sees each key first. Tab then moves the focus, backwards with Shift, and only
        // other keys reach the focused control.
        if (DialogKey(key))
            return;
        if (key.Key == TKey::Tab)
            SelectNext(!key.Shift);
        else if (active_ && active_->CanFocus())
            active_->KeyDown(key);
    });
}

void TForm::WindowKeyUp(const vcl::TKeyEvent& key) {
    Dispatch([&] {
        // Key events go only to a focused control that can still take the focus.
        if (active_ && active_->CanFocus())
            active_->KeyUp(key);
    });
}

void TForm::WindowCloseRequest() {
    Dispatch([&] {
        // CloseQuery can veto a request from the window manager. A close that is allowed follows
        // the same rules as Close.
        if (CloseQuery())
            Close();
    });
}

void TForm::WindowActivate(bool active) {
    Dispatch([&] {
        windowActive_ = active;
        AccessibleChanged(vcl::TAccessibleChange::States);
        // On activation with no focused control, or one that can no longer take the focus, the
        // first tab stop is picked. Otherwise the focused control's focus marks follow the
        // window's activation.
        if (active && (!active_ || !active_->CanFocus())) {
            SelectNext(true);
        } else if (active_) {
            active_->FocusChanged(active); // its focus marks come and go with the window's
            active_->AccessibleChanged(vcl::TAccessibleChange::States);
            if (active)
                active_->AccessibleChanged(vcl::TAccessibleChange::Focus);
        }
    });
}
