// The guild's battles as GuildProxy keeps them: those in progress, the finished ones (the history) and the one team
// fight (rally) the player has subscribed to.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "base/BaseData.h"
#include "core/data/TimeInfo.h"
#include "engine/base/Geometry.h"
#include "player/state/PlayerRecords.h"

namespace DataStruct {

// One fighter of a guild battle.
struct GuildMiliMem {
    virtual ~GuildMiliMem() = default;

    std::uint32_t m_rid = 0;
    std::uint32_t m_avatar = 0;
    std::string m_name;
    std::uint32_t m_posX = 0;
    std::uint32_t m_posY = 0;
};

// One battle in progress; its id is the key of the entry.
struct GuildMilitaryNewInfo {
    // RType.
    enum Kind : int { K_attack = 0, K_defence = 1, K_group_attack = 2, K_group_defence = 3 };
    // GroupState.
    enum GroupState : int { GS_gathering = 1, GS_marching = 2 };

    virtual ~GuildMilitaryNewInfo() = default;

    std::uint32_t m_tid = 0;
    int m_etype = K_attack;
    int m_state = GS_marching;
    std::uint32_t m_gidFriend = 0;
    std::string m_nameFriend;
    std::string m_friendGuildShortName;
    std::uint32_t m_cidFriend = 0;
    std::list<GuildMiliMem> m_friends;
    std::uint32_t m_gidEnermy = 0;
    std::string m_nameEnermy;
    std::string m_enermyGuildShortName;
    std::list<GuildMiliMem> m_enermy;
    // Server seconds.
    std::uint64_t m_timerDsttime = 0;
    std::uint32_t m_teamfightid = 0;
    std::uint32_t m_towerid = 0;
    float m_posToX = 0;
    float m_posToY = 0;
    std::uint32_t m_guildBuildid = 0;
    bool m_isGbuildHold = false;
    std::uint32_t m_pid = 0;
};

// One finished battle.
struct GuildMilitaryHistoryInfo {
    virtual ~GuildMilitaryHistoryInfo() = default;

    std::uint32_t m_id = 0;
    GuildMiliMem m_att;
    GuildMiliMem m_def;
    std::uint32_t m_gidAtt = 0;
    std::string m_gnameAtt;
    std::uint32_t m_winAtt = 0;
    std::uint32_t m_gidDef = 0;
    std::string m_gnameDef;
    std::uint32_t m_winDef = 0;
    // Server seconds.
    std::uint32_t m_timer = 0;
};

// One army of a team fight; the army id identifies it.
struct TeamFightMemberInfo : BaseData {
    std::uint32_t m_armyid = 0;
    std::uint32_t m_rid = 0;
    std::string m_rname;
    std::uint32_t m_avatar = 0;
    std::uint32_t m_sumNum = 0;
    bool m_isArrive = false;
    std::vector<SoldierInfo> m_soldiers;
    std::uint32_t m_power = 0;
};

// The subscribed team fight.
struct TeamFightInfo : BaseData {
    // TeamFight.EState.
    enum State : int { S_team = 0, S_fight = 1 };

    std::uint32_t m_fid = 0;
    // The leader's role and city.
    std::uint32_t m_rid = 0;
    std::uint32_t m_cid = 0;
    std::uint32_t m_curNum = 0;
    std::uint32_t m_maxNum = 0;
    TimeInfo m_time;
    std::list<TeamFightMemberInfo> m_members;
    int m_state = S_team;
    engine::Vec2 m_posTo;
    engine::Vec2 m_posFrom;
    std::string m_dstRoleName;
    std::string m_dstGuildName;
    std::string m_dstGuildShortName;
    std::uint32_t m_dstRid = 0;
    std::uint32_t m_dstCid = 0;
    std::uint32_t m_dstClv = 0;
};

}  // namespace DataStruct
