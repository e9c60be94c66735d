#include "win32/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace win32 {

namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
} // namespace

// Transparent huge pages are often granted only where asked for (madvise mode); only the
// whole huge pages inside the block can be.
void AdviseHugePages(void* data, std::size_t size) noexcept {
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (first + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (first + size) & ~(kHugePage - 1);
    if (begin < end)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace win32
