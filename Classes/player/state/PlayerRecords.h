// The player's own records as the client keeps them: the parts of the player record that are not the city
// itself (bag, talents, equipment, purchases, monthly card), the home-base lists the city holds, the incoming-attack
// warnings, the speed-up pools and the event records. The player record itself is in RoleInfo.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/BaseData.h"
#include "core/data/PairData.h"
#include "core/data/TimeInfo.h"

namespace DataStruct {

// The red-point kinds, numbered as the protocol's ERedPointType.
enum RedPointTag : int {
    RPT_none = 0,
    RPT_battle_report = 1,
    RPT_scout_report = 2,
    RPT_gather_report = 3,
    RPT_pve_report = 4,
    RPT_guild_report = 5,
    RPT_items = 6,
    RPT_equipment = 7,
    RPT_system_mail = 8,
    RPT_guild_mail = 9,
    RPT_event_mail = 10,
    RPT_guild_join_request = 11,
};

// The kind of timer a speed-up is asked for; each maps to a goods function type and a pool type (kind + 2).
enum ItemAccType : int {
    IAT_build = 1,
    IAT_research = 2,
    IAT_training = 3,
    IAT_healing = 4,
    IAT_revival = 5,
};

// Idle soldiers of one kind in the own city.
struct SoldierInfo : BaseData {
    std::uint32_t m_soldierId = 0;
    std::uint32_t m_count = 0;
};

// One training queue.
struct TrainSoldierInfo : BaseData {
    std::uint32_t m_trainId = 0;
    std::uint32_t m_buildType = 0;
    // Soldier id and count.
    PairData m_soldier;
    std::uint32_t m_leftSecond = 0;
    std::uint32_t m_sumSecond = 0;
};

// The research in progress and every technology row researched.
struct TechnologyInfo : BaseData {
    int m_state = 0;
    // The technology row being researched; 0 when none.
    std::uint32_t m_techId = 0;
    std::uint32_t m_leftSecond = 0;
    std::uint32_t m_sumSecond = 0;
    // One researched row per technology kind.
    std::vector<int> m_techIds;
};

// One builder (build queue): position 0 is the free builder, position 1 the hired one.
struct BuildProcess : BaseData {
    int m_state = 0;
    std::uint32_t m_buildId = 0;
    bool m_isUnlock = false;
    bool m_isFree = false;
    std::uint64_t m_leftSecond = 0;
    std::uint64_t m_sumSecond = 0;
};

// The goods: item id and count, in arrival order. Entries with count 0 can be present after an update.
struct BagInfo : BaseData {
    std::vector<PairData> m_goods;
};

struct TalentInfo : BaseData {
    std::uint32_t m_talentId = 0;
    int m_state = 0;
};

struct RoleTalent : BaseData {
    std::unordered_map<int, TalentInfo> m_talents;
    std::uint32_t m_point = 0;
    std::uint32_t m_pointUsed = 0;
};

struct RoleTalentSkill : BaseData {
    std::uint32_t m_skillId = 0;
    // Seconds left and total of the cooldown and of the buff's life.
    TimeInfo m_cd;
    TimeInfo m_buffLive;
};

// The record kind of the equipment records.
inline constexpr int kEquipDataType = 6;

// One piece of equipment.
struct Equip : BaseData {
    enum State : int { ES_not_worn = 0, ES_worn = 1 };

    Equip() { dataType = kEquipDataType; }

    std::uint64_t m_equipId = 0;
    // Row of the equipbase table.
    std::uint32_t m_baseId = 0;
    // Rows of the equipattr table.
    std::vector<std::uint32_t> m_attrs;
    int m_state = ES_not_worn;
    // Chosen for decomposition on the equipment screens.
    bool m_isSelected = false;
};

// The purchases of one store product.
struct RechargeInfo : BaseData {
    std::string m_productId;
    std::uint32_t m_dayCount = 0;
    std::uint32_t m_lastTime = 0;
    std::uint32_t m_totalCount = 0;
};

struct EquipNode : BaseData {
    int m_pos = 0;
    std::uint64_t m_equipId = 0;
};

// The equipment slots; only the level comes from the server.
struct RoleEquipPos : BaseData {
    RoleEquipPos() { dataType = kEquipDataType; }

    std::uint32_t m_level = 0;
    TimeInfo m_timer;
    std::vector<EquipNode> m_nodes;
};

// One score chest of the monthly card.
struct MonthlyCardScore : BaseData {
    std::uint32_t m_id = 0;
    // ERewardState.
    int m_state = 0;
};

struct MonthlyCard : BaseData {
    bool m_isActive = false;
    std::uint32_t m_cardScore = 0;
    TimeInfo m_time;
    std::unordered_map<int, MonthlyCardScore> m_scores;
    std::uint32_t m_cardId = 0;
};

// Who leads an incoming march; the army id identifies the warning.
struct Commander : BaseData {
    std::uint32_t m_roleId = 0;
    std::uint32_t m_armyId = 0;
    std::string m_name;
    std::uint32_t m_level = 0;
    std::uint32_t m_avatar = 0;
    std::string m_guildShortName;
};

// One warning of an incoming attack or scout.
struct BattleWarningBrief : BaseData {
    enum Type : int { BWT_attack = 1, BWT_scout = 2 };

    Commander m_commander;
    // The target tile.
    std::uint32_t m_x = 0;
    std::uint32_t m_y = 0;
    std::uint32_t m_arriveTime = 0;
    bool m_isActive = true;
    int m_type = 0;
};

// One speed-up pool: seconds the server holds for one speed-up type (ESpeedupType).
struct SpeedUpInfo : BaseData {
    int m_type = 0;
    std::uint32_t m_seconds = 0;
};

// The current stage of a weekly event.
struct WeeklyChild : BaseData {
    std::uint32_t m_childId = 0;
    std::uint32_t m_funType = 0;
};

// One event of the event list.
struct EventData : BaseData {
    enum EventType : int { ET_activity = 1, ET_weekly = 2 };

    std::uint32_t m_eventId = 0;
    int m_eventType = 0;
    std::uint64_t m_preTime = 0;
    std::uint64_t m_openTime = 0;
    std::uint64_t m_overTime = 0;
    // Weekly events only.
    WeeklyChild m_child;
    TimeInfo m_childTime;
    std::vector<std::uint32_t> m_childIds;
};

// The player's ranks in the running weekly event.
struct WeeklyRankData : BaseData {
    std::uint32_t m_dayRank = 0;
    int m_dayScore = 0;
    std::uint32_t m_totalRank = 0;
    std::uint32_t m_totalScore = 0;
};

}  // namespace DataStruct
