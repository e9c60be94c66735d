// The accessibility model: what a screen reader may learn of a control and do with it.
// Each control states its role, name, value and states from its own properties; a backend
// exposes the tree through its platform's API (ATK, MSAA) and never reaches into controls.
#pragma once

#include "vcl/Types.h"

#include <optional>

namespace vcl {

enum class TAccessibleRole {
    Frame,  // a top-level window
    Dialog, // a modal box that asks
    Alert,  // a modal box that tells of a failure
    PushButton,
    StaticText,
    Panel,
    ProgressBar,
    Icon, // a box's icon; its name says what it means
};

enum TAccessibleState : unsigned {
    asEnabled = 1u << 0,
    asFocusable = 1u << 1,
    asFocused = 1u << 2,
    asDefault = 1u << 3, // the button Enter presses
    asMultiLine = 1u << 4,
    asVisible = 1u << 5,
    asShowing = 1u << 6, // visible and every parent too
    asActive = 1u << 7,  // a window with the keyboard focus
    asModal = 1u << 8,
};
using TAccessibleStates = unsigned;

struct TAccessibleValue {
    int Current = 0;
    int Minimum = 0;
    int Maximum = 0;
};

// What changed of an object; the backend tells the screen reader.
enum class TAccessibleChange {
    Name,
    Text,
    Value,
    States, // enabled, focusable, default ...
    Focus,  // the object received the keyboard focus
    Shown,
    Hidden,
    Children,
    Destroyed, // the object is going away: drop every reference to it
};

// How an announcement competes with speech: a polite one waits for the current speech and
// may be cut short by a newer one, an assertive one interrupts, an uninterrupted one is
// heard whole.
enum class TAnnouncePriority { Polite, Assertive, Uninterrupted };

class IAccessibleObject {
public:
    virtual ~IAccessibleObject() = default;
    virtual TAccessibleRole AccessibleRole() const = 0;
    virtual AnsiString AccessibleName() const = 0;
    // A static text's text; empty for other roles.
    virtual AnsiString AccessibleText() const = 0;
    virtual AnsiString AccessibleDescription() const = 0;
    virtual std::optional<TAccessibleValue> AccessibleValue() const = 0;
    virtual TAccessibleStates AccessibleStates() const = 0;
    // The accelerator letter (underlined in the caption), or 0.
    virtual char AccessibleAccelerator() const = 0;
    // In the client coordinates of the object's window.
    virtual TRect AccessibleBounds() const = 0;
    virtual IAccessibleObject* AccessibleParent() const = 0;
    virtual int AccessibleChildCount() const = 0;
    virtual IAccessibleObject* AccessibleChild(int index) const = 0;
    virtual int AccessibleActionCount() const = 0;
    virtual AnsiString AccessibleActionName(int index) const = 0;
    // Performs the action as input would; false when it cannot now (disabled).
    virtual bool DoAccessibleAction(int index) = 0;
};

} // namespace vcl
