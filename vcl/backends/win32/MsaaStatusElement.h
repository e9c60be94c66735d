// Where a window's announcements are read when the system has no UI Automation
// notifications: a static text without extent, after the window's controls, whose name is
// the latest announcement.
#pragma once

#include "vcl/Accessible.h"

namespace vcl::winapi {

class TMsaaStatusElement final : public IAccessibleObject {
public:
    explicit TMsaaStatusElement(IAccessibleObject& parent) : parent_(parent) {}

    void SetText(const AnsiString& text) { text_ = text; }

    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::StaticText; }
    AnsiString AccessibleName() const override { return text_; }
    AnsiString AccessibleText() const override { return text_; }
    AnsiString AccessibleDescription() const override { return {}; }
    std::optional<TAccessibleValue> AccessibleValue() const override { return std::nullopt; }
    TAccessibleStates AccessibleStates() const override {
        return asEnabled | asVisible | asShowing | asMultiLine;
    }
    char AccessibleAccelerator() const override { return 0; }
    TRect AccessibleBounds() const override { return {}; }
    IAccessibleObject* AccessibleParent() const override { return &parent_; }
    int AccessibleChildCount() const override { return 0; }
    IAccessibleObject* AccessibleChild(int) const override { return nullptr; }
    int AccessibleActionCount() const override { return 0; }
    AnsiString AccessibleActionName(int) const override { return {}; }
    bool DoAccessibleAction(int) override { return false; }

private:
    IAccessibleObject& parent_;
    AnsiString text_;
};

} // namespace vcl::winapi
