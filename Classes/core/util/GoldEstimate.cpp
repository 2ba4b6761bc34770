/*
 * Prices a time in seconds by scanning the gold rows for a rate, then multiplying, rounding up and
 * capping.
 */
#include "core/util/GoldEstimate.h"

#include <cmath>
#include <limits>

#include "config/ItemManager.h"
#include "config/rows/GoldItem.h"

namespace Utils {
namespace {

constexpr double kSecondsPerRate = 1000;

std::uint32_t rateOf(const Item* row) {
    // The cast turns a -1 into 0xFFFFFFFF, which equals kGoldRateOfLargestId.
    return static_cast<std::uint32_t>(static_cast<const GoldItem*>(row)->m_Gold);
}

}  // namespace

unsigned estimateGoldByTime(unsigned seconds) {
    const auto rows = ItemManager::getInstance()->getSortedTableWithId(Item::IT_gold);
    if (rows.empty()) return 0;
    const std::uint32_t largestRate = rateOf(rows.back());
    // Starting from the largest id's rate covers a time that no row's range holds.
    std::uint32_t rate = largestRate;
    for (const Item* item : rows) {
        const auto* row = static_cast<const GoldItem*>(item);
        if (static_cast<std::uint32_t>(row->m_Min) <= seconds && seconds <= static_cast<std::uint32_t>(row->m_Max)) {
            rate = rateOf(row) == kGoldRateOfLargestId ? largestRate : rateOf(row);
            break;
        }
    }
    if (rate == kGoldRateOfLargestId) return 0;
    // Wide enough that a long time at a high rate cannot wrap round to a small price.
    const std::uint64_t product = std::uint64_t{seconds} * rate;
    // For 61 seconds at rate 20 the product is 1220, so 1.22 is rounded up to 2.
    const double gold = std::ceil(static_cast<double>(product) / kSecondsPerRate);
    constexpr auto kMostGold = std::numeric_limits<unsigned>::max();
    // Compared before the cast, because converting a double beyond the unsigned range is
    // undefined.
    return gold >= static_cast<double>(kMostGold) ? kMostGold : static_cast<unsigned>(gold);
}

}  // namespace Utils
