// What the guild screens show of an army: its power, from the soldier rows' attack power, and its troops.
#pragma once

#include <cstdint>
#include <vector>

namespace DataStruct {
struct SoldierInfo;
}

namespace ArmyPower {

// One soldier entry's share of an army's power: the kind's attack power times the count, per thousand, rounded
// down. Each entry is rounded on its own.
std::uint64_t entryPower(std::int64_t attackPower, std::uint32_t count);
// The sum of the entries' shares; an entry whose soldier row is missing adds nothing.
std::uint64_t power(const std::vector<DataStruct::SoldierInfo>& soldiers);
// The soldiers of all entries.
std::uint64_t troops(const std::vector<DataStruct::SoldierInfo>& soldiers);

}  // namespace ArmyPower
