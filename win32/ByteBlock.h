// A growing block of bytes whose room is not cleared before use: a file read into it is
// written once, by the read, not first with zeros.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace win32 {

class ByteBlock {
public:
    std::string_view View() const { return {bytes_.get(), size_}; }
    std::size_t Size() const { return size_; }
    // The room after the content, for Grow to take in.
    char* End() { return bytes_.get() + size_; }
    std::size_t Room() const { return capacity_ - size_; }

    // At least `capacity` bytes in all; the content is kept.
    void Reserve(std::size_t capacity) {
        if (capacity <= capacity_)
            return;
        auto larger = UnclearedBytes(capacity);
        if (size_ > 0)
            std::memcpy(larger.get(), bytes_.get(), size_);
        bytes_ = std::move(larger);
        capacity_ = capacity;
    }
    // The first `count` bytes of the room, written by the caller, join the content.
    void Grow(std::size_t count) { size_ += std::min(count, Room()); }
    void Append(std::string_view bytes) {
        if (bytes.empty())
            return; // an empty block has no room to point at, and memcpy takes no null
        if (bytes.size() > Room())
            Reserve(std::max(size_ + bytes.size(), 2 * capacity_));
        std::memcpy(End(), bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    void Truncate(std::size_t size) { size_ = std::min(size, size_); }
    void Clear() { size_ = 0; }

private:
    // What std::make_unique_for_overwrite<char[]> does; GCC 10's library, which builds the
    // release, lacks it.
    static std::unique_ptr<char[]> UnclearedBytes(std::size_t count) {
        return std::unique_ptr<char[]>(new char[count]);
    }

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace win32
