// The client's copy of the player: identity, resources, the own city and everything the player holds. Built from
// the login answer and kept current by the player-update message; RoleProxy holds the one instance.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/BaseData.h"
#include "engine/base/Geometry.h"
#include "player/state/CastleInfo.h"
#include "player/state/PlayerRecords.h"

namespace DataStruct {

struct RoleInfo : BaseData {
    std::uint32_t m_roleId = 0;
    std::string m_name;
    std::uint32_t m_photoId = 0;
    std::uint32_t m_sex = 0;
    std::uint32_t m_level = 0;
    std::uint32_t m_exp = 0;
    std::uint32_t m_gold = 0;
    std::uint32_t m_power = 0;
    std::uint64_t m_killCount = 0;
    std::uint32_t m_avatar = 0;
    bool m_isBindAccount = false;
    std::uint32_t m_guildRewardMail = 0;
    // The tiles of the newbie-guide dungeon.
    engine::Rect m_guideDungeonRect;
    CastleInfo m_castle;
    BagInfo m_bag;
    RoleTalent m_talent;
    // Talent skills by skill id.
    std::unordered_map<int, RoleTalentSkill> m_talentSkills;
    // Equipment by equipment id.
    std::unordered_map<std::uint64_t, Equip> m_equips;
    // Store purchases by product id.
    std::unordered_map<std::string, RechargeInfo> m_recharges;
    RoleEquipPos m_equipPos;
    MonthlyCard m_monthlyCard;
};

}  // namespace DataStruct
