/*
 * Answers questions about the player's standing and about single map elements by reading the
 * shared proxies and config rows afresh at each call. Nothing is cached here, so an answer holds
 * only for the moment it is asked.
 */
#include "world/screens/TileMenuRules.h"

#include "config/ItemManager.h"
#include "config/rows/ResourceItem.h"
#include "core/util/MapMath.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildRecords.h"
#include "home/state/BuildInfo.h"
#include "player/state/RoleProxy.h"
#include "progress/state/TalentSkillProxy.h"
#include "world/state/WorldRecords.h"

namespace tile_menu {

bool groupFightAllowed() {
    if (!GuildProxy::getInstance()->hasGuild()) return false;
    const DataStruct::BuildInfo* building = RoleProxy::getInstance()->getBuildInfo(kRallyBuildType);
    // A building record in another state, or no record at all, refuses the rally.
    return building && (building->m_state == DataStruct::BuildInfo::S_update ||
                        building->m_state == DataStruct::BuildInfo::S_operate);
}

bool leadsGuild() {
    const auto guild = GuildProxy::getInstance();
    if (!guild->hasGuild()) return false;
    // The rank is read only after the guild check, so a rank kept without a guild cannot count.
    const int rank = guild->m_guildInfo.m_baseInfo.m_myPower;
    return rank == DataStruct::GR_leader || rank == DataStruct::GR_manager;
}

bool ownsGankSkill() {
    return TalentSkillProxy::getInstance()->getUserTalentItemBySkillId(kGankSkill) != nullptr;
}

bool isRelic(const DataStruct::NPCInfo& npc) {
    const auto* row =
        ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources, static_cast<int>(npc.m_tableId));
    return row && row->m_ResType == kRelicResType;
}

std::string planetTimerKey(const DataStruct::PlanetInfo& planet) {
    // The casts drop fractions: an origin of (12.9, 7.2) gives the id of (12, 7).
    const int id = Utils::pointToId(static_cast<int>(planet.m_rect.origin.x), static_cast<int>(planet.m_rect.origin.y));
    return "planet_" + std::to_string(id);
}

}  // namespace tile_menu
