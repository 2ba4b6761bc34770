// The player's home base as screen journeys set it up: the record they fill and the buildings in it.
#pragma once

#include <cstdint>
#include <memory>

#include "config/ItemManager.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "home/state/HomeRecords.h"
#include "player/state/RoleProxy.h"
#include "server/SamplePlayer.h"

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

// Gives a producer a production record: a full storage waits to be collected, else the stock grows from `stock`.
inline void seedProduction(int type, bool full, std::uint32_t stock = 0) {
    DataStruct::BuildInfo& info = city().m_builds.at(type);
    info.m_funRes = std::make_unique<DataStruct::BuildFunRes>();
    info.m_funRes->buildType = type;
    info.m_funRes->state = full ? DataStruct::BuildFunRes::S_pickup : DataStruct::BuildFunRes::S_work;
    info.m_funRes->hp = stock;
    CastleProxy::getInstance()->updateBuildFun(info, false);
}

// The building types of the sample building table lie in this range.
constexpr int kFirstBuildingType = 100;
constexpr int kLastBuildingType = 502;

// Every slot of the table built (at level 1 where the test had none, or only a locked one), so that every slot has
// its building and its ring; a locked slot gets its building at the same place once built.
inline void buildEverySlot() {
    for (int type = kFirstBuildingType; type <= kLastBuildingType; ++type) {
        if (ItemManager::getInstance()->getBuildItems(type).empty()) continue;
        const auto found = city().m_builds.find(type);
        if (found == city().m_builds.end() || found->second.m_state == DataStruct::BuildInfo::S_lock) {
            seedBuilding(type, 1);
        }
    }
}

// The local server's sample city: every built building at its level, every other type of the table a locked slot
// of its first level (free to build or out of reach, as its conditions say), the producers at work, the permanent
// builder idle and the second one not hired.
inline void seedSampleCity() {
    DataStruct::BuildProcess free;
    free.m_state = 2;
    free.m_isFree = true;
    DataStruct::BuildProcess hireable;
    hireable.m_state = 2;
    city().m_workers = {free, hireable};
    const auto& levels = sample::SamplePlayer::cityLevels();
    for (int type = kFirstBuildingType; type <= kLastBuildingType; ++type) {
        if (ItemManager::getInstance()->getBuildItems(type).empty()) continue;
        const auto built = levels.find(static_cast<std::uint32_t>(type));
        if (built == levels.end()) {
            seedBuilding(type, 1, DataStruct::BuildInfo::S_lock);
            continue;
        }
        seedBuilding(type, static_cast<int>(built->second));
        if (DataStruct::BuildInfo::isProducer(type)) seedProduction(type, false, 0);
    }
}

}  // namespace home_test
