/*
 * Looks up a property by name, ignoring case; the first match in stored order wins, else nullptr.
 */
#include "vcl/layout/LayoutObject.h"

#include "win32/CaseFold.h"

namespace vcl {

const TLayoutValue* TLayoutObject::FindProperty(std::string_view name) const {
    for (const auto& [key, value] : Properties) {
        if (win32::SameNameIgnoringCase(key, name))
            return &value;
    }
    return nullptr;
}
} // namespace vcl
