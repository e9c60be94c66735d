// One counted reference to a COM object, released once.
#pragma once

#include <utility>

namespace vcl::winapi {

template <class T> class TComRef {
public:
    TComRef() = default;
    // Takes over a reference the caller already holds.
    static TComRef Adopt(T* object) {
        TComRef ref;
        ref.object_ = object;
        return ref;
    }
    TComRef(const TComRef& other) : object_(other.object_) {
        if (object_)
            object_->AddRef();
    }
    TComRef(TComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    TComRef& operator=(TComRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~TComRef() {
        if (object_)
            object_->Release();
    }
    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

} // namespace vcl::winapi
