/*
 * Looks up a raw-data resource by name in the program's own executable. It returns a view of its
 * bytes, or nothing when the resource is absent or cannot be loaded.
 */
#include "win32/ModuleResource.h"

#include "win32/windows/WinApi.h"

namespace win32 {

std::optional<std::string_view> FindModuleResource(const std::string& name) {
    // A null name gives the executable's own module.
    HMODULE program = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(program, name.c_str(), RT_RCDATA);
    if (!found)
        return std::nullopt;
    HGLOBAL loaded = ::LoadResource(program, found);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    // Resources stay mapped for the life of the program.
    return std::string_view(static_cast<const char*>(data), ::SizeofResource(program, found));
}

} // namespace win32
