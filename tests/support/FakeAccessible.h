// A model object whose every property a test sets directly: the backends' accessibility
// tests read it through ATK or MSAA without a control behind it.
#pragma once

#include "vcl/Accessible.h"

#include <optional>
#include <utility>
#include <vector>

namespace accessible {

struct TFakeAccessible : vcl::IAccessibleObject {
    TFakeAccessible() = default;
    TFakeAccessible(vcl::TAccessibleRole role, AnsiString name, TFakeAccessible* parent = nullptr)
        : Role(role), Name(std::move(name)) {
        if (parent)
            parent->Add(*this);
    }
    void Add(TFakeAccessible& child) {
        child.Parent = this;
        Children.push_back(&child);
    }

    vcl::TAccessibleRole AccessibleRole() const override { return Role; }
    AnsiString AccessibleName() const override { return Name; }
    AnsiString AccessibleText() const override { return Text; }
    AnsiString AccessibleDescription() const override { return {}; }
    std::optional<vcl::TAccessibleValue> AccessibleValue() const override { return Value; }
    vcl::TAccessibleStates AccessibleStates() const override { return States; }
    char AccessibleAccelerator() const override { return Accelerator; }
    TRect AccessibleBounds() const override { return Bounds; }
    IAccessibleObject* AccessibleParent() const override { return Parent; }
    int AccessibleChildCount() const override { return static_cast<int>(Children.size()); }
    IAccessibleObject* AccessibleChild(int i) const override { return Children.at(i); }
    int AccessibleActionCount() const override { return Actions; }
    AnsiString AccessibleActionName(int) const override { return ActionName; }
    bool DoAccessibleAction(int) override {
        ++Performed;
        return true;
    }

    vcl::TAccessibleRole Role = vcl::TAccessibleRole::StaticText;
    AnsiString Name, Text;
    std::optional<vcl::TAccessibleValue> Value;
    vcl::TAccessibleStates States = vcl::asEnabled | vcl::asVisible | vcl::asShowing;
    char Accelerator = 0;
    TRect Bounds{};
    TFakeAccessible* Parent = nullptr;
    std::vector<TFakeAccessible*> Children;
    int Actions = 0;
    AnsiString ActionName = "press";
    int Performed = 0;
};

} // namespace accessible
