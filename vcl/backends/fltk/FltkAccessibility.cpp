/*
 * Loads the accessibility plugin on a thread of its own, and only when an accessibility bus is
 * announced. The loader reports through a pipe that FLTK's loop watches, and Loaded then adopts
 * the plugin. Until that point, window roots, the active window and the focused object are
 * recorded so that Loaded can replay them. After that, every call is forwarded only while
 * Connected(). Uninterrupted announcements are held until the next Idle or Announce. TLoad is
 * shared with the thread, so the thread can outlive this object when a bus never answers.
 */
#include "vcl/backends/fltk/FltkAccessibility.h"

#include "vcl/backends/fltk/FltkWindow.h"
#include "win32/Cp1252.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace vcl::fltk {

namespace {

constexpr int kKeyTextLength = 16;

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether a property of the root window names an accessibility bus; asked without
// creating the atom, so the common case costs one round trip.
bool RootAnnouncesBus() {
    // Passing True only looks the atom up: None means no client ever named the property, so no bus
    // can be announced.
    Atom property = XInternAtom(fl_display, "AT_SPI_BUS", True);
    if (property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* raw = nullptr;
    // A read of length zero returns only the property's type, which is enough to tell whether the
    // property exists; its type is None when the property is absent.
    int status =
        XGetWindowProperty(fl_display, DefaultRootWindow(fl_display), property, 0, 0, False,
                           AnyPropertyType, &type, &format, &count, &remaining, &raw);
    std::unique_ptr<unsigned char, int (*)(void*)> data(raw, XFree);
    return status == Success && type != None;
}

// Without a session bus libdbus would start one, with the accessibility daemons, that
// outlive the program: only an announced bus is used.
bool BusAnnounced() {
    // A non-empty NO_AT_BRIDGE turns the bridge off, even when a bus is announced.
    if (EnvironmentSet("NO_AT_BRIDGE"))
        return false;
    return EnvironmentSet("DBUS_SESSION_BUS_ADDRESS") || EnvironmentSet("AT_SPI_BUS_ADDRESS") ||
           RootAnnouncesBus();
}

std::filesystem::path PluginPath() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // The plugin is looked for beside the executable. An empty path comes back when the
    // executable's path cannot be read.
    return error ? std::filesystem::path() : program.parent_path() / kAccessibilityPluginFile;
}

} // namespace

// Shared by this object and the loader thread through shared_ptr, so the thread can finish safely
// after the object is gone. Lock guards all three fields.
struct TFltkAccessibility::TLoad {
    std::mutex Lock;
    std::unique_ptr<IAccessibilityPlugin> Plugin; // set once started
    bool Done = false;                            // the loader is about to end
    bool Abandoned = false; // nobody will take the plugin: it must not be destroyed
};

TFltkAccessibility::~TFltkAccessibility() {
    // The loop was made from *plugin_, so it is destroyed first. The fd is then removed so that
    // OnLoaded can no longer reach this object.
    loop_.reset();
    plugin_.reset();
    if (loadedSignal_.Valid())
        Fl::remove_fd(loadedSignal_.Get());
    if (!loader_.joinable())
        return;
    std::unique_lock<std::mutex> hold(load_->Lock);
    // Done is set just before the last write, so joining now waits only a moment.
    if (load_->Done) {
        hold.unlock();
        loader_.join();
        return; // the plugin goes with load_
    }
    // A bus that never answers holds the loader for good: leave it behind.
    load_->Abandoned = true;
    loader_.detach();
}

void TFltkAccessibility::StartIfAnnounced(const AnsiString& applicationName) {
    // Loading is tried at most once, whatever happens.
    if (std::exchange(tried_, true) || !BusAnnounced())
        return;
    int ends[2];
    if (pipe(ends) != 0)
        return;
    loadedSignal_ = win32::UniqueFd(ends[0]);
    // The write end belongs to the thread's lambda and closes when the thread's function object is
    // destroyed. The read end wakes FLTK's loop.
    auto signal = std::make_shared<win32::UniqueFd>(ends[1]);
    load_ = std::make_shared<TLoad>();
    loader_ = std::thread(
        [load = load_, signal, host = this, name = win32::Cp1252ToUtf8(applicationName)] {
            // Never closed: GLib and its kind do not unload.
            void* library = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
            auto create = library ? reinterpret_cast<TCreateAccessibilityPlugin>(
                                        dlsym(library, kAccessibilityPluginEntry))
                                  : nullptr;
            std::unique_ptr<IAccessibilityPlugin> plugin(
                create ? create(kAccessibilityPluginVersion, host, name.c_str()) : nullptr);
            // Start may block while a bus does not answer, which is why the whole load runs off
            // the main thread.
            bool started = plugin && plugin->Start();
            {
                std::lock_guard<std::mutex> hold(load->Lock);
                // If the object has been abandoned, the plugin is leaked rather than destroyed.
                if (started && load->Abandoned)
                    static_cast<void>(plugin.release()); // the program is ending
                else if (started)
                    load->Plugin = std::move(plugin);
                load->Done = true;
            }
            char done = 1;
            static_cast<void>(write(signal->Get(), &done, 1));
        });
    Fl::add_fd(loadedSignal_.Get(), FL_READ, OnLoaded, this);
}

void TFltkAccessibility::OnLoaded(int, void* data) {
    static_cast<TFltkAccessibility*>(data)->Loaded();
}

void TFltkAccessibility::Loaded() {
    // The byte was written after Done was set, so the join returns promptly.
    Fl::remove_fd(loadedSignal_.Get());
    loadedSignal_.Reset();
    loader_.join();
    plugin_ = std::move(load_->Plugin);
    load_.reset();
    // plugin_ stays null when the library, the entry point or a matching version is missing, or
    // when Start returned false.
    if (!plugin_)
        return;
    loop_ = std::make_unique<TFltkMainContextLoop>(*plugin_);
    // Replays the state recorded while the plugin was loading, so a screen reader sees the same
    // windows, activation and focus as a plugin that had been present from the start.
    for (auto& [window, root] : roots_)
        plugin_->SetWindow(*root, true);
    if (active_ && roots_.count(active_))
        plugin_->WindowActivated(*roots_[active_], true);
    if (focused_)
        plugin_->Changed(*focused_, TAccessibleChange::Focus);
}

void TFltkAccessibility::SetRoot(TFltkWindow& window, IAccessibleObject* root) {
    // Removing a window's root also drops any announcement held for that window.
    if (!root && held_ && held_->Window == &window)
        held_.reset();
    auto it = roots_.find(&window);
    if (it != roots_.end() && it->second != root) {
        if (Connected())
            plugin_->SetWindow(*it->second, false);
        roots_.erase(it);
    }
    // Registering the same root again for the same window changes nothing. A different root
    // replaces the old one, which is first withdrawn from the plugin.
    if (!root || roots_.count(&window))
        return;
    roots_[&window] = root;
    if (Connected())
        plugin_->SetWindow(*root, true);
}

void TFltkAccessibility::Activated(TFltkWindow& window, bool active) {
    // active_ is tracked even before the plugin is connected, so that Loaded can replay it.
    if (active)
        active_ = &window;
    else if (active_ == &window)
        active_ = nullptr;
    auto it = roots_.find(&window);
    if (Connected() && it != roots_.end())
        plugin_->WindowActivated(*it->second, active);
}

void TFltkAccessibility::Changed(IAccessibleObject& object, TAccessibleChange change) {
    if (change == TAccessibleChange::Focus)
        focused_ = &object;
    else if (change == TAccessibleChange::Destroyed && focused_ == &object)
        focused_ = nullptr;
    if (Connected())
        plugin_->Changed(object, change);
}

void TFltkAccessibility::Announce(TFltkWindow& window, const AnsiString& text,
                                  TAnnouncePriority priority) {
    // Idle sends any held announcement before this one, so announcements reach the plugin in the
    // order they were made.
    Idle(); // in order
    // Without a plugin nothing is held, and the path below does nothing either.
    if (priority == TAnnouncePriority::Uninterrupted && Connected()) {
        held_ = THeldAnnouncement{&window, text};
        return;
    }
    auto it = roots_.find(&window);
    if (Connected() && it != roots_.end())
        plugin_->Announce(*it->second, text, priority);
}

void TFltkAccessibility::Idle() {
    if (!held_)
        return;
    // The announcement is moved out before held_ is reset, so the text is still owned while it is
    // sent.
    THeldAnnouncement held = std::move(*held_);
    held_.reset();
    auto it = roots_.find(held.Window);
    if (Connected() && it != roots_.end())
        plugin_->Announce(*it->second, held.Text, TAnnouncePriority::Uninterrupted);
}

bool TFltkAccessibility::Key(const XKeyEvent& key) {
    if (!Connected())
        return false;
    std::pair<unsigned long, int> id{key.serial, key.type};
    // The same X event can arrive here more than once; its serial and type identify it. The plugin
    // sees it once, and repeats get the cached answer.
    if (std::exchange(lastKey_, id) == id)
        return lastKeyTaken_;
    XKeyEvent copy = key;
    char text[kKeyTextLength] = {};
    KeySym keysym = NoSymbol;
    // XLookupString takes a non-const event, hence the copy. One byte is left free in the buffer,
    // and a negative length is treated as empty text.
    int length = XLookupString(&copy, text, sizeof text - 1, &keysym, nullptr);
    TPluginKeyEvent event;
    event.Press = key.type == KeyPress;
    event.State = key.state;
    event.KeySym = static_cast<unsigned>(keysym);
    event.KeyCode = key.keycode;
    event.Text.assign(text, static_cast<size_t>(std::max(0, length)));
    event.Time = key.time;
    lastKeyTaken_ = plugin_->KeyEvent(event);
    return lastKeyTaken_;
}

bool TFltkAccessibility::Pause(std::chrono::milliseconds duration) {
    // False means nothing served the pause, so the caller must wait by other means.
    if (!Connected())
        return false;
    plugin_->ServeFor(duration);
    return true;
}

bool TFltkAccessibility::HasPendingActions() const {
    return Connected() && plugin_->HasPendingActions();
}

void TFltkAccessibility::RunPendingActions() {
    if (Connected())
        plugin_->RunPendingActions();
}

TPoint TFltkAccessibility::ClientOrigin(const IAccessibleObject& root) {
    for (auto& [window, model] : roots_)
        if (model == &root)
            return window->ScreenOrigin();
    // A root that belongs to no known window gets (0,0).
    return {};
}

} // namespace vcl::fltk
