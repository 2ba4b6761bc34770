// A city on the world map. The world map fills it for other cities; the player record holds the own city, with
// its research, soldiers, marches, buildings, builders and training queues, which other cities leave empty.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/BaseData.h"
#include "core/data/ItemBuffInfo.h"
#include "engine/base/Geometry.h"
#include "home/state/BuildInfo.h"
#include "player/state/PlayerRecords.h"
#include "world/state/CampaignArmy.h"

namespace DataStruct {

struct CastleInfo : BaseData {
    CastleInfo() { dataType = DT_city; }

    std::uint32_t m_cityId = 0;
    std::uint32_t m_roleId = 0;
    std::uint32_t m_headIcon = 0;
    // The city table id; for the own city the main base's level.
    std::uint32_t m_tableId = 0;
    std::uint64_t m_food = 0;
    std::uint64_t m_iron = 0;
    std::uint64_t m_crystal = 0;
    // The main base's level.
    std::uint32_t m_level = 0;
    std::uint32_t m_vipLevel = 0;
    std::uint32_t m_vipExp = 0;
    std::uint32_t m_reportId = 0;
    std::uint32_t m_scoutLeft = 0;
    std::uint32_t m_scoutTime = 0;
    std::uint32_t m_teamFightId = 0;
    std::uint32_t m_teamFightArmyId = 0;
    std::uint32_t m_guildId = 0;
    bool m_isFire = false;
    bool m_isTeamFired = false;
    // EResOwner: the city's relation to the player.
    int m_owner = 0;
    std::uint32_t m_searchCount = 0;
    // The city's tiles.
    engine::Rect m_rect;
    std::string m_name;
    std::string m_guildShortName;
    bool m_scoutResult = false;
    TechnologyInfo m_technology;
    // Idle soldiers by soldier id.
    std::unordered_map<int, SoldierInfo> m_soldiers;
    // The player's marches by army id.
    std::unordered_map<int, CampaignArmy> m_armies;
    // Buildings by building type.
    std::unordered_map<int, BuildInfo> m_builds;
    // The builders in message order: the free one first, the hired one second.
    std::vector<BuildProcess> m_workers;
    std::list<TrainSoldierInfo> m_trainings;
    // Item buffs of a world city, by function type.
    std::unordered_map<int, ItemBuffInfo> m_itemBuffs;
};

}  // namespace DataStruct
