// The guild storage's log entries: goods that fell in from a kill, and goods handed out to a member.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/BaseData.h"
#include "core/data/PairData.h"

namespace DataStruct {

// Someone or something named in a log: a member, or the monster killed.
struct NameData : BaseData {
    int m_id = 0;
    std::string m_name;
};

struct GuildLogData : BaseData {
    // GuildLogType: the kinds of entry.
    enum Kind : int { K_kill_monster = 1, K_allot = 101 };
    // GuildLogReqType: the two logs a request asks for.
    enum GuildLogReqType : int { et_guild_log_in = 1, et_guild_log_out = 2 };

    int m_type = 0;
    std::uint32_t m_id = 0;
    // Server seconds.
    std::uint32_t m_time = 0;
    int m_itemId = 0;
    std::uint64_t m_num = 0;
    NameData m_from;
    NameData m_killer;
    NameData m_allotFrom;
    NameData m_alloterTo;
    // Item id and count, positive counts only, by item id.
    std::vector<PairData> m_drops;
    std::vector<NameData> m_assists;
};

}  // namespace DataStruct
