// libSetupAtk.so: the accessibility model shown through ATK and the AT-SPI bridge. The
// program loads it only where an accessibility bus is announced; see AccessibilityPlugin.h.
#include "vcl/backends/fltk/AccessibilityPlugin.h"
#include "vcl/backends/fltk/atk/AtkTree.h"
#include "vcl/backends/fltk/atk/AtkUtilHooks.h"
#include "vcl/backends/fltk/atk/MainContextPump.h"

#include <atk-bridge.h>

#include <memory>
#include <optional>

namespace vcl::atkplugin {

namespace {

// Adapts the host's plugin interface to ATK. Model notifications are passed to TAtkTree, keys go
// to the util hooks, and the GLib main context is driven through the pump from the host's poll
// loop.
class TAtkPlugin : public fltk::IAccessibilityPlugin {
public:
    TAtkPlugin(fltk::IAccessibilityHost& host, std::string applicationName)
        : host_(host), applicationName_(std::move(applicationName)) {}
    // Only a bridge that initialised is cleaned up. After this body, members are destroyed in
    // reverse order: pump_, then hooks_, then tree_.
    ~TAtkPlugin() override {
        if (started_)
            atk_bridge_adaptor_cleanup();
    }
    TAtkPlugin(const TAtkPlugin&) = delete;
    TAtkPlugin& operator=(const TAtkPlugin&) = delete;

    // Must come before every other call, since the forwarding methods dereference tree_ and hooks_
    // unchecked. The tree and hooks exist before the bridge starts, and they stay created when
    // atk_bridge_adaptor_init fails. The hooks' callback re-sends the active window and focus
    // through Repeat.
    bool Start() override {
        tree_ = std::make_unique<TAtkTree>(host_, applicationName_);
        hooks_ = std::make_unique<TAtkUtilHooks>(tree_->Root(), [this] { tree_->Repeat(); });
        started_ = atk_bridge_adaptor_init(nullptr, nullptr) == 0;
        return started_;
    }

    void SetWindow(IAccessibleObject& root, bool present) override {
        tree_->SetWindow(root, present);
    }
    void WindowActivated(IAccessibleObject& root, bool active) override {
        tree_->WindowActivated(root, active);
    }
    void Changed(IAccessibleObject& object, TAccessibleChange change) override {
        tree_->Changed(object, change);
    }
    void Announce(IAccessibleObject& root, const AnsiString& text,
                  TAnnouncePriority priority) override {
        tree_->Announce(root, text, priority);
    }
    // Returns the hooks' answer for the key unchanged.
    bool KeyEvent(const fltk::TPluginKeyEvent& key) override { return hooks_->Key(key); }

    // All three pump methods go through Pump, so the pump is made by whichever of them runs first.
    void Dispatch(const std::vector<pollfd>& ready) override { Pump().Dispatch(ready); }
    fltk::TPollRequest Prepare() override { return Pump().Prepare(); }
    void ServeFor(std::chrono::milliseconds duration) override { Pump().ServeFor(duration); }

    bool HasPendingActions() const override { return tree_->HasPendingActions(); }
    void RunPendingActions() override { tree_->RunPendingActions(); }

private:
    // The context belongs to the thread that serves it: the program's, not Start's.
    TMainContextPump& Pump() {
        if (!pump_)
            pump_.emplace();
        return *pump_;
    }

    fltk::IAccessibilityHost& host_;
    std::string applicationName_;
    std::unique_ptr<TAtkTree> tree_;
    std::unique_ptr<TAtkUtilHooks> hooks_;
    std::optional<TMainContextPump> pump_;
    bool started_ = false;
};

} // namespace

} // namespace vcl::atkplugin

// The exported entry point returns nullptr for a host built against another plugin version or for
// a null host. A null name becomes empty. The caller owns the returned object.
extern "C" __attribute__((visibility("default"))) vcl::fltk::IAccessibilityPlugin*
SetupCreateAccessibilityPlugin(int version, vcl::fltk::IAccessibilityHost* host,
                               const char* applicationName) {
    if (version != vcl::fltk::kAccessibilityPluginVersion || !host)
        return nullptr;
    return new vcl::atkplugin::TAtkPlugin(*host, applicationName ? applicationName : "");
}
