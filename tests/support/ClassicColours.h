// The classic Windows scheme's face and bevel colours as pixels, for pixel assertions.
#pragma once

#include "vcl/Types.h"

namespace classic {

inline constexpr TRGB kFace{192, 192, 192};
inline constexpr TRGB kShadow{128, 128, 128};
inline constexpr TRGB kHighlight{255, 255, 255};
inline constexpr TRGB kDarkShadow{0, 0, 0};
inline constexpr TRGB kLight{192, 192, 192};

} // namespace classic
