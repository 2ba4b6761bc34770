// The gold price of finishing a remaining time at once, from the gold table: the row whose range of seconds holds
// the time gives a rate in gold per 1000 seconds, and any part of a gold piece is rounded up.
#pragma once

#include <cstdint>

namespace Utils {

// A gold row with this rate has none of its own: the rate of the table's largest id applies.
inline constexpr std::uint32_t kGoldRateOfLargestId = 0xFFFFFFFF;

// Rows are walked in ascending id and the first whose inclusive range holds `seconds` gives the rate; when none
// does, the row with the largest id gives it. An empty table, or a largest row without a rate, costs nothing; a
// price beyond the unsigned range is held at its largest value.
unsigned estimateGoldByTime(unsigned seconds);

}  // namespace Utils
