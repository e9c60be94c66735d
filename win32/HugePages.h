// Asking the system to back a large block of memory with huge pages, so filling it takes a
// few page faults instead of thousands. Only a hint: where refused or unknown, nothing changes.
#pragma once

#include <cstddef>

namespace win32 {

// For memory not yet touched; a block smaller than one huge page is left as it is.
void AdviseHugePages(void* data, std::size_t size) noexcept;

} // namespace win32
