/*
 * Returns a UTF-8 name in composed form (NFC) using utf8proc_map with the stable and compose
 * options. All-ASCII names skip the library, and the input comes back unchanged when utf8proc
 * reports an error.
 */
#include "tools/pack/Composed.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace pack {

namespace {

constexpr unsigned char kFirstNonAscii = 0x80;

struct FreeMalloced {
    void operator()(utf8proc_uint8_t* p) const { std::free(p); }
};

} // namespace

std::string ComposeNfc(std::string_view utf8) {
    // Plain ASCII is composed already, and nearly every name is plain ASCII.
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < kFirstNonAscii; }))
        return std::string(utf8);
    utf8proc_uint8_t* raw = nullptr;
    const utf8proc_ssize_t size =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                     static_cast<utf8proc_ssize_t>(utf8.size()), &raw,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // Takes ownership of the buffer utf8proc_map allocated with malloc, so it is freed on both
    // return paths; std::free of a null pointer does nothing.
    const std::unique_ptr<utf8proc_uint8_t, FreeMalloced> composed(raw);
    // A negative size is a utf8proc error code, for example for invalid UTF-8.
    if (size < 0)
        return std::string(utf8);
    return std::string(reinterpret_cast<const char*>(composed.get()),
                       static_cast<std::size_t>(size));
}

} // namespace pack
