/*
 * Fills AtkUtil's class slots so that ATK's bridge finds the root object and toolkit name and can
 * install its listeners. Global event listeners become GLib signal emission hooks. Key listeners
 * are stored and fed by Key. AtkUtil's callbacks take no user data, so all state sits in one
 * function-static THookState. Event and key listener ids come from one shared counter that starts
 * at 1, so 0 can mean failure.
 */
#include "vcl/backends/fltk/atk/AtkUtilHooks.h"

#include <map>
#include <string>
#include <utility>

namespace vcl::atkplugin {

namespace {

struct TEventHook {
    guint Signal;
    gulong Hook;
};

struct TKeyListener {
    AtkKeySnoopFunc Function;
    gpointer Data;
};

struct THookState {
    AtkObject* Root = nullptr;
    std::function<void()> KeyListenerAdded;
    guint NextId = 1;
    std::map<guint, TEventHook> EventHooks;
    std::map<guint, TKeyListener> KeyListeners;
};

THookState& State() {
    static THookState state;
    return state;
}

AtkObject* GetRoot() {
    return State().Root;
}
const gchar* GetToolkitName() {
    return "FLTK";
}
const gchar* GetToolkitVersion() {
    return "1.3";
}

// "Toolkit:Type:signal" (the toolkit part is anyone's): an emission hook on that signal.
guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* eventType) {
    // "ATK:AtkObject:children-changed" splits into toolkit, type name and signal name. Any other
    // number of parts, an unknown type or an unknown signal returns 0.
    gchar** parts = g_strsplit(eventType, ":", 3);
    guint id = 0;
    if (g_strv_length(parts) == 3) {
        GType type = g_type_from_name(parts[1]);
        if (type != G_TYPE_INVALID) {
            // A signal is found only once its class or interface exists.
            gpointer klass = G_TYPE_IS_INTERFACE(type) ? g_type_default_interface_ref(type)
                                                       : g_type_class_ref(type);
            guint signal = g_signal_lookup(parts[2], type);
            if (signal) {
                gulong hook = g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr);
                id = State().NextId++;
                State().EventHooks[id] = {signal, hook};
            }
            if (G_TYPE_IS_INTERFACE(type))
                g_type_default_interface_unref(klass);
            else
                g_type_class_unref(klass);
        }
    }
    g_strfreev(parts);
    return id;
}

void RemoveGlobalEventListener(guint id) {
    auto& hooks = State().EventHooks;
    if (auto it = hooks.find(id); it != hooks.end()) {
        g_signal_remove_emission_hook(it->second.Signal, it->second.Hook);
        hooks.erase(it);
    }
}

// Returns G_SOURCE_REMOVE, so each idle source runs the callback once.
gboolean RunKeyListenerAdded(gpointer) {
    if (State().KeyListenerAdded)
        State().KeyListenerAdded();
    return G_SOURCE_REMOVE;
}

// Each call schedules its own idle source, so two listeners added before the loop idles run the
// callback twice.
guint AddKeyEventListener(AtkKeySnoopFunc listener, gpointer data) {
    guint id = State().NextId++;
    State().KeyListeners[id] = {listener, data};
    // After the bridge has added the rest of its listeners.
    g_idle_add(RunKeyListenerAdded, nullptr);
    return id;
}

void RemoveKeyEventListener(guint id) {
    State().KeyListeners.erase(id);
}

} // namespace

// The class is referenced so that these slots stay set. The assignments change AtkUtil for the
// whole process.
TAtkUtilHooks::TAtkUtilHooks(AtkObject* root, std::function<void()> keyListenerAdded) {
    State().Root = root;
    State().KeyListenerAdded = std::move(keyListenerAdded);
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = GetRoot;
    util->get_toolkit_name = GetToolkitName;
    util->get_toolkit_version = GetToolkitVersion;
    util->add_global_event_listener = AddGlobalEventListener;
    util->remove_global_event_listener = RemoveGlobalEventListener;
    util->add_key_event_listener = AddKeyEventListener;
    util->remove_key_event_listener = RemoveKeyEventListener;
}

// The callbacks stay installed; from here GetRoot answers null and no key-listener callback runs.
TAtkUtilHooks::~TAtkUtilHooks() {
    State().Root = nullptr;
    State().KeyListenerAdded = nullptr;
}

// The text is copied because the event's string field is non-const. Every listener is called,
// because the call comes before `|| consumed`. The key counts as taken if any listener returns
// nonzero.
bool TAtkUtilHooks::Key(const fltk::TPluginKeyEvent& key) {
    AtkKeyEventStruct event{};
    event.type = key.Press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key.State;
    event.keyval = key.KeySym;
    event.length = static_cast<gint>(key.Text.size());
    std::string text = key.Text;
    event.string = text.data();
    event.keycode = static_cast<guint16>(key.KeyCode);
    event.timestamp = static_cast<guint32>(key.Time);
    bool consumed = false;
    // A listener may remove itself.
    auto listeners = State().KeyListeners;
    for (auto& [id, listener] : listeners)
        consumed = listener.Function(&event, listener.Data) != 0 || consumed;
    return consumed;
}

} // namespace vcl::atkplugin
