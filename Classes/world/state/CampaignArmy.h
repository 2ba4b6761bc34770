// One march on the world map: the player's own (from the player record) or any march in the visible window. Kept
// by value in the world map's march table and in the own city's march list.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/BaseData.h"
#include "engine/base/Geometry.h"
#include "player/state/PlayerRecords.h"

namespace DataStruct {

struct CampaignArmy : BaseData {
    // The numbers of the protocol's march states.
    enum CampaignState : int {
        E_MoveTo = 0,
        E_BackCity = 1,
        E_GetMine = 2,
        E_Fight = 3,
        E_Hold = 4,
        E_HoldNpc = 5,
        E_ArriveHome = 6,
        E_HoldTower = 7,
        E_WaitTeamFight = 8,
        E_JoinTeamFight = 9,
        E_JoinTeamFightMove = 10,
        E_GuildHelp_arrive = 11,
        E_HoldGuildBuild = 12,
        E_DoingRelic = 13,
        E_GetSuperMine = 14,
        E_ExplorePlanet = 15,
    };
    // The numbers of the protocol's move types.
    enum MoveType : int {
        mt_fight = 0,
        mt_get = 1,
        mt_touch = 2,
        mt_sys = 3,
        mt_guildbuild = 4,
        mt_join_teamfight = 5,
        mt_guild_help = 6,
        mt_teamfight = 7,
        mt_planet_explore = 8,
    };

    std::uint32_t m_armyId = 0;
    std::uint32_t m_roleId = 0;
    std::uint32_t m_cityId = 0;
    // Own marches only.
    std::uint32_t m_teamFightId = 0;
    // Tiles per hour.
    std::uint32_t m_moveSpeed = 0;
    std::uint32_t m_leftSecond = 0;
    // Own marches only, like the load and the resource below.
    std::uint32_t m_sumSecond = 0;
    std::uint32_t m_loadBase = 0;
    std::uint32_t m_resId = 0;
    std::uint32_t m_resNum = 0;
    int m_resSpeed = 0;
    // The route in tiles: the server's for own marches, else the straight distance between the two origins.
    float m_moveLength = 0;
    // Set by a speed-up notice: the screen then only changes the line's speed.
    bool m_isSpeedUp = false;
    std::uint32_t m_aircraftId = 0;
    int m_state = E_MoveTo;
    int m_moveType = mt_fight;
    // EResOwner: the march's relation to the player.
    int m_owner = 0;
    // Tile rectangles of the start and of the target.
    engine::Rect m_viewFrom;
    engine::Rect m_viewTo;
    // Resource kind to amount carried.
    std::unordered_map<int, std::uint32_t> m_res;
    // Soldier id to soldiers.
    std::unordered_map<int, SoldierInfo> m_soldiers;
};

}  // namespace DataStruct
