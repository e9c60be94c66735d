// Input from FLTK: the current event in the library's terms (keys, buttons, mouse
// position), then TFltkWindow::Handle, which reports it to the window's owner.
#include "vcl/backends/fltk/FltkInput.h"

#include "vcl/backends/fltk/FlWindow.h"
#include "vcl/backends/fltk/FltkWindow.h"

#include <FL/Fl.H>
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

} // namespace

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

// --- a window's input ---

bool TFltkWindow::IsOwnKeyEvent() const {
    return fl_xevent && (fl_xevent->type == KeyPress || fl_xevent->type == KeyRelease) &&
           fl_xevent->xkey.window == XId();
}

int TFltkWindow::Handle(int event) {
    // Input is reported only when enabled; handled events return 1 so that FLTK does
    // nothing of its own with them (such as closing the window on Escape).
    switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
        if (auto button = CurrentButton(); button && enabled_) {
            TPoint p = CurrentMousePosition();
            if (event == FL_PUSH)
                Report([&] { events_.WindowMouseDown(p, *button); });
            else
                Report([&] { events_.WindowMouseUp(p, *button); });
        }
        return 1;
    case FL_MOVE:
    case FL_DRAG:
        if (enabled_) {
            TPoint p = CurrentMousePosition();
            Report([&] { events_.WindowMouseMove(p); });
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
        // A screen reader hears every key first and may take it for itself.
        if (context_.Accessibility.Key(fl_xevent->xkey))
            return 1;
        if (enabled_) {
            TKeyEvent key = CurrentKey();
            if (event == FL_KEYUP)
                Report([&] { events_.WindowKeyUp(key); });
            else
                Report([&] { events_.WindowKeyDown(key); });
        }
        return 1;
    case FL_FOCUS:
        // As on Windows, activating a window that waits for its dialog activates the dialog.
        if (!enabled_)
            if (TFltkWindow* dialog = ShownDialog())
                RequestActivation(fl_display, dialog->XId(), XId(), fl_event_time);
        Activated(true);
        return 1;
    case FL_UNFOCUS:
        Activated(false);
        return 1;
    default:
        return window_->BaseHandle(event);
    }
}

} // namespace vcl::fltk
