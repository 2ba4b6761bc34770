/*
 * Pure functions that decide from their arguments what the guild hall and its menus show; they
 * keep no state and touch no widget. The rank comparisons need GR_leader, GR_manager and GR_member
 * to ascend in that order, a smaller number being the higher office.
 */
#include "guild/screens/GuildHallRules.h"

#include <algorithm>

#include "config/rows/GuildExpItem.h"
#include "core/util/FigureText.h"
#include "guild/state/GuildRecords.h"

namespace GuildHallRules {

std::string guildTitle(const std::string& name, const std::string& shortName) {
    return Utils::guildTaggedName(shortName, name);
}

float levelPercent(std::uint32_t experience, const GuildExpItem* row) {
    if (!row) return 0;
    if (row->m_Isfull == 1) return 100;
    // Tested after the full flag, so a top-level row that asks for no experience still gives 100;
    // it also keeps a zero out of the division.
    if (row->m_Exp <= 0) return 0;
    return static_cast<float>(experience) / static_cast<float>(row->m_Exp) * 100.0f;
}

bool needsMemberList(std::uint64_t now, std::uint64_t last) {
    if (last == 0) return true;
    // Unsigned, as the tick only grows: a stored time ahead of now (another run's) reads as long ago.
    return now - last > kMemberListSeconds;
}

std::string officeIcon(int rank) {
    switch (rank) {
        case DataStruct::GR_leader: return "normal/icon_guild_job_leader.png";
        case DataStruct::GR_manager: return "normal/icon_guild_job_mgr.png";
        default: return {};
    }
}

bool isOfficer(int rank) {
    return rank == DataStruct::GR_leader || rank == DataStruct::GR_manager;
}

bool hasRoomFor(std::size_t members, int cap) {
    // The sign is tested first, since a negative cap cast to size_t would turn into a huge one.
    return cap > 0 && members < static_cast<std::size_t>(cap);
}

std::array<bool, ME_count> managerEntries(int ownRank) {
    std::array<bool, ME_count> shown{};
    shown[ME_other] = true;
    switch (ownRank) {
        case DataStruct::GR_leader:
            shown[ME_disband] = true;
            shown[ME_config] = true;
            break;
        case DataStruct::GR_manager:
            shown[ME_quit] = true;
            shown[ME_config] = true;
            break;
        case DataStruct::GR_member: shown[ME_quit] = true; break;
        default: break;
    }
    return shown;
}

std::array<bool, MB_count> memberButtons(int viewerRank, int targetRank, bool isSelf) {
    std::array<bool, MB_count> shown{};
    shown[MB_info] = true;
    if (isSelf) return shown;
    shown[MB_troops] = true;
    shown[MB_resources] = true;
    // Only an officer manages, and only members of a lower rank than his own.
    if (!isOfficer(viewerRank) || viewerRank >= targetRank) return shown;
    // A leader looking at a manager gets kick and demote; at a plain member, kick and promote.
    shown[MB_kick] = true;
    shown[MB_promote] = targetRank > DataStruct::GR_manager;
    shown[MB_demote] = targetRank < DataStruct::GR_member;
    return shown;
}

std::vector<float> closedUpRow(const std::vector<float>& slots, const std::vector<bool>& shown) {
    std::vector<float> xs = slots;
    // Fewer than two slots give no spacing, and flags that do not match the slots cannot be
    // applied, so the slots come back unchanged.
    if (slots.size() < 2 || shown.size() != slots.size()) return xs;
    const float spacing = (slots.back() - slots.front()) / static_cast<float>(slots.size() - 1);
    const float centre = (slots.front() + slots.back()) / 2;
    const auto count = static_cast<float>(std::count(shown.begin(), shown.end(), true));
    // Slots 0, 100, 200, 300 with two shown: centre 150, first place 150 - 50 = 100, second 200.
    float place = centre - (count - 1) * spacing / 2;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!shown[i]) continue;
        xs[i] = place;
        place += spacing;
    }
    return xs;
}

}  // namespace GuildHallRules
