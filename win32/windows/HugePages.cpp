#include "win32/HugePages.h"

namespace win32 {

// Windows gives large pages only to programs holding the lock-pages privilege, and only
// through VirtualAlloc; ordinary heap memory stays as it is.
void AdviseHugePages(void*, std::size_t) noexcept {}

} // namespace win32
