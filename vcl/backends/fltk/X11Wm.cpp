#include "vcl/backends/fltk/X11Wm.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace vcl::fltk {

namespace {

// _MOTIF_WM_HINTS, the one way to take single buttons off a frame: the functions the
// window manager may offer and the decorations it may draw, each listed one by one
// (some managers ignore the "all but" form).
constexpr long kMwmHintsFunctions = 1;
constexpr long kMwmHintsDecorations = 2;
constexpr long kMwmFuncMove = 4;
constexpr long kMwmFuncMinimize = 8;
constexpr long kMwmFuncClose = 32;
constexpr long kMwmDecorBorder = 2;
constexpr long kMwmDecorTitle = 8;
constexpr long kMwmDecorMenu = 16; // the window menu button, which shows the icon
constexpr long kMwmDecorMinimize = 32;
// The five longs are the flags, functions, decorations, input mode and status; only the first
// three are set.
constexpr int kMwmHintsLength = 5;

// Shared by both polling waits: at most a few milliseconds of added latency per answer.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

Atom Intern(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

struct TXFree {
    void operator()(unsigned char* p) const { XFree(p); }
};

// A 32-bit property as longs (Xlib's representation); empty when absent or of another
// format.
std::vector<long> ReadLongs(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* raw = nullptr;
    // Caps the read; a longer property is cut off and the remainder ignored.
    constexpr long kMaxLongs = 4096;
    if (XGetWindowProperty(display, window, property, 0, kMaxLongs, False, type, &actualType,
                           &actualFormat, &count, &remaining, &raw) != Success)
        return {};
    std::unique_ptr<unsigned char, TXFree> data(raw);
    // Xlib hands format-32 data back as an array of C long even where long is 64 bits, which is
    // why the bytes are read as longs.
    if (!data || actualFormat != 32)
        return {};
    const long* values = reinterpret_cast<const long*>(data.get());
    return std::vector<long>(values, values + count);
}

bool Supports(Display* display, const char* feature) {
    // The root's _NET_SUPPORTED lists every EWMH atom the running manager handles; an absent list
    // means no feature is supported.
    std::vector<long> atoms =
        ReadLongs(display, DefaultRootWindow(display), Intern(display, "_NET_SUPPORTED"), XA_ATOM);
    Atom wanted = Intern(display, feature);
    return std::find(atoms.begin(), atoms.end(), static_cast<long>(wanted)) != atoms.end();
}

// A top-level window that is never mapped; it stands in for one we are about to show.
class TStandIn {
public:
    // Never mapped, so it never appears on screen; it only carries properties the manager can be
    // asked about.
    TStandIn(Display* display, TSize size)
        : display_(display),
          window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                      static_cast<unsigned>(std::max(1, size.Width)),
                                      static_cast<unsigned>(std::max(1, size.Height)), 0, 0, 0)) {}
    ~TStandIn() { XDestroyWindow(display_, window_); }
    TStandIn(const TStandIn&) = delete;
    TStandIn& operator=(const TStandIn&) = delete;
    Window Id() const { return window_; }

private:
    Display* display_;
    Window window_;
};

// The size hints FLTK gives a window that cannot be resized.
void SetFixedSize(Display* display, Window window, TSize size) {
    XSizeHints hints{};
    // Minimum equal to maximum tells the manager the size is fixed, which can change the frame it
    // would draw.
    hints.flags = PMinSize | PMaxSize | PWinGravity;
    hints.min_width = hints.max_width = size.Width;
    hints.min_height = hints.max_height = size.Height;
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(display, window, &hints);
}

} // namespace

void ApplyWmHints(Display* display, Window window, const TWmHints& hints) {
    // Never resized nor maximised; closed always.
    long functions = kMwmFuncMove | kMwmFuncClose;
    long decorations = kMwmDecorBorder | kMwmDecorTitle;
    if (hints.MinimizeBox) {
        functions |= kMwmFuncMinimize;
        decorations |= kMwmDecorMinimize;
    }
    if (!hints.Dialog)
        decorations |= kMwmDecorMenu;
    // Flags say both the functions and decorations fields are meaningful; e.g. a dialog with a
    // minimize box gets functions Move|Close|Minimize and decorations Border|Title|Minimize,
    // without the menu.
    long mwm[kMwmHintsLength] = {kMwmHintsFunctions | kMwmHintsDecorations, functions, decorations,
                                 0, 0};
    Atom mwmAtom = Intern(display, "_MOTIF_WM_HINTS");
    XChangeProperty(display, window, mwmAtom, mwmAtom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(mwm), kMwmHintsLength);
    // Only dialogs get a window type; other windows leave the property unset.
    if (hints.Dialog) {
        Atom type = Intern(display, "_NET_WM_WINDOW_TYPE_DIALOG");
        XChangeProperty(display, window, Intern(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
    }
    // None means no owner window is shown, so no transient hint is written.
    if (hints.TransientFor != None)
        XSetTransientForHint(display, window, hints.TransientFor);
}

void SetLegacyNames(Display* display, Window window, const std::string& title,
                    const std::string& iconName) {
    // A negative return means nothing was converted and the name is left as it was; a positive one
    // means some characters were replaced, and the result is still stored.
    auto set = [&](const std::string& utf8, void (*store)(Display*, Window, XTextProperty*)) {
        char* list[] = {const_cast<char*>(utf8.c_str())};
        XTextProperty property{};
        // Latin-1 text becomes STRING, anything else COMPOUND_TEXT.
        if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) < 0)
            return;
        store(display, window, &property);
        XFree(property.value);
    };
    set(title, XSetWMName);
    set(iconName, XSetWMIconName);
}

// EWMH activation request sent to the root: source 1 marks an application, and the third value is
// the requester's own active window, here the window that was focused.
void RequestActivation(Display* display, Window window, Window current, unsigned long time) {
    constexpr long kFromApplication = 1;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = Intern(display, "_NET_ACTIVE_WINDOW");
    request.xclient.format = 32;
    request.xclient.data.l[0] = kFromApplication;
    request.xclient.data.l[1] = static_cast<long>(time);
    request.xclient.data.l[2] = static_cast<long>(current);
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
}

// A window manager announces itself by a child window named in the root's _NET_SUPPORTING_WM_CHECK
// that names itself in the same property.
bool HasWindowManager(Display* display) {
    Atom check = Intern(display, "_NET_SUPPORTING_WM_CHECK");
    std::vector<long> root = ReadLongs(display, DefaultRootWindow(display), check, XA_WINDOW);
    if (root.empty())
        return false;
    // A window manager that died leaves the root property behind; its own copy is gone.
    std::vector<long> own = ReadLongs(display, static_cast<Window>(root[0]), check, XA_WINDOW);
    return !own.empty() && own[0] == root[0];
}

// Without a manager there is no client list to watch, so the call returns at once. On timeout it
// returns silently.
void WaitUntilUnmanaged(Display* display, Window window, std::chrono::milliseconds timeout) {
    if (!HasWindowManager(display))
        return;
    // The manager takes its frame down before it updates the list, so once the list
    // lacks the window the server has carried out the unmapping.
    Atom list = Intern(display, "_NET_CLIENT_LIST");
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Checked before the first sleep, so a window already gone costs one property read even with a
    // zero timeout.
    do {
        std::vector<long> clients = ReadLongs(display, DefaultRootWindow(display), list, XA_WINDOW);
        if (std::find(clients.begin(), clients.end(), static_cast<long>(window)) == clients.end())
            return;
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
}

// The property holds left, right, top and bottom widths in that order; fewer than four values
// means the manager has not answered.
std::optional<TFrameExtents> ReadFrameExtents(Display* display, Window window) {
    std::vector<long> v =
        ReadLongs(display, window, Intern(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
    constexpr std::size_t kSides = 4;
    if (v.size() < kSides)
        return std::nullopt;
    return TFrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                         static_cast<int>(v[3])};
}

std::optional<TFrameExtents> PredictFrameExtents(Display* display, const TWmHints& hints,
                                                 std::chrono::milliseconds timeout) {
    if (!HasWindowManager(display))
        return TFrameExtents{};
    if (!Supports(display, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;

    TStandIn standIn(display, hints.ClientSize);
    SetFixedSize(display, standIn.Id(), hints.ClientSize);
    ApplyWmHints(display, standIn.Id(), hints);

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = standIn.Id();
    request.xclient.message_type = Intern(display, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);

    // Polling the property leaves the event queue to FLTK; the answer takes milliseconds.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (auto extents = ReadFrameExtents(display, standIn.Id()))
            return extents;
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// Where the window's top-left pixel lies in root coordinates, frame included in the offset; the
// return status of the translation is not checked.
TPoint ClientOrigin(Display* display, Window window) {
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}

// The whole X screen, which spans every monitor together.
TSize FullScreenSize(Display* display) {
    int screen = DefaultScreen(display);
    return {DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

} // namespace vcl::fltk
