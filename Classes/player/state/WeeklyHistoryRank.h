// One past ranking of the weekly event: when it started and its players in rank order.
#pragma once

#include <cstdint>
#include <vector>

#include "base/BaseData.h"
#include "social/state/RankRecords.h"

namespace DataStruct {

struct WeeklyHistoryRank : BaseData {
    std::uint32_t m_startTime = 0;
    std::vector<RankInfoPlayer> m_players;
};

}  // namespace DataStruct
