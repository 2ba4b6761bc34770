// The client's copies of the player's reports: the short list entries of the four report kinds, the full battle
// report, the full scout report and their parts. Plain copies of the server's structures; the report store keeps
// only the list entries, a full report lives as long as the screen that asked for it.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "base/BaseData.h"
#include "core/data/PairData.h"
#include "engine/base/Geometry.h"
#include "world/state/WorldRecords.h"

namespace DataStruct {

// The report kinds, numbered as the server numbers them.
enum BriefReportType : int {
    BRT_gathering = 1,
    BRT_battle = 2,
    BRT_scout = 3,
    BRT_pve = 4,
};

// One gathering report.
struct CollectionReportInfo : BaseData {
    int m_id = 0;
    // A row of the resources table.
    int m_resourcePoint = 0;
    int m_amount = 0;
    int m_time = 0;
    int m_kind = BRT_gathering;
    engine::Vec2 m_pos;
};

// The PVE part of a battle: the monster beaten, the grade and the rewards. Not a record of its own.
struct FightReportPVEInfo {
    virtual ~FightReportPVEInfo() = default;

    // A row of the monster table; 0 when the battle was no PVE battle.
    int m_monsterId = 0;
    // 1 challenge, 2 first kill, 3 sweep.
    int m_challengeType = 1;
    int m_sweepTime = 0;
    // 1 B, 2 A, 3 S.
    int m_killLevel = 0;
    int m_killScore = 0;
    // List entries only.
    int m_exp = 0;
    // Goods id and equipment id to count; the first pair of a repeated id wins.
    std::map<int, int> m_rewardItems;
    std::map<int, int> m_rewardEquips;
};

// One battle or PVE list entry.
struct FightReportBriefInfo : BaseData {
    // The battle's outcome: 1 attack won, 2 attack lost, 3 defence won, 4 defence lost, 0 none.
    int m_result = 0;
    // BRT_pve when the PVE part names a monster, else BRT_battle.
    int m_kind = BRT_battle;
    int m_id = 0;
    int m_losses = 0;
    int m_kills = 0;
    int m_resources = 0;
    int m_time = 0;
    FightReportPVEInfo m_pve;
    engine::Vec2 m_pos;
    int m_powerLost = 0;
    bool m_read = false;
    // Set by the list pages in manage mode.
    bool m_selected = false;
};

// One scout list entry.
struct InvestageReportBriefInfo : BaseData {
    int m_id = 0;
    bool m_succeeded = false;
    int m_cityId = 0;
    std::string m_roleName;
    std::string m_guildShortName;
    engine::Vec2 m_pos;
    // Soldiers of the first army, and of all the others.
    int m_firstArmySoldiers = 0;
    // Gettable and not gettable together.
    int m_resources = 0;
    int m_otherArmySoldiers = 0;
    int m_kind = BRT_scout;
    std::int64_t m_time = 0;
    // True: the player scouted someone; false: the player was scouted.
    bool m_active = false;
    bool m_read = false;
    bool m_selected = false;
    int m_defendingSoldiers = 0;
    int m_helpingSoldiers = 0;
    // 0 none, 1 the target was protected, 2 scouting was stopped, 3 the radar's level was too low.
    int m_failureType = 0;
};

// One side of a full battle report.
struct FightInfo : BaseData {
    std::string m_name;
    std::string m_guildShortName;
    int m_level = 0;
    engine::Vec2 m_pos;
    int m_roleId = 0;
    // A row of the avatar-picture table.
    int m_avatar = 0;
    int m_power = 0;
    int m_powerLost = 0;
    int m_kills = 0;
    int m_dead = 0;
    int m_wounded = 0;
    int m_survivors = 0;
};

// One plundered resource.
struct FightResource : BaseData {
    // A row of the resources table.
    int m_id = 0;
    std::uint64_t m_total = 0;
    std::uint64_t m_lost = 0;
    std::uint64_t m_gained = 0;
};

// One soldier type of one army in a full battle report.
struct SoldierFightDetailInfo : BaseData {
    int m_survivors = 0;
    int m_dead = 0;
    int m_wounded = 0;
    int m_kills = 0;
};

// One army of a full battle report.
struct SoldierFightInfo : BaseData {
    std::string m_name;
    std::string m_guildShortName;
    // By soldier id; the first entry of a repeated id wins.
    std::map<int, SoldierFightDetailInfo> m_soldiers;
};

// A full battle report.
struct FightReportInfo : BaseData {
    // 1 attack won, 2 attack lost, 3 defence won, 4 defence lost.
    int m_result = 1;
    // 1 city, 2 wild, 3 boss, 4 PVE.
    int m_fightType = 1;
    engine::Vec2 m_pos;
    int m_time = 0;
    int m_rounds = 0;
    FightInfo m_attacker;
    FightInfo m_defender;
    std::list<FightResource> m_resources;
    // Without the experience.
    FightReportPVEInfo m_pve;
    std::vector<SoldierFightInfo> m_attackerArmies;
    std::vector<SoldierFightInfo> m_defenderArmies;
    // A row of the turret table.
    int m_towerId = 0;
};

// One scouted resource.
struct InvestigateResource : BaseData {
    int m_type = 0;
    int m_gettable = 0;
    int m_notGettable = 0;
};

// A full scout report. Its armies are InvestigateArmy records, shared with the attack warning.
struct InvestigateDetailReport : BaseData {
    bool m_succeeded = true;
    int m_cityId = 0;
    int m_defenceNow = 0;
    int m_defenceTotal = 0;
    int m_time = 0;
    int m_towers = 0;
    int m_defendingSoldiers = 0;
    int m_helpingSoldiers = 0;
    bool m_active = true;
    std::string m_roleName;
    std::string m_guildShortName;
    int m_avatar = 0;
    int m_roleId = 0;
    int m_failureType = 0;
    // 0 none, 1 fortress, 2 mine, 3 tower, 4 guild building.
    int m_spyType = 0;
    // The scouted tiles.
    engine::Rect m_area;
    InvestigateArmy m_targetArmy;
    std::list<InvestigateResource> m_resources;
    std::list<InvestigateArmy> m_otherArmies;
    // Building id and level.
    std::list<PairData> m_buildings;
    // Attribute id and value.
    std::list<PairData> m_techAttributes;
    std::list<std::uint32_t> m_talentSkills;
};

}  // namespace DataStruct
