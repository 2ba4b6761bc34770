// Numbers from the wire made into ints without undefined behaviour: a float the server sends may be NaN, infinite
// or far past an int's range, where a plain cast is undefined.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Utils {

// Truncates as static_cast<int> does; NaN gives 0, and values past the range give the nearest limit.
inline int toIntSaturated(double value) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<int>(value);
}

// Truncates toward zero into an unsigned type; NaN and anything below zero give 0, values past the range its
// largest value.
template <typename Unsigned>
Unsigned toUnsignedSaturated(double value) {
    static_assert(std::is_unsigned_v<Unsigned>);
    using Limits = std::numeric_limits<Unsigned>;
    if (!(value > 0)) return 0;
    // The largest value plus one is a power of two, held exactly by a double.
    if (value >= static_cast<double>(Limits::max() / 2 + 1) * 2) return Limits::max();
    return static_cast<Unsigned>(value);
}

// A sum or product worked out in 64 bits, taken to the nearest limit of an int.
inline int clampToInt(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

// The whole seconds of a time, as timers count them: saturated like toIntSaturated, but one short of the largest
// int, so that the second after it is still an int.
inline int wholeSeconds(double time) {
    const int whole = toIntSaturated(time);
    return whole == std::numeric_limits<int>::max() ? whole - 1 : whole;
}

// The longest time a timer keeps: longer ones (a server may send any) count from here, so that every whole second
// of a timer, and the sums and differences of two, stay ints.
inline constexpr double kLongestTimerSeconds = std::numeric_limits<int>::max() / 4;

}  // namespace Utils
