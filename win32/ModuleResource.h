// Data resources built into the program file the platform's way (RT_RCDATA on Windows).
// The Linux build registers its resources with vcl/Resources.h instead and has none here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// The bytes of the named data resource of the program; the lookup ignores case.
std::optional<std::string_view> FindModuleResource(const std::string& name);

} // namespace win32
