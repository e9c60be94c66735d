// IWindowEvents: what a native window reports to the form that owns it, with the mouse
// buttons and keys in the library's terms.
#pragma once

#include "vcl/Types.h"

namespace vcl {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum class TKey { Other, Enter, Space, Tab, Escape, Left, Right, Up, Down };

struct TKeyEvent {
    TKey Key = TKey::Other;
    char Char = 0; // the typed character, for accelerators
    bool Shift = false;
    bool Alt = false;
};

// What a native window reports to its owner. Called only from ProcessPending/WaitEvent.
class IWindowEvents {
public:
    virtual ~IWindowEvents() = default;
    virtual void WindowPaint() = 0;
    virtual void WindowMouseDown(TPoint p, TMouseButton button) = 0;
    virtual void WindowMouseUp(TPoint p, TMouseButton button) = 0;
    virtual void WindowMouseMove(TPoint p) = 0;
    virtual void WindowKeyDown(const TKeyEvent& key) = 0;
    virtual void WindowKeyUp(const TKeyEvent& key) = 0;
    virtual void WindowCloseRequest() = 0;
    virtual void WindowActivate(bool active) = 0;
};

} // namespace vcl
