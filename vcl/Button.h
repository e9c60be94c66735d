// The classic push button: raised edge, centred caption, dotted focus rectangle, pressed
// look, embossed caption when disabled. A mouse release inside it, Space, Enter or a screen
// reader's "press" press it.
#pragma once

#include "vcl/CustomControl.h"

class TButton : public TCustomControl {
public:
    explicit TButton(TComponent* AOwner);
    AnsiString ClassName() const override { return "TButton"; }

    void SetCaption(const AnsiString& v) override;
    bool Pressed() const { return pressed_; }

    void MouseDown(TMouseButton button, TPoint p) override;
    void MouseMove(TPoint p) override;
    void MouseUp(TMouseButton button, TPoint p) override;
    void KeyDown(const vcl::TKeyEvent& key) override;
    void KeyUp(const vcl::TKeyEvent& key) override;
    void FocusChanged(bool focused) override;

    vcl::TAccessibleRole AccessibleRole() const override {
        return vcl::TAccessibleRole::PushButton;
    }
    // The caption as shown, without its accelerator marker.
    AnsiString AccessibleName() const override;
    // The focused button is the one Enter presses, as the platform's dialogs have it.
    vcl::TAccessibleStates AccessibleStates() const override;
    char AccessibleAccelerator() const override;
    int AccessibleActionCount() const override { return 1; }
    AnsiString AccessibleActionName(int index) const override;
    // Queues the press and returns: the press may run a whole modal box.
    bool DoAccessibleAction(int index) override;

protected:
    void Paint() override;
    void EnabledChanged() override;

private:
    void SetPressed(bool v);
    // Enabled and shown on a window that takes input: a click would reach it.
    bool TakesPress() const;
    bool pressed_ = false;
    bool tracking_ = false;
};
