// GLib's default main context served by someone else's loop: prepared before the loop
// sleeps (what to watch, how long at most), checked and dispatched once it woke. On its
// own it serves the pauses, when the program's loop does not run.
#pragma once

#include "vcl/backends/fltk/AccessibilityPlugin.h"

#include <glib.h>

namespace vcl::atkplugin {

class TMainContextPump {
public:
    // On the thread that will serve the context.
    TMainContextPump();
    ~TMainContextPump();
    TMainContextPump(const TMainContextPump&) = delete;
    TMainContextPump& operator=(const TMainContextPump&) = delete;

    fltk::TPollRequest Prepare();
    // Does nothing unless prepared.
    void Dispatch(const std::vector<pollfd>& ready);
    void ServeFor(std::chrono::milliseconds duration);

private:
    GMainContext* context_;
    std::vector<GPollFD> fds_;
    gint maxPriority_ = 0;
    bool prepared_ = false;
};

} // namespace vcl::atkplugin
