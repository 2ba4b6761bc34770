// The client's copies of the world bosses of one difficulty level, in groups as the server sends them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/BaseData.h"
#include "core/data/TimeInfo.h"
#include "engine/base/Geometry.h"

namespace DataStruct {

struct WorldBossInfo : BaseData {
    std::uint32_t m_bossId = 0;
    // Its tile.
    engine::Vec2 m_pos;
    std::uint32_t m_hp = 0;
    // Seconds left and in all; the countdown itself runs as a timer (kind 12 and the boss's map id).
    TimeInfo m_time;
};

struct WorldBossGroupInfo : BaseData {
    std::vector<WorldBossInfo> m_bosses;
};

}  // namespace DataStruct
