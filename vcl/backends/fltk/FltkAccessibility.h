// The accessibility plugin as the FLTK backend uses it. Where an accessibility bus is
// announced (the AT_SPI_BUS property of the X root window, AT_SPI_BUS_ADDRESS, or a session
// bus), the plugin is loaded and connected on a thread of its own, so a bus that never
// answers delays nothing; until it is connected, and where it is missing or fails, the
// program runs without it. Then the windows' models, their changes, announcements and
// keys go to it, and GLib is served from FLTK's loop and during pauses.
#pragma once

#include "vcl/backends/fltk/AccessibilityPlugin.h"
#include "vcl/backends/fltk/FltkMainContextLoop.h"
#include "win32/linux/UniqueFd.h"

#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace vcl::fltk {

class TFltkWindow;

class TFltkAccessibility : public IAccessibilityHost {
public:
    TFltkAccessibility() = default;
    ~TFltkAccessibility() override;
    TFltkAccessibility(const TFltkAccessibility&) = delete;
    TFltkAccessibility& operator=(const TFltkAccessibility&) = delete;

    // Once: starts connecting when a bus is announced.
    void StartIfAnnounced(const AnsiString& applicationName);
    bool Connected() const { return plugin_ && loop_; }

    void SetRoot(TFltkWindow& window, IAccessibleObject* root);
    void Activated(TFltkWindow& window, bool active);
    void Changed(IAccessibleObject& object, TAccessibleChange change);
    void Announce(TFltkWindow& window, const AnsiString& text, TAnnouncePriority priority);
    // True when a screen reader took the key.
    bool Key(const XKeyEvent& key);
    // Serves the plugin during a pause; false when there is none to serve.
    bool Pause(std::chrono::milliseconds duration);
    bool HasPendingActions() const;
    void RunPendingActions();
    // The program waits for input: what was held back to be heard whole is told now.
    void Idle();

    TPoint ClientOrigin(const IAccessibleObject& root) override;

private:
    struct TLoad; // what the loading thread shares with us
    static void OnLoaded(int fd, void* self);
    void Loaded();

    bool tried_ = false;
    std::thread loader_;
    std::shared_ptr<TLoad> load_;
    win32::UniqueFd loadedSignal_; // readable once the loader is done
    std::unique_ptr<IAccessibilityPlugin> plugin_;
    std::unique_ptr<TFltkMainContextLoop> loop_;
    std::map<TFltkWindow*, IAccessibleObject*> roots_;
    // FLTK may offer one key event twice (as a key, then as a shortcut): asked once.
    std::optional<std::pair<unsigned long, int>> lastKey_; // serial, type
    bool lastKeyTaken_ = false;
    // Known before the plugin connects, told once it has.
    TFltkWindow* active_ = nullptr;
    IAccessibleObject* focused_ = nullptr;
    // Orca 43 cuts every utterance short with the next, so an announcement to be heard
    // whole waits until the program waits for the user: nothing follows it then.
    struct THeldAnnouncement {
        TFltkWindow* Window;
        AnsiString Text;
    };
    std::optional<THeldAnnouncement> held_;
};

} // namespace vcl::fltk
