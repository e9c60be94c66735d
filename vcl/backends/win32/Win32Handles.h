// Owners of the GDI and window-manager handles the backend creates, each freed once.
#pragma once

#include "win32/windows/WinApi.h"

#include <utility>

namespace vcl::winapi {

template <class Handle, BOOL(WINAPI* Free)(Handle)> class TUniqueHandle {
public:
    TUniqueHandle() = default;
    explicit TUniqueHandle(Handle h) : handle_(h) {}
    TUniqueHandle(TUniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)) {}
    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ~TUniqueHandle() { Reset(); }
    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset() {
        if (handle_)
            Free(std::exchange(handle_, nullptr));
    }

private:
    Handle handle_ = nullptr;
};

inline BOOL WINAPI FreeGdiObject(HGDIOBJ object) {
    return ::DeleteObject(object);
}

using TGdiObject = TUniqueHandle<HGDIOBJ, FreeGdiObject>;
using TMemoryDc = TUniqueHandle<HDC, ::DeleteDC>;
using TIconHandle = TUniqueHandle<HICON, ::DestroyIcon>;
using TModuleHandle = TUniqueHandle<HMODULE, ::FreeLibrary>;

// A window's device context from GetDC, released to the window again.
class TWindowDc {
public:
    explicit TWindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    TWindowDc(const TWindowDc&) = delete;
    TWindowDc& operator=(const TWindowDc&) = delete;
    ~TWindowDc() {
        if (dc_)
            ::ReleaseDC(window_, dc_);
    }
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Keeps a device context's state (clip, font, colours) for a scope.
class TSavedDc {
public:
    explicit TSavedDc(HDC dc) : dc_(dc), saved_(::SaveDC(dc)) {}
    TSavedDc(const TSavedDc&) = delete;
    TSavedDc& operator=(const TSavedDc&) = delete;
    ~TSavedDc() {
        if (saved_)
            ::RestoreDC(dc_, saved_);
    }

private:
    HDC dc_;
    int saved_;
};

} // namespace vcl::winapi
