// The layout reader on any text: a tree or its Exception, never a crash, a hang or a leak.
#include "vcl/Exception.h"
#include "vcl/layout/Parser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        vcl::ParseLayout(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Exception&) {
    }
    return 0;
}
