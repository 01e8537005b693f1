#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvelin {

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4), in
// double precision. Relies on the default floating-point rounding mode,
// which the program never changes.
inline double RoundHalfEven(double v) { return std::nearbyint(v); }

// True when v rounds to a value that a signed 32-bit integer holds.
// NaN and infinities never do.
inline bool RoundsToInt32(double v) {
    const double r = RoundHalfEven(v);
    return r >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
           r <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

// The same test for a single float, without rounding: every float in
// [-2^31, 2^31) rounds into the range and no other does, since the floats
// nearest the ends are -2^31 - 256, -2^31, 2^31 - 128 and 2^31.
inline bool RoundsToInt32(float v) { return v >= -2147483648.0f && v < 2147483648.0f; }

// Rounded to the nearest integer, halves to even. The caller guarantees the
// result fits (RoundsToInt32); values outside saturate instead of being
// undefined behaviour.
inline int32_t RoundToInt32(double v) {
    const double r = RoundHalfEven(v);
    if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min())))
        return std::isnan(r) ? 0 : std::numeric_limits<int32_t>::min();
    if (r > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

}  // namespace tarvelin
