// Reads the accessibility model as a screen reader does: objects found by role and name,
// a tree flattened into rows that a test compares with a table.
#pragma once

#include "vcl/Accessible.h"

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace accessible {

using vcl::IAccessibleObject;
using vcl::TAccessibleRole;

// The first object of `role` named `name` under `root`, depth first, `root` included.
inline IAccessibleObject* Find(IAccessibleObject& root, TAccessibleRole role,
                               const AnsiString& name) {
    if (root.AccessibleRole() == role && root.AccessibleName() == name)
        return &root;
    for (int i = 0; i < root.AccessibleChildCount(); ++i)
        if (IAccessibleObject* child = root.AccessibleChild(i))
            if (IAccessibleObject* found = Find(*child, role, name))
                return found;
    return nullptr;
}

// One object as a screen reader reads it; Depth counts from the root.
struct TRow {
    TRow(int depth, TAccessibleRole role, AnsiString name, vcl::TAccessibleStates states = 0,
         std::optional<std::vector<int>> value = std::nullopt, char accelerator = 0)
        : Depth(depth), Role(role), Name(std::move(name)), States(states), Value(std::move(value)),
          Accelerator(accelerator) {}
    int Depth;
    TAccessibleRole Role;
    AnsiString Name;
    vcl::TAccessibleStates States;
    std::optional<std::vector<int>> Value; // current, minimum, maximum
    char Accelerator;
    friend bool operator==(const TRow&, const TRow&) = default;
    friend void PrintTo(const TRow& r, std::ostream* os) {
        static const char* const roles[] = {"Frame",      "Dialog", "Alert",       "PushButton",
                                            "StaticText", "Panel",  "ProgressBar", "Icon"};
        *os << r.Depth << " " << roles[static_cast<int>(r.Role)] << " '" << r.Name << "' states=0x"
            << std::hex << r.States << std::dec;
        if (r.Value)
            *os << " value=" << (*r.Value)[0] << "/" << (*r.Value)[1] << ".." << (*r.Value)[2];
        if (r.Accelerator)
            *os << " accel=" << r.Accelerator;
    }
};

inline void Flatten(const IAccessibleObject& object, int depth, std::vector<TRow>& rows) {
    TRow row{depth,
             object.AccessibleRole(),
             object.AccessibleName(),
             object.AccessibleStates(),
             std::nullopt,
             object.AccessibleAccelerator()};
    if (auto v = object.AccessibleValue())
        row.Value = std::vector<int>{v->Current, v->Minimum, v->Maximum};
    rows.push_back(row);
    for (int i = 0; i < object.AccessibleChildCount(); ++i) {
        const IAccessibleObject* child = object.AccessibleChild(i);
        if (child && child->AccessibleParent() == &object)
            Flatten(*child, depth + 1, rows);
        else
            rows.push_back({depth + 1, TAccessibleRole::Panel, "<child without this parent>"});
    }
}

inline std::vector<TRow> Flatten(const IAccessibleObject& root) {
    std::vector<TRow> rows;
    Flatten(root, 0, rows);
    return rows;
}

} // namespace accessible
