/*
 * Orders guild members and empties a guild record. The comparator settles each pair on the first
 * field that differs, and clear() resets the record in place, so the same GuildInfo object can be
 * filled again.
 */
#include "guild/state/GuildRecords.h"

namespace DataStruct {

bool GuildMember::operator()(const GuildMember& first, const GuildMember& second) const {
    if (first.m_power != second.m_power) return first.m_power < second.m_power;
    if (first.m_attackVal != second.m_attackVal) return first.m_attackVal > second.m_attackVal;
    if (first.m_contribut != second.m_contribut) return first.m_contribut > second.m_contribut;
    // Two entries with the same id compare false both ways, which the strict ordering of the
    // standard sorts requires.
    return static_cast<int>(first.m_rid) < static_cast<int>(second.m_rid);
}

void GuildInfo::clear() {
    m_lastReqMemTime = 0;
    auto& base = m_baseInfo;
    base.m_gid = 0;
    base.m_lv = 0;
    base.m_food = 0;
    base.m_iron = 0;
    base.m_crystal = 0;
    base.m_gold = 0;
    base.m_power = 0;
    base.m_score = 0;
    base.m_curnum = 0;
    base.m_name.clear();
    base.m_shortName.clear();
    base.m_desc.clear();
    base.m_declar.clear();
    base.m_leader.m_rid = 0;
    base.m_leader.m_cid = 0;
    base.m_bApproval = false;
    // A departed manager keeps no rank, and the old guild's mines do not outlive it.
    base.m_myPower = GR_outside;
    m_supermine.clear();
    m_members.clear();
    m_memJoin.clear();
    m_builds.clear();
    m_techNodes.clear();
    m_buffers.clear();
    m_recommendTableid = 0;
    // Only the totals are zeroed: each slot keeps the deposit type the constructor gave it, so
    // slot 0 stays gold and slot 1 time.
    for (auto& total : m_deposits) {
        total.m_depositpeople = 0;
        total.m_depositsum = 0;
    }
}

}  // namespace DataStruct
