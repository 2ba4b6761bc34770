// Reinforcements: an army stationed at a target, and one the player's city received in the past.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/BaseData.h"
#include "player/state/PlayerRecords.h"

namespace DataStruct {

// The city id identifies the entry.
struct GuildHelperInfo : BaseData {
    std::uint32_t m_cid = 0;
    std::uint32_t m_aid = 0;
    std::string m_name;
    std::uint32_t m_avatar = 0;
    std::vector<SoldierInfo> m_soldiers;
};

struct GuildHelperHistoryInfo : BaseData {
    std::uint32_t m_cid = 0;
    std::uint32_t m_aid = 0;
    std::string m_name;
    std::uint32_t m_avatar = 0;
    std::uint32_t m_num = 0;
    // Server seconds.
    std::uint32_t m_time = 0;
};

}  // namespace DataStruct
