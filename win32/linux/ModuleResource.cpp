/*
 * Linux has no module resources, so every name finds nothing.
 */
#include "win32/ModuleResource.h"

namespace win32 {

std::optional<std::string_view> FindModuleResource(const std::string&) {
    return std::nullopt;
}

} // namespace win32
