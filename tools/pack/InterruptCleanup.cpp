#include "tools/pack/InterruptCleanup.h"

#include "vcl/Exception.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace pack {

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kDirentBuffer = 4096;

// Only what a signal handler may touch: fixed storage, no allocation.
char gPath[PATH_MAX] = {};
volatile sig_atomic_t gWatching = 0;
volatile sig_atomic_t gFolder = 0;

// Empties the flat temporary folder and removes it with async-signal-safe calls only.
void RemoveFolder(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(dirent64) char buffer[kDirentBuffer];
        for (;;) {
            const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto* d = reinterpret_cast<const dirent64*>(buffer + at);
                if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0)
                    ::unlinkat(fd, d->d_name, 0);
                at += d->d_reclen;
            }
        }
        ::close(fd);
    }
    ::rmdir(path);
}

void OnSignal(int signal) {
    if (gWatching != 0) {
        if (gFolder != 0)
            RemoveFolder(gPath);
        else
            ::unlink(gPath);
        gWatching = 0;
    }
    // Ends the process by the signal once this handler returns (it is held until then),
    // so whoever started setup-pack sees how it ended.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

sigset_t TheSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals)
        sigaddset(&set, s);
    return set;
}

} // namespace

InterruptCleanup::InterruptCleanup() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_mask = TheSignals(); // a second signal waits until the first has cleaned up
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &previous_[i]);
        // A signal ignored from the start (SIGINT of a background job, SIGHUP under
        // nohup) stays ignored: it would not have ended the pack.
        if (previous_[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

InterruptCleanup::~InterruptCleanup() {
    SignalHold hold;
    gWatching = 0;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &previous_[i], nullptr);
}

void InterruptCleanup::Watch(const std::string& path, Kind kind) {
    if (path.size() >= sizeof gPath)
        throw Exception("the path is too long: " + path);
    std::memcpy(gPath, path.c_str(), path.size() + 1);
    gFolder = kind == Kind::Folder ? 1 : 0;
    gWatching = 1;
}

void InterruptCleanup::Forget() {
    gWatching = 0;
}

SignalHold::SignalHold() {
    const sigset_t set = TheSignals();
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalHold::~SignalHold() {
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace pack
