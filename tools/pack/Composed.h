// Names from systems that store letters decomposed ("o" + U+0308 for "ö") in the composed
// form (Unicode NFC) Windows-1252 and Windows expect.
#pragma once

#include <string>
#include <string_view>

namespace pack {

// The name in NFC; a name that is not valid UTF-8 comes back unchanged.
std::string ComposeNfc(std::string_view utf8);

} // namespace pack
