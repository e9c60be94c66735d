// What a real backend shares with its windows while it dispatches the platform's events:
// whether a window may report to the component library now, and the exception a report
// threw, held until the platform's dispatch has returned (it cannot pass through it).
#pragma once

#include <exception>
#include <utility>

namespace vcl {

class TDispatch {
public:
    // Marks a dispatch for its lifetime; dispatches nest (a modal loop inside a handler).
    class TScope {
    public:
        explicit TScope(TDispatch& dispatch) : dispatch_(dispatch) { ++dispatch_.depth_; }
        ~TScope() { --dispatch_.depth_; }
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        TDispatch& dispatch_;
    };

    // Inside ProcessPending/WaitEvent (or a modal box's own loop): the only time windows
    // may report to the library.
    bool Active() const { return depth_ > 0; }
    bool Failed() const { return failure_ != nullptr; }

    // Runs a report to the library. After a failure nothing more is reported until the
    // backend has passed it on, so input arriving meanwhile is dropped.
    template <class F> void Report(F&& report) {
        if (failure_)
            return;
        try {
            report();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    // Once the platform's dispatch has returned: throws what a report threw.
    void RethrowFailure() {
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    int depth_ = 0;
    std::exception_ptr failure_;
};

} // namespace vcl
