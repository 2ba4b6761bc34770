#include "guild/screens/ArmyPower.h"

#include "config/ItemManager.h"
#include "config/rows/SoldierItem.h"
#include "player/state/PlayerRecords.h"

namespace ArmyPower {

namespace {

constexpr std::int64_t kPerThousand = 1000;

}  // namespace

std::uint64_t entryPower(std::int64_t attackPower, std::uint32_t count) {
    if (attackPower <= 0) return 0;
    return static_cast<std::uint64_t>(attackPower) * count / kPerThousand;
}

std::uint64_t power(const std::vector<DataStruct::SoldierInfo>& soldiers) {
    auto items = ItemManager::getInstance();
    std::uint64_t sum = 0;
    for (const auto& entry : soldiers) {
        const auto* row = items->getItem<SoldierItem>(Item::IT_soldier, static_cast<int>(entry.m_soldierId));
        if (row) sum += entryPower(row->m_AttackPower, entry.m_count);
    }
    return sum;
}

std::uint64_t troops(const std::vector<DataStruct::SoldierInfo>& soldiers) {
    std::uint64_t sum = 0;
    for (const auto& entry : soldiers) sum += entry.m_count;
    return sum;
}

}  // namespace ArmyPower
