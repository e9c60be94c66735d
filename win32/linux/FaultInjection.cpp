/*
 * Holds the test settings the file copy consults. Each setter stores into file-scope state and the
 * matching getter returns it. The fault function sits behind a mutex, so replacing it cannot race
 * a copy calling it, while the plain settings are atomics read without locking. By default the
 * copy tries clone first, uses anonymous temporaries, has no step cap and has leases.
 */
#include "win32/linux/FaultInjection.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace win32::testing {

namespace {

std::mutex faultMutex;
CopyFault activeFault;
std::atomic<CopyMethod> firstMethod{CopyMethod::Clone};
std::atomic<TempFileKind> tempFileKind{TempFileKind::Anonymous};
std::atomic<std::uint64_t> stepLimit{0};
std::atomic<bool> leasesAvailable{true};

} // namespace

void SetCopyFault(CopyFault fault) {
    std::lock_guard lock(faultMutex);
    activeFault = std::move(fault);
}

void SetFirstCopyMethod(CopyMethod method) {
    firstMethod = method;
}

int CopyFaultAfter(std::uint64_t bytesCopied) {
    std::lock_guard lock(faultMutex);
    return activeFault ? activeFault(bytesCopied) : 0;
}

void SetCopyStepLimit(std::uint64_t bytes) {
    stepLimit = bytes;
}

std::uint64_t CopyStepLimit() {
    return stepLimit;
}

CopyMethod FirstCopyMethod() {
    return firstMethod;
}

void SetTempFileKind(TempFileKind kind) {
    tempFileKind = kind;
}

TempFileKind PreferredTempFileKind() {
    return tempFileKind;
}

void SetLeasesAvailable(bool available) {
    leasesAvailable = available;
}

bool LeasesAvailable() {
    return leasesAvailable;
}

} // namespace win32::testing
