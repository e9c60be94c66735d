/*
 * Implements the push button as a control that paints itself. Mouse, keyboard and screen-reader
 * input all end in Click. pressed_ drives the sunken look, and tracking_ marks a left-button press
 * that is still held. While tracking, moving out of the button raises it and moving back in
 * presses it again, and only a release inside it clicks. Paint draws the bevel frames, then the
 * centred caption through TAccelText, then the focus dots when the form's window is active.
 */
#include "vcl/Button.h"

#include "vcl/AccelText.h"
#include "vcl/Application.h"
#include "vcl/FormSite.h"
#include "vcl/Frame3D.h"

namespace {

// The size a new button has until a layout or the program sets one.
constexpr TSize kDefaultSize{75, 25};

// The dotted focus rectangle lies this far inside the button's edge.
constexpr int kFocusInset = 4;

// The index of the only accessible action, matching AccessibleActionCount's 1.
constexpr int kPressAction = 0;
const AnsiString kPressActionName = "press";

void DottedFrame(TCanvas& canvas, const TRect& r, TColor color) {
    canvas.Brush()->SetColor(color);
    auto dot = [&](int x, int y) {
        // Only pixels whose coordinates add up to an even number are filled: (4,4) is filled and
        // (5,4) is skipped, which gives the alternating dots.
        if ((x + y) % 2 == 0)
            canvas.FillRect({x, y, x + 1, y + 1});
    };
    // Right and Bottom are exclusive, so the last row and column drawn are Bottom-1 and Right-1.
    for (int x = r.Left; x < r.Right; ++x)
        dot(x, r.Top), dot(x, r.Bottom - 1);
    for (int y = r.Top; y < r.Bottom; ++y)
        dot(r.Left, y), dot(r.Right - 1, y);
}

} // namespace

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, kDefaultSize.Width, kDefaultSize.Height);
    SetColor(clBtnFace);
    SetTabStop(true);
}

// The button shows a new caption or state at once, as the platform's button does.
void TButton::SetCaption(const AnsiString& v) {
    TCustomControl::SetCaption(v);
    Repaint();
}

void TButton::EnabledChanged() {
    // Disabling ends any press in progress, so a later release or key-up does not click.
    if (!Enabled())
        pressed_ = tracking_ = false;
    Repaint();
}

void TButton::FocusChanged(bool) {
    Repaint();
}

void TButton::SetPressed(bool v) {
    if (pressed_ == v)
        return;
    pressed_ = v;
    Repaint();
}

void TButton::MouseDown(TMouseButton button, TPoint) {
    if (button != TMouseButton::mbLeft)
        return;
    // Focus moves before the press, so the focused outline is painted together with the sunken
    // look.
    SetFocus();
    tracking_ = true;
    SetPressed(true);
}

void TButton::MouseMove(TPoint p) {
    // The pressed look follows the pointer, but tracking goes on outside the button until release.
    if (tracking_)
        SetPressed(ClientRect().Contains(p));
}

void TButton::MouseUp(TMouseButton button, TPoint p) {
    if (button != TMouseButton::mbLeft || !tracking_)
        return;
    tracking_ = false;
    SetPressed(false);
    if (ClientRect().Contains(p))
        Click();
}

void TButton::KeyDown(const vcl::TKeyEvent& key) {
    // Space presses on key down and clicks on key up; Enter clicks at once, without the pressed
    // look.
    if (key.Key == TKey::Space)
        SetPressed(true);
    else if (key.Key == TKey::Enter)
        Click();
}

void TButton::KeyUp(const vcl::TKeyEvent& key) {
    // A Space release is ignored while a mouse press is tracking, so the mouse decides that press.
    if (key.Key != TKey::Space || !pressed_ || tracking_)
        return;
    SetPressed(false);
    Click();
}

AnsiString TButton::AccessibleName() const {
    return vcl::TAccelText::Parse(Caption()).Text;
}

vcl::TAccessibleStates TButton::AccessibleStates() const {
    vcl::TAccessibleStates states = TCustomControl::AccessibleStates();
    if (Focused() && Enabled())
        states |= vcl::asDefault;
    return states;
}

char TButton::AccessibleAccelerator() const {
    return vcl::TAccelText::Parse(Caption()).Key();
}

AnsiString TButton::AccessibleActionName(int index) const {
    return index == kPressAction ? kPressActionName : AnsiString();
}

bool TButton::TakesPress() const {
    vcl::IFormSite* site = FormSite();
    // A button that lies on no form site never takes a press.
    return CanFocus() && site && site->WindowEnabled();
}

bool TButton::DoAccessibleAction(int index) {
    // The check runs at request time, so the reader gets false at once for a disabled button.
    if (index != kPressAction || !TakesPress())
        return false;
    // The queued call is keyed to this button, so the control's destructor removes it if the
    // button goes away first.
    auto press = [this] {
        // Whatever came between may have disabled or hidden it.
        if (!TakesPress())
            return;
        SetFocus();
        Click();
    };
    // Without an application object the press runs at once, inside the request.
    if (Application)
        Application->QueueAsyncCall(this, press);
    else
        press();
    return true;
}

void TButton::Paint() {
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    bool focused = Focused() && Enabled();
    // A focused button gets an extra dark-shadow outline before its bevel.
    if (focused)
        Frame3D(canvas, r, cl3DDkShadow, cl3DDkShadow, 1);
    // Pressed: one flat shadow ring. Raised: two rings, light at the top-left and dark at the
    // bottom-right.
    if (pressed_) {
        Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
    } else {
        Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
        Frame3D(canvas, r, cl3DLight, clBtnShadow, 1);
    }
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(r);

    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Font()->Assign(*Font());
    auto caption = vcl::TAccelText::Parse(Caption());
    TSize text = canvas.TextExtent(caption.Text);
    // The caption is centred and moves one pixel down and right while pressed. For example,
    // ClientWidth 75 and a text width of 31 give x = 22, or 23 when pressed.
    int shift = pressed_ ? 1 : 0;
    int x = (ClientWidth() - text.Width) / 2 + shift;
    int y = (ClientHeight() - text.Height) / 2 + shift;
    if (Enabled()) {
        caption.Draw(canvas, r, x, y);
    } else {
        // A highlight copy one pixel down and right, under a shadow copy, gives the embossed
        // disabled caption.
        canvas.Font()->SetColor(clBtnHighlight);
        caption.Draw(canvas, r, x + 1, y + 1);
        canvas.Font()->SetColor(clBtnShadow);
        caption.Draw(canvas, r, x, y);
    }
    vcl::IFormSite* site = FormSite();
    // The focus dots appear only while the window is active, inset by 4: a 75x25 button gives the
    // rectangle {4,4,71,21}.
    if (focused && site && site->WindowActive()) {
        TRect f = ClientRect();
        DottedFrame(canvas,
                    {f.Left + kFocusInset, f.Top + kFocusInset, f.Right - kFocusInset,
                     f.Bottom - kFocusInset},
                    clBlack);
    }
}
