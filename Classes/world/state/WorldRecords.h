// The client's copies of the world map's elements and of the world services' answers: mines, towers, bosses, NPCs,
// the king castle, guild buildings and planets (each keyed on the map by its first tile), bookmarks, mini-map
// marks, motherships, the relic reward, super mines, mine details and the detail of an incoming attack. Cities are
// CastleInfo (the player's records) and marches CampaignArmy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/BaseData.h"
#include "core/data/PairData.h"
#include "core/data/TimeInfo.h"
#include "engine/base/Geometry.h"
#include "player/state/PlayerRecords.h"

namespace DataStruct {

// The camp whose colours a territory outline takes: a relation to the player, where only the own guild's (4)
// stands apart.
using CampType = int;

// A resource field (mine) of the world map.
struct ResourceInfo : BaseData {
    // The mine states of the protocol.
    enum MineState : int { MS_free = 0, MS_held = 1 };

    ResourceInfo() { dataType = DT_mine; }

    std::uint32_t m_mineId = 0;
    // The resources row (table 5).
    std::uint32_t m_tableId = 0;
    // The amount left.
    std::uint32_t m_hp = 0;
    // From the row: the mine's level, its name key and the kind of resource it gives.
    int m_level = 0;
    std::string m_name;
    int m_resType = 0;
    // The occupier's name and guild short name.
    std::string m_strOwner;
    std::string m_guildShortName;
    bool m_isInvested = false;
    // EResOwner: the occupier's relation to the player.
    int m_owner = 0;
    int m_etype = MS_free;
    engine::Rect m_rect;
    // The guild that holds a super mine.
    std::uint32_t m_guildId = 0;
    // Units per hour, all armies together.
    float m_collectAllSpeed = 0;
    // A super mine's cooldown and gathering time; their countdowns run as timers (see the converter).
    TimeInfo m_superMineCd;
    TimeInfo m_collectTime;
};

struct TowerInfo : BaseData {
    TowerInfo() { dataType = DT_tower; }

    std::uint32_t m_gid = 0;
    // The turret row (table 6).
    std::uint32_t m_tid = 0;
    int m_owner = 0;
    engine::Rect m_rect;
    // The scout report behind the scouting mark (0: none), its end time and the seconds it had left.
    std::uint32_t m_reportId = 0;
    std::uint32_t m_scoutTime = 0;
    std::uint32_t m_scoutLeft = 0;
    bool m_isLive = false;
    bool m_scoutResult = false;
};

struct BossInfo : BaseData {
    BossInfo() { dataType = DT_boss; }

    std::uint32_t m_gid = 0;
    // The boss row (table 7).
    std::uint32_t m_tid = 0;
    std::uint32_t m_hp = 0;
    engine::Rect m_rect;
    bool m_isLive = false;
};

// A monster camp, a dungeon or a relic: its resources row tells which.
struct NPCInfo : BaseData {
    NPCInfo() { dataType = DT_npc; }

    std::uint32_t m_npcId = 0;
    std::uint32_t m_tableId = 0;
    int m_owner = 0;
    engine::Rect m_rect;
};

struct KingCastleInfo : BaseData {
    KingCastleInfo() { dataType = DT_king_castle; }

    engine::Rect m_rect;
};

// A guild building on the world map.
struct WorldBuild : BaseData {
    WorldBuild() { dataType = DT_guild_building; }

    engine::Rect m_rect;
    std::uint32_t m_buildId = 0;
    // The guild-building row (table 57).
    std::uint32_t m_tableId = 0;
    // The owning guild.
    std::uint32_t m_ownerId = 0;
    int m_state = 0;
    // Durability when sent.
    std::uint32_t m_curValue = 0;
    // EResOwner: the owning guild's relation to the player.
    CampType m_friendType = 0;
    TimeInfo m_timeCd;
    // The server time at conversion, so that screens can age the cooldown.
    std::int64_t m_syncTime = 0;
    // The buildings whose territories adjoin.
    std::vector<int> m_nearbyIds;
    // EResOwner of the holding army.
    int m_holderType = 0;
    std::uint32_t m_reportId = 0;
    std::uint32_t m_scoutLeft = 0;
    std::uint32_t m_scoutTime = 0;
    std::string m_guildShortName;
    // Durability change per second; negative while falling.
    int m_hpSpeed = 0;
    bool m_isActive = false;
    // The corners of the territory outline, kept by the territory drawing across refreshes.
    std::vector<engine::Vec2> m_outline;
    // The row has a territory, and its tiles (size: last tile minus first).
    bool m_hasPowerRange = false;
    engine::Rect m_powerRect;
    bool m_scoutResult = false;
};

struct PlanetInfo : BaseData {
    PlanetInfo() { dataType = DT_planet; }

    // The planet row (table 63).
    std::uint32_t m_tableId = 0;
    // Explorations left.
    std::uint32_t m_hp = 0;
    // dsttime: the end of the planet's rest, in server time.
    TimeInfo m_time;
    engine::Rect m_rect;
};

// A tile the player saved with a comment.
struct BookMark : BaseData {
    // The protocol's favourite types.
    enum BookMarkType : int { BMT_mark = 1, BMT_friend = 2, BMT_enemy = 3 };

    engine::Vec2 m_pos;
    std::string m_comment;
    int m_type = BMT_mark;
};

// A mark of the mini map: a guild member's city or a guild building.
struct MiniMapInfo : BaseData {
    enum MarkType : int { MMT_member = 0, MMT_guild_build = 1 };

    // A member's city id, or a building's guild-building row.
    int m_id = 0;
    int m_type = MMT_member;
    // In tiles: 2 x 2 for a city, the row's size for a building (0 x 0 without its row).
    engine::Rect m_rect;
    // The member leads the guild (the server sends rank 0); never set for a building.
    bool m_isLeader = false;
};

// A mothership the player owns.
struct MontherShipInfo : BaseData {
    // The aircraft row (table 58).
    std::uint32_t m_tableId = 0;
    // The march it carries; 0 while at home.
    std::uint32_t m_armyId = 0;
};

// The player's daily relic rewards.
struct RelicData : BaseData {
    std::uint32_t m_rewardCount = 0;
    // Server seconds of the last reward; 0 for none yet.
    std::uint64_t m_rewardedTime = 0;
};

// One army gathering at a super mine.
struct SuperMineArmyInfo : BaseData {
    std::uint32_t m_roleId = 0;
    std::uint32_t m_avatar = 0;
    std::string m_roleName;
    std::uint32_t m_armyId = 0;
    std::uint32_t m_soldierCount = 0;
    std::uint32_t m_soldierWeight = 0;
    // Gathered at the start of the time below.
    std::uint32_t m_getCount = 0;
    // Units per hour.
    float m_collectSpeed = 0;
    TimeInfo m_time;
};

struct SuperMineInfo : BaseData {
    std::uint32_t m_mineId = 0;
    std::uint32_t m_tableId = 0;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_armyCount = 0;
    // Units per hour, all armies together.
    float m_totalSpeed = 0;
    std::uint32_t m_guildId = 0;
    std::string m_guildName;
    std::string m_guildShortName;
    std::vector<SuperMineArmyInfo> m_armies;
};

// The gathering march at a mine, as the gathering screen shows it.
struct MineDetailInfo : BaseData {
    std::uint32_t m_roleId = 0;
    std::uint32_t m_avatar = 0;
    std::uint32_t m_armyId = 0;
    // What the march can still carry, and what the mine still holds.
    std::uint32_t m_canCollectMax = 0;
    std::uint32_t m_nodeLeft = 0;
    float m_collectSpeed = 0;
    std::string m_roleName;
    std::vector<SoldierInfo> m_soldiers;
};

// One player's army in an incoming attack.
struct InvestigateArmy : BaseData {
    std::string m_roleName;
    std::uint32_t m_roleLevel = 0;
    std::uint32_t m_roleId = 0;
    std::uint32_t m_avatar = 0;
    std::string m_guildShortName;
    std::vector<SoldierInfo> m_soldiers;
};

// The detail of an incoming attack.
struct BattleWarning : BaseData {
    std::uint32_t m_armyId = 0;
    std::vector<InvestigateArmy> m_armies;
    // Attribute id and value.
    std::vector<PairData> m_attributes;
    std::vector<int> m_talentSkills;
};

}  // namespace DataStruct
