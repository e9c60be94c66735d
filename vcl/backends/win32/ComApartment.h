// The thread's membership of COM's single-threaded apartment, for as long as the backend
// lives: screen readers' calls to our accessibility objects arrive through its messages.
#pragma once

#include "vcl/backends/win32/MsaaApi.h"

namespace vcl::winapi {

class TComApartment {
public:
    // Without COM the program still runs; only screen readers then find the system's
    // description of the windows.
    TComApartment() : joined_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~TComApartment() {
        if (joined_)
            ::CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    bool joined_;
};

} // namespace vcl::winapi
