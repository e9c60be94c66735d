/*
 * Reads and writes the x87 control word with inline assembly, and puts the unit into extended
 * precision with rounding to nearest while keeping every other bit.
 */
#include "vcl/FloatingPoint.h"

namespace {

constexpr std::uint16_t kPrecisionMask = 0x0300;
constexpr std::uint16_t kPrecision64 = 0x0300;
constexpr std::uint16_t kRoundingMask = 0x0C00;
constexpr std::uint16_t kRoundNearest = 0x0000;

} // namespace

namespace vcl {

std::uint16_t FloatingPointControl() {
    std::uint16_t control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    return control;
}

void SetFloatingPointControl(std::uint16_t control) {
    __asm__ volatile("fldcw %0" : : "m"(control));
}

void SetStartupFloatingPoint() {
    const std::uint16_t control = FloatingPointControl();
    // Both fields are cleared before the wanted values are ORed in, so an earlier precision or
    // rounding mode is replaced, not merged.
    SetFloatingPointControl(static_cast<std::uint16_t>(
        (control & ~(kPrecisionMask | kRoundingMask)) | kPrecision64 | kRoundNearest));
}

} // namespace vcl
