// GLib's main context (inside the accessibility plugin) served from FLTK's loop, in every
// loop that waits through FLTK (the program's, a modal box's, ProcessMessages): before
// FLTK sleeps, what the context reported ready is dispatched and what it wants watched
// next is handed to FLTK as descriptors and a timeout. Nothing wakes while all is idle.
#pragma once

#include "vcl/backends/fltk/AccessibilityPlugin.h"

namespace vcl::fltk {

class TFltkMainContextLoop {
public:
    explicit TFltkMainContextLoop(IAccessibilityPlugin& plugin);
    ~TFltkMainContextLoop();
    TFltkMainContextLoop(const TFltkMainContextLoop&) = delete;
    TFltkMainContextLoop& operator=(const TFltkMainContextLoop&) = delete;

private:
    static void OnCheck(void* self);
    static void OnReadable(int fd, void* self);
    static void OnWritable(int fd, void* self);
    static void OnException(int fd, void* self);
    static void OnTimeout(void* self);
    void Ready(int fd, short events);
    void Watch(const std::vector<pollfd>& fds);

    IAccessibilityPlugin& plugin_;
    std::vector<pollfd> watched_;
    std::vector<pollfd> ready_;
    bool checking_ = false;
};

} // namespace vcl::fltk
