// Floats from the wire made into whole numbers: NaN, infinities and values past the range stop at a limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/util/SafeCast.h"

namespace {

// Runs tables of doubles through toIntSaturated and toUnsignedSaturated, printing the input of a
// failed case. Fractions are cut toward zero, NaN becomes 0, and a value past either end of the
// type stops at that end, so -2.9 gives -2 as an int but 0 as an unsigned.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(SafeCast, WholeNumbersStopAtTheLimitsOfTheirType) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    struct IntCase {
        double value;
        int expected;
    };
    for (const IntCase& c : {IntCase{2.9, 2}, IntCase{-2.9, -2}, IntCase{kNaN, 0}, IntCase{3e9, kMost},
                             IntCase{-3e9, kLeast}, IntCase{kInfinity, kMost}, IntCase{-kInfinity, kLeast}}) {
        EXPECT_EQ(Utils::toIntSaturated(c.value), c.expected) << c.value;
    }

    constexpr auto kMost32 = std::numeric_limits<std::uint32_t>::max();
    struct UnsignedCase {
        double value;
        std::uint32_t expected;
    };
    // 4294967295 is the 32-bit maximum itself and 4294967296 the first whole number past it; a
    // double holds both exactly.
    for (const UnsignedCase& c :
         {UnsignedCase{2.9, 2}, UnsignedCase{-2.9, 0}, UnsignedCase{kNaN, 0}, UnsignedCase{-kInfinity, 0},
          UnsignedCase{4294967295.0, kMost32}, UnsignedCase{4294967296.0, kMost32}, UnsignedCase{1e20, kMost32},
          UnsignedCase{kInfinity, kMost32}}) {
        EXPECT_EQ(Utils::toUnsignedSaturated<std::uint32_t>(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(Utils::toUnsignedSaturated<std::uint64_t>(1e30), std::numeric_limits<std::uint64_t>::max());
    // Below 2^53 a double holds whole numbers exactly, so every digit must survive.
    EXPECT_EQ(Utils::toUnsignedSaturated<std::uint64_t>(1e15), 1000000000000000u);
}

}  // namespace
