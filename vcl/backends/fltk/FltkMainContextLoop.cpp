/*
 * Serves the plugin's poll-style main context from FLTK's loop. The constructor registers a check,
 * which FLTK runs before it waits. Each check hands the plugin the descriptors FLTK reported
 * ready, asks what to watch next, and brings FLTK's descriptor handlers and a single timeout in
 * line with that answer. The handlers only record readiness in ready_, and the next check
 * dispatches it. The destructor removes the check, the timeout and every watched descriptor.
 */
#include "vcl/backends/fltk/FltkMainContextLoop.h"

#include <FL/Fl.H>

#include <algorithm>

namespace vcl::fltk {

namespace {

constexpr double kMillisecond = 0.001;

struct TWatchKind {
    short PollEvent;
    int FlEvent;
    Fl_FD_Handler Handler;
};

} // namespace

TFltkMainContextLoop::TFltkMainContextLoop(IAccessibilityPlugin& plugin) : plugin_(plugin) {
    Fl::add_check(OnCheck, this);
}

TFltkMainContextLoop::~TFltkMainContextLoop() {
    Fl::remove_check(OnCheck, this);
    Fl::remove_timeout(OnTimeout, this);
    Watch({});
}

void TFltkMainContextLoop::OnCheck(void* data) {
    auto* self = static_cast<TFltkMainContextLoop*>(data);
    // A check entered again while one is already running returns at once, so ready_ and watched_
    // are not changed underneath it.
    if (self->checking_)
        return;
    self->checking_ = true;
    // ready_ is taken before Dispatch, so any readiness reported while dispatching is kept for the
    // next check.
    std::vector<pollfd> ready = std::move(self->ready_);
    self->ready_.clear();
    self->plugin_.Dispatch(ready);
    TPollRequest request = self->plugin_.Prepare();
    self->Watch(request.Fds);
    // Any earlier timeout is dropped, so at most one is ever pending. A negative TimeoutMs adds
    // none.
    Fl::remove_timeout(OnTimeout, self);
    // A screen reader's action waits for the program's dispatch: FLTK must not sleep.
    if (self->plugin_.HasPendingActions())
        Fl::add_timeout(0, OnTimeout, self);
    else if (request.TimeoutMs >= 0)
        Fl::add_timeout(request.TimeoutMs * kMillisecond, OnTimeout, self);
    self->checking_ = false;
}

// Waking FLTK is all a timeout does: the next check dispatches.
void TFltkMainContextLoop::OnTimeout(void*) {}

void TFltkMainContextLoop::Ready(int fd, short events) {
    auto it =
        std::find_if(ready_.begin(), ready_.end(), [fd](const pollfd& p) { return p.fd == fd; });
    // Reports for the same descriptor are merged: readable and then writable gives revents
    // POLLIN|POLLOUT.
    if (it == ready_.end())
        ready_.push_back({fd, 0, events});
    else
        it->revents |= events;
}

void TFltkMainContextLoop::OnReadable(int fd, void* self) {
    static_cast<TFltkMainContextLoop*>(self)->Ready(fd, POLLIN);
}
void TFltkMainContextLoop::OnWritable(int fd, void* self) {
    static_cast<TFltkMainContextLoop*>(self)->Ready(fd, POLLOUT);
}
void TFltkMainContextLoop::OnException(int fd, void* self) {
    static_cast<TFltkMainContextLoop*>(self)->Ready(fd, POLLPRI);
}

void TFltkMainContextLoop::Watch(const std::vector<pollfd>& fds) {
    // Only the kinds of watching that changed are touched. For example, if fd 7 was watched for
    // POLLIN and is now wanted for POLLIN|POLLOUT, only FL_WRITE is added. Watch({}) removes every
    // handler.
    const TWatchKind kinds[] = {{POLLIN, FL_READ, OnReadable},
                                {POLLOUT, FL_WRITE, OnWritable},
                                {POLLPRI, FL_EXCEPT, OnException}};
    auto events = [](const std::vector<pollfd>& list, int fd) {
        short e = 0;
        for (const pollfd& p : list)
            if (p.fd == fd)
                e |= p.events;
        return e;
    };
    for (const pollfd& old : watched_)
        for (const TWatchKind& k : kinds)
            if ((old.events & k.PollEvent) && !(events(fds, old.fd) & k.PollEvent))
                Fl::remove_fd(old.fd, k.FlEvent);
    for (const pollfd& now : fds)
        for (const TWatchKind& k : kinds)
            if ((now.events & k.PollEvent) && !(events(watched_, now.fd) & k.PollEvent))
                Fl::add_fd(now.fd, k.FlEvent, k.Handler, this);
    watched_ = fds;
}

} // namespace vcl::fltk
