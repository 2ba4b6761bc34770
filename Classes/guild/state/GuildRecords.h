// The client's copies of a guild: its summary, members, join requests, buildings, super mines, technology, buffs
// and deposit totals. GuildProxy keeps the player's own guild in one GuildInfo and another guild's detail in a
// second one; the guild observers hear of changes by a GuildCallBackType number.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/BaseData.h"
#include "engine/base/Geometry.h"

namespace DataStruct {

// Ranks in a guild, as the protocol's EPower numbers them, and the client's own value for a player who is not a
// member of the guild in question.
enum GuildRank : int {
    GR_leader = 0,
    GR_manager = 1,
    GR_member = 2,
    GR_outside = 3,
};

// What a guild observer is told, with the data pointer that goes with it (valid only during the call).
enum GuildCallBackType : int {
    gcb_guild_info = 0,           // the player guild record
    gcb_member_add = 2,           // none
    gcb_member_del = 3,           // the removed role id (unsigned)
    gcb_member_update = 4,        // the role id (unsigned)
    gcb_joinmems = 5,             // none
    gcb_joinmem_del = 6,          // the role id (unsigned)
    gcb_joinmem_add = 7,          // none
    gcb_guild_del = 8,            // none
    gcb_res_food = 10,            // none
    gcb_res_iron = 11,            // none
    gcb_res_crystal = 12,         // none
    gcb_member_num = 13,          // none
    gcb_power = 14,               // none
    gcb_guild_quit = 15,          // the role id (unsigned)
    gcb_fightreport_update = 16,  // the battle entry (GuildMilitaryNewInfo)
    gcb_fightreport_del = 17,     // the entry id (unsigned)
    gcb_b_approval = 20,          // none
    gcb_joinmem_clear = 21,       // none
    gcb_short_name = 22,          // none
    gcb_score = 23,               // none
    gcb_buffers = 24,             // none
    gcb_guild_list = 100,         // none
    gcb_guild_detail = 101,       // the detail record (GuildInfo), or null
    gcb_join_ack = 102,           // the guild id (unsigned), 0 when refused
    gcb_military_new = 103,       // none
    gcb_military_history = 104,   // the number of entries inserted (int)
};

// One member of a guild.
struct GuildMember {
    virtual ~GuildMember() = default;

    // Member order, as a comparator: rank first (leader, managers, members), then power and contribution, larger
    // first, then role id, smaller first.
    bool operator()(const GuildMember& first, const GuildMember& second) const;

    std::uint32_t m_rid = 0;
    std::uint32_t m_cid = 0;
    std::uint32_t m_avatar = 0;
    std::string m_name;
    // The rank (GuildRank).
    int m_power = GR_outside;
    // Fighting power.
    std::uint32_t m_attackVal = 0;
    std::uint32_t m_contribut = 0;
    // Server seconds.
    std::uint32_t m_lastlogout = 0;
    bool m_isonline = false;
    // The city's tile.
    std::uint32_t m_posX = 0;
    std::uint32_t m_posY = 0;
};

// A player asking to join.
struct GuildMemReqJoin {
    virtual ~GuildMemReqJoin() = default;

    std::uint32_t m_rid = 0;
    std::uint32_t m_cid = 0;
    std::string m_name;
    // Fighting power.
    std::uint32_t m_power = 0;
    std::uint32_t m_cityLv = 0;
    bool m_isonline = false;
};

// A guild's summary, as the lists and the hall show it.
struct GuildBaseInfo {
    virtual ~GuildBaseInfo() = default;

    // 0: no guild.
    std::uint32_t m_gid = 0;
    std::string m_name;
    std::string m_shortName;
    std::uint32_t m_lv = 0;
    std::uint32_t m_exp = 0;
    // The player's own rank in this guild (GuildRank).
    int m_myPower = GR_outside;
    std::uint64_t m_food = 0;
    std::uint64_t m_iron = 0;
    std::uint64_t m_crystal = 0;
    std::uint32_t m_gold = 0;
    // Fighting power.
    std::uint32_t m_power = 0;
    std::uint32_t m_score = 0;
    std::uint32_t m_curnum = 0;
    std::uint32_t m_maxnum = 0;
    GuildMember m_leader;
    std::string m_desc;
    std::string m_declar;
    std::uint32_t m_avatar = 0;
    // A row of the nationality table.
    std::uint32_t m_lang = 0;
    // Join requests need approval.
    bool m_bApproval = false;
};

// One placed instance of a guild building on the world map.
struct GuildBuildWorldInfo : BaseData {
    // GuildBuildState.
    enum State : int { S_init = 0, S_building = 1, S_levelup = 2, S_ok = 3 };

    std::uint32_t m_pid = 0;
    int m_state = S_init;
    // Server seconds at which the running timer and the repair timer end.
    std::uint32_t m_timerDsttime = 0;
    std::uint32_t m_repairTimerDsttime = 0;
    // The tiles it covers.
    engine::Rect m_pos;
    std::uint32_t m_hp = 0;
};

// One kind of guild building the guild holds: its alliancebuild row and its placed instances.
struct GuildBuild : BaseData {
    std::uint32_t m_gbid = 0;
    std::uint32_t m_maxNum = 0;
    std::vector<GuildBuildWorldInfo> m_worldinfos;
};

struct GuildSuperMineInfo : BaseData {
    engine::Rect m_pos;
    std::uint32_t m_pid = 0;
    std::uint32_t m_gbid = 0;
    std::uint32_t m_hp = 0;
    std::uint32_t m_holderNum = 0;
};

// One technology of the guild: the alliancmagic row of its current level.
struct SGuildTechNode {
    // The row's m_Type; the key of the technology map.
    int m_type = 0;
    std::uint32_t m_tableid = 0;
    std::uint32_t m_hp = 0;
    // Not learned yet: its level counts as 0.
    bool m_isLv0Lock = true;
};

// One guild buff, by attribute type (EAttrTypeDef).
struct SGuildBufferNode {
    int m_eType = 0;
    std::uint32_t m_val = 0;
    std::uint32_t m_per = 0;
    bool m_isAdd = true;
};

// The guild's bank deposits of one kind.
struct GuildDepositTotal {
    enum Kind : int { K_gold = 1, K_time = 2 };

    int m_depositType = K_gold;
    std::uint32_t m_depositpeople = 0;
    std::uint64_t m_depositsum = 0;
};

// A whole guild: the player's own, or another guild's detail.
struct GuildInfo : BaseData {
    // The attribute whose buff raises the member cap.
    static constexpr int kMemberMaxAttribute = 200;

    GuildInfo() {
        m_deposits[0].m_depositType = GuildDepositTotal::K_gold;
        m_deposits[1].m_depositType = GuildDepositTotal::K_time;
    }

    // Leaves no guild behind: the summary's numbers and texts, the lists and maps, the deposit totals, the own
    // rank (outside) and the super mines. Experience, member maximum, avatar and language stay.
    void clear();

    // When the hall last asked for the member list, in whole seconds of the monotonic tick (TimerManager); the
    // tick starts at 0 with the program, so 0 is never asked.
    std::uint64_t m_lastReqMemTime = 0;
    GuildBaseInfo m_baseInfo;
    // In member order after every change of the update message.
    std::vector<GuildMember> m_members;
    std::vector<GuildMemReqJoin> m_memJoin;
    // At most one entry per building type.
    std::list<GuildBuild> m_builds;
    std::vector<GuildSuperMineInfo> m_supermine;
    // The recommended technology as a technology type; 0 none.
    int m_recommendTableid = 0;
    // Technology type to node.
    std::unordered_map<int, SGuildTechNode> m_techNodes;
    // Attribute type to buff.
    std::unordered_map<int, SGuildBufferNode> m_buffers;
    // Gold first, time second.
    std::array<GuildDepositTotal, 2> m_deposits;
};

}  // namespace DataStruct
