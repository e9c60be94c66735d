// The interface between the program and libSetupAtk.so, the plugin that exposes the
// accessibility model through ATK and its AT-SPI bridge. The program loads the plugin only
// when an accessibility bus is there, so it never depends on GLib, ATK or D-Bus itself.
// Both sides are built together: the version guards against a stray older plugin.
#pragma once

#include "vcl/Accessible.h"

#include <poll.h>

#include <chrono>
#include <string>
#include <vector>

namespace vcl::fltk {

constexpr int kAccessibilityPluginVersion = 1;
constexpr const char* kAccessibilityPluginFile = "libSetupAtk.so";
constexpr const char* kAccessibilityPluginEntry = "SetupCreateAccessibilityPlugin";

// A key as X reported it, for the screen reader to see (and perhaps take) first.
struct TPluginKeyEvent {
    bool Press = true;
    unsigned State = 0; // X modifier mask
    unsigned KeySym = 0;
    unsigned KeyCode = 0;
    std::string Text; // UTF-8
    unsigned long Time = 0;
};

// What GLib's main context wants watched while the program's loop sleeps.
struct TPollRequest {
    std::vector<pollfd> Fds;
    int TimeoutMs = -1; // none
};

// What the plugin asks of the program.
class IAccessibilityHost {
public:
    virtual ~IAccessibilityHost() = default;
    // The screen position of the client area of the window whose model is `root`.
    virtual TPoint ClientOrigin(const IAccessibleObject& root) = 0;
};

class IAccessibilityPlugin {
public:
    virtual ~IAccessibilityPlugin() = default;
    // Connects to the accessibility bus. It may block for as long as a bus does not
    // answer, so the program calls it on a thread of its own and touches nothing else of
    // the plugin until it has returned true. False: no bus, nothing to expose.
    virtual bool Start() = 0;

    // The rest: on the program's thread only, after Start.
    virtual void SetWindow(IAccessibleObject& root, bool present) = 0;
    virtual void WindowActivated(IAccessibleObject& root, bool active) = 0;
    virtual void Changed(IAccessibleObject& object, TAccessibleChange change) = 0;
    virtual void Announce(IAccessibleObject& root, const AnsiString& text,
                          TAnnouncePriority priority) = 0;
    // True when a screen reader took the key for itself.
    virtual bool KeyEvent(const TPluginKeyEvent& key) = 0;

    // One round of the main context split around the program's own wait: Dispatch serves
    // what the descriptors of the last Prepare reported, Prepare says what to watch next.
    virtual void Dispatch(const std::vector<pollfd>& ready) = 0;
    virtual TPollRequest Prepare() = 0;
    // Serves the main context alone for this long: the program's pauses, during which
    // its windows take no input but a screen reader's questions are still answered.
    virtual void ServeFor(std::chrono::milliseconds duration) = 0;

    // Actions a screen reader asked for wait until the program dispatches input; then
    // they are performed in order, as input would be.
    virtual bool HasPendingActions() const = 0;
    virtual void RunPendingActions() = 0;
};

// The plugin's one exported function; null when the versions differ.
using TCreateAccessibilityPlugin = IAccessibilityPlugin* (*)(int version, IAccessibilityHost* host,
                                                             const char* applicationName);

} // namespace vcl::fltk
