// The hidden names a copy takes in its destination folder before it replaces the
// destination, and the removal of those a killed program left behind.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// ".~cp" + 16 hex digits + ".tmp": random, so no two copies pick the same one, and short,
// so it fits wherever the final name fits.
std::string NewHiddenCopyName();
bool IsHiddenCopyName(std::string_view name);

// Removes the hidden copies in the open folder `folderFd` that no live copy holds: ours by
// name, kind and owner, writable, open nowhere else and locked by no one (flock, record
// locks), since a copy locks its file from birth to rename.
// Looks at each folder once per process; never throws.
void RemoveLeftoverCopies(int folderFd) noexcept;

} // namespace win32
