// The player's own guild records that come with the player record: the technology contribution state and the
// daily greeting state.
#pragma once

#include <cstdint>

#include "base/BaseData.h"
#include "core/data/TimeInfo.h"

namespace DataStruct {

struct SRoleGuildTechInfo : BaseData {
    std::uint32_t m_guildContrib = 0;
    // The contribution cooldown; its destination is the server time at which it ends.
    TimeInfo m_contribCd;
    // Server seconds.
    std::uint32_t m_lastContribTime = 0;
    // Resource contributions are blocked until the cooldown ends.
    bool m_isContribLock = false;
};

struct SayhiInfo : BaseData {
    // Whom a greeting screen greets: the first value of the chain that opens it, followed by a role id.
    enum SAYHI_TYPE : int {
        // One member, named by the role id.
        SAYHI_ONE_MEMBER = 1,
        // The whole guild; the role id is 0.
        SAYHI_WHOLE_GUILD = 2,
    };

    // The server has recorded today's greeting.
    bool m_isSaidHi = false;
    // Consecutive days greeted; 7 or more is a full streak.
    std::uint32_t m_serialHiCnt = 0;
};

}  // namespace DataStruct
