// The player's power and its parts, as every feature that changes it counts them: what the buildings stand for at
// their levels, what the learned technologies stand for at theirs, and the soldiers. The total lives in the
// player's record (city and role); a change goes out as the power's player update (E_Power).
#pragma once

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/magic.pb.h>
#include <Protocol/tables/soldier.pb.h>

#include <algorithm>
#include <cstdint>

#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample::PlayerPower {

// The power of `count` soldiers of a kind: the row keeps a soldier's power in thousandths.
inline std::uint64_t ofSoldiers(const TableProto::soldier& row, std::uint64_t count) {
    return row.m_attackpower() / 100 * count / 10;
}

inline std::uint64_t ofSoldiers(const SampleTables& tables, std::uint32_t soldierId, std::uint64_t count) {
    for (const auto& row : tables.soldiers().m_datas()) {
        if (row.m_soldierid() == soldierId) return ofSoldiers(row, count);
    }
    return 0;
}

// The buildings at the levels they stand at: a building being upgraded counts its current level, a locked slot
// (which names the first level it would be built at) nothing.
inline std::uint64_t ofBuildings(const SampleTables& tables, const MsgProto::RoleCity& city) {
    std::uint64_t power = 0;
    for (const auto& building : city.m_build()) {
        if (building.m_state() == MsgProto::RoleBuild::ebs_lock) continue;
        for (const auto& row : tables.builds().m_datas()) {
            if (row.m_buildid() == building.m_buildid()) power += row.m_buildpower();
        }
    }
    return power;
}

// The learned technologies: each kind's row of its learned level states the power of the kind so far.
inline std::uint64_t ofResearch(const SampleTables& tables, const MsgProto::RoleCity& city) {
    std::uint64_t power = 0;
    for (const std::uint32_t id : city.m_tech().m_ids()) {
        for (const auto& row : tables.technologies().m_datas()) {
            if (row.m_magicid() == id) power += row.m_magicpower();
        }
    }
    return power;
}

// Raises (or, for a negative change, lowers, never below nothing) the player's power and puts the new total on
// the update.
inline void change(SampleServer& server, PlayerUpdate& updates, std::int64_t delta) {
    auto& player = *server.state().player;
    auto& city = *player.mutable_m_city();
    const std::int64_t total = std::clamp<std::int64_t>(static_cast<std::int64_t>(city.m_power()) + delta, 0,
                                                        static_cast<std::int64_t>(UINT32_MAX));
    city.set_m_power(static_cast<std::uint32_t>(total));
    player.mutable_m_role()->set_m_attackpower(city.m_power());
    updates.addNumber(MsgProto::MsgS2CUpdateRoleInfo::E_Power, city.m_power());
}

}  // namespace sample::PlayerPower
