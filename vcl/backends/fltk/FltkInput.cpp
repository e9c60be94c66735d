#include "vcl/backends/fltk/FltkInput.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace vcl::fltk {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr int kLastAsciiKey = 0x7E;
// UTF-8 lead bytes of U+0080..U+00FF, the code points Windows-1252 shares with Latin-1
// above 0x9F.
constexpr unsigned char kLatin1LeadLow = 0xC2;
constexpr unsigned char kLatin1LeadHigh = 0xC3;
constexpr unsigned char kFirstSharedLatin1 = 0xA0;
constexpr unsigned kContinuationBits = 0x3F;

TKey KeyOf(int key) {
    switch (key) {
    case FL_Enter:
    case FL_KP_Enter:
        return TKey::Enter;
    case ' ':
        return TKey::Space;
    case FL_Tab:
        return TKey::Tab;
    case FL_Escape:
        return TKey::Escape;
    case FL_Left:
        return TKey::Left;
    case FL_Right:
        return TKey::Right;
    case FL_Up:
        return TKey::Up;
    case FL_Down:
        return TKey::Down;
    default:
        return TKey::Other;
    }
}

// The typed text as one Windows-1252 character, or 0 when it is none (or a control key).
char TypedChar(const char* text, int length) {
    auto b = reinterpret_cast<const unsigned char*>(text);
    if (length == 1 && b[0] >= kFirstPrintable && b[0] != kDelete)
        return static_cast<char>(b[0]);
    if (length == 2 && (b[0] == kLatin1LeadLow || b[0] == kLatin1LeadHigh)) {
        unsigned cp = ((b[0] & 0x1Fu) << 6) | (b[1] & kContinuationBits);
        if (cp >= kFirstSharedLatin1)
            return static_cast<char>(cp);
    }
    return 0;
}

// The key of the current FLTK keyboard event, with the typed character in Windows-1252.
TKeyEvent CurrentKey() {
    TKeyEvent k;
    int key = Fl::event_key();
    k.Key = KeyOf(key);
    k.Char = TypedChar(Fl::event_text(), Fl::event_length());
    // Key releases carry no text; the key itself names printable ASCII keys.
    if (k.Char == 0 && key >= kFirstPrintable && key <= kLastAsciiKey)
        k.Char = static_cast<char>(key);
    k.Shift = Fl::event_state(FL_SHIFT) != 0;
    k.Alt = Fl::event_state(FL_ALT) != 0;
    return k;
}

// The button of the current FLTK mouse event; nullopt for wheels and extra buttons.
std::optional<TMouseButton> CurrentButton() {
    switch (Fl::event_button()) {
    case FL_LEFT_MOUSE:
        return TMouseButton::mbLeft;
    case FL_MIDDLE_MOUSE:
        return TMouseButton::mbMiddle;
    case FL_RIGHT_MOUSE:
        return TMouseButton::mbRight;
    default:
        return std::nullopt;
    }
}

TPoint CurrentMousePosition() {
    return {Fl::event_x(), Fl::event_y()};
}

} // namespace

bool TFltkInput::IsOwnKeyEvent() const {
    return fl_xevent && (fl_xevent->type == KeyPress || fl_xevent->type == KeyRelease) &&
           fl_xevent->xkey.window == fl_xid(&widget_);
}

std::optional<int> TFltkInput::Handle(int event) {
    switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
        if (auto button = CurrentButton(); button && enabled_) {
            TPoint p = CurrentMousePosition();
            if (event == FL_PUSH)
                dispatch_.Report([&] { events_.WindowMouseDown(p, *button); });
            else
                dispatch_.Report([&] { events_.WindowMouseUp(p, *button); });
        }
        return 1;
    case FL_MOVE:
    case FL_DRAG:
        if (enabled_) {
            TPoint p = CurrentMousePosition();
            dispatch_.Report([&] { events_.WindowMouseMove(p); });
        }
        return 1;
    case FL_ENTER:
    case FL_LEAVE:
        return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
    case FL_KEYUP:
        // FLTK offers unclaimed keys to every window as shortcuts; only ours counts.
        if (!IsOwnKeyEvent())
            return 0;
        if (enabled_) {
            TKeyEvent key = CurrentKey();
            if (event == FL_KEYUP)
                dispatch_.Report([&] { events_.WindowKeyUp(key); });
            else
                dispatch_.Report([&] { events_.WindowKeyDown(key); });
        }
        return 1;
    default:
        return std::nullopt;
    }
}

} // namespace vcl::fltk
