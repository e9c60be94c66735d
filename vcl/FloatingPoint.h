// The floating-point unit as the platform's start-up code leaves it for the program:
// extended precision (64-bit significand) and rounding to nearest. The progress bar's end
// is computed in that format, and a unit left in double precision (as a thread started
// by hand gets on Windows) would put some bars one pixel short.
#pragma once

#include <cstdint>

namespace vcl {

// Sets precision and rounding; leaves the exception masks as they are.
void SetStartupFloatingPoint();

// The x87 control word, for tests that put the unit into another state.
std::uint16_t FloatingPointControl();
void SetFloatingPointControl(std::uint16_t control);

} // namespace vcl
