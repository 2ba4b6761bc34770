// The player's home base as screen journeys set it up: the record they fill and the buildings in it.
#pragma once

#include <cstdint>

#include "home/state/BuildInfo.h"
#include "player/state/RoleProxy.h"

namespace home_test {

inline RoleProxy& role() {
    return *RoleProxy::getInstance();
}

inline DataStruct::CastleInfo& city() {
    return role().m_roleInfo.m_castle;
}

// Sets the city's building of this type to the level and state, keeping what else the test gave it; its row id is
// type * 100 + level, as in the sample building table.
inline DataStruct::BuildInfo& seedBuilding(int type, int level, int state = DataStruct::BuildInfo::S_operate) {
    DataStruct::BuildInfo& info = city().m_builds[type];
    info.m_type = type;
    info.m_level = level;
    info.m_state = state;
    info.m_buildId = static_cast<std::uint32_t>(type * 100 + level);
    return info;
}

}  // namespace home_test
