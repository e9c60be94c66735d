// Removes the temporary output when SIGINT, SIGTERM or SIGHUP ends setup-pack, then lets
// the signal end the process as it would have: an interrupted pack leaves nothing behind.
// One at a time; it holds its handlers for its lifetime and gives the old ones back.
#pragma once

#include <signal.h>

#include <string>

namespace pack {

class InterruptCleanup {
public:
    enum class Kind { File, Folder }; // a folder holds files only, no folders

    InterruptCleanup();
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

    // What a signal removes from now on; call it with the signals held (SignalHold), from
    // making the temporary until it is watched, so none can slip in between.
    void Watch(const std::string& path, Kind kind);
    // Nothing to remove any more: it was moved into place, or removed.
    void Forget();

private:
    struct sigaction previous_[3]{};
};

// Holds back the three signals for its lifetime; one that arrives meanwhile acts after.
class SignalHold {
public:
    SignalHold();
    ~SignalHold();
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;

private:
    sigset_t previous_{};
};

} // namespace pack
