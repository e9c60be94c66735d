// What ATK asks of a toolkit through AtkUtil's class: the root object, the toolkit's name,
// listeners for ATK's signals (the bridge's way of hearing every change) and the key
// listeners every key passes through before the window sees it. ATK keeps these per
// process, so this is the process's one instance.
#pragma once

#include "vcl/backends/fltk/AccessibilityPlugin.h"

#include <atk/atk.h>

#include <functional>

namespace vcl::atkplugin {

class TAtkUtilHooks {
public:
    // `keyListenerAdded` runs (from the main context) whenever a screen reader starts
    // listening: the bridge adds its key listener then.
    TAtkUtilHooks(AtkObject* root, std::function<void()> keyListenerAdded);
    ~TAtkUtilHooks();
    TAtkUtilHooks(const TAtkUtilHooks&) = delete;
    TAtkUtilHooks& operator=(const TAtkUtilHooks&) = delete;

    // True when a listener took the key.
    bool Key(const fltk::TPluginKeyEvent& key);
};

} // namespace vcl::atkplugin
