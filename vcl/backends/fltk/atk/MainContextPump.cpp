/*
 * Runs GLib's default main context in steps that an outside poll loop can interleave. Prepare
 * returns the descriptors and the timeout, the caller polls, and Dispatch feeds the results back
 * and runs the ready sources. prepared_ marks an open cycle: a Prepare without Dispatch first
 * closes the previous cycle. The context is acquired for this thread for the object's lifetime.
 */
#include "vcl/backends/fltk/atk/MainContextPump.h"

#include <algorithm>

namespace vcl::atkplugin {

TMainContextPump::TMainContextPump() : context_(g_main_context_default()) {
    g_main_context_acquire(context_);
}

TMainContextPump::~TMainContextPump() {
    g_main_context_release(context_);
}

fltk::TPollRequest TMainContextPump::Prepare() {
    // GLib expects check after each prepare, so an unfinished cycle is closed with no ready
    // descriptors before a new one starts.
    if (prepared_)
        Dispatch({});
    g_main_context_prepare(context_, &maxPriority_);
    gint timeout = -1;
    // At least 4 slots. When the query needs more it returns the needed count: with 6 sources and
    // 4 slots it returns 6, the buffer grows to 6 and the query runs again.
    fds_.resize(std::max<size_t>(fds_.size(), 4));
    gint count;
    while ((count = g_main_context_query(context_, maxPriority_, &timeout, fds_.data(),
                                         static_cast<gint>(fds_.size()))) >
           static_cast<gint>(fds_.size()))
        fds_.resize(static_cast<size_t>(count));
    // Shrinks to the real count, so only filled entries reach the request.
    fds_.resize(static_cast<size_t>(count));
    prepared_ = true;
    fltk::TPollRequest request;
    request.TimeoutMs = timeout;
    for (const GPollFD& fd : fds_)
        request.Fds.push_back({fd.fd, static_cast<short>(fd.events), 0});
    return request;
}

void TMainContextPump::Dispatch(const std::vector<pollfd>& ready) {
    if (!prepared_)
        return;
    prepared_ = false;
    // Results are matched by fd number and masked to what was asked plus error and hangup: asked
    // POLLIN, reported POLLIN|POLLOUT gives POLLIN.
    for (GPollFD& fd : fds_) {
        fd.revents = 0;
        for (const pollfd& r : ready)
            if (r.fd == fd.fd)
                fd.revents |= static_cast<gushort>(r.revents & (fd.events | POLLERR | POLLHUP));
    }
    if (g_main_context_check(context_, maxPriority_, fds_.data(), static_cast<gint>(fds_.size())))
        g_main_context_dispatch(context_);
}

// Each round waits for whichever comes first, the deadline or GLib's own timeout (-1 means none).
// With 50 ms left and a 10 ms timer it polls 10 ms, dispatches, and loops.
void TMainContextPump::ServeFor(std::chrono::milliseconds duration) {
    auto deadline = std::chrono::steady_clock::now() + duration;
    // At least one round: what is ready is served even in the shortest pause.
    do {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        fltk::TPollRequest request = Prepare();
        int wait = std::max(0, static_cast<int>(left.count()));
        if (request.TimeoutMs >= 0)
            wait = std::min(wait, request.TimeoutMs);
        poll(request.Fds.data(), request.Fds.size(), wait);
        Dispatch(request.Fds);
    } while (std::chrono::steady_clock::now() < deadline);
}

} // namespace vcl::atkplugin
