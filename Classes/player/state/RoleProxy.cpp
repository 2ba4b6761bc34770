/*
 * Answers questions about the player from the record m_roleInfo, joined with configuration rows
 * from ItemManager where a rule needs them. The record starts empty, is rebuilt by
 * initializeRoleInfo at login and is emptied again by clear. Between those two, the look-ups hand
 * out pointers into it, while the rule checks (technology, resources, costs, VIP) compute a fresh
 * result on each call and store nothing. An absent entry gives null, 0, false or a default value
 * and is never inserted by asking. Red points and battle warnings sit beside the record, so they
 * have to be emptied separately.
 */
#include "player/state/RoleProxy.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "config/ItemManager.h"
#include "config/rows/RechargeItem.h"
#include "config/rows/RechargeShopItem.h"
#include "config/rows/TechnologyItem.h"
#include "core/util/MonthlyCard.h"
#include "core/util/SafeCast.h"
#include "home/state/BuffProxy.h"

namespace {

// A talent type has five levels, ids "<type>0<level>".
constexpr int kTalentLevels = 5;
// The troop limit of one march is a buffed attribute.
constexpr int kBattleLimitAttribute = 116;
// Building states below this one are locked or new.
constexpr int kBuildStateUpdate = 2;
// Store prices are in thousandths of a dollar.
constexpr float kPriceScale = 0.001f;

// Deduces the constness of the mapped value from the map, so a const map gives a pointer to const.
template <typename Map>
auto* findIn(Map& map, const typename Map::key_type& key) {
    // Uses find rather than operator[], which would insert an empty entry for a missing key and
    // make later contains checks true.
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// Because emplace does not overwrite, an owner that wants another function must call
// removeCallBack first.
void RoleProxy::addCallBack(const RoleInfoCallBack& fn, const void* owner) {
    m_callBacks.emplace(owner, fn);
}

// An owner that never registered is ignored, so this may be called more than once for the same
// owner.
void RoleProxy::removeCallBack(const void* owner) {
    m_callBacks.erase(owner);
}

// The building can be edited through the pointer; a new login or clear replaces the record, so
// fetch it again rather than keep it.
DataStruct::BuildInfo* RoleProxy::getBuildInfo(int buildType) {
    return findIn(m_roleInfo.m_castle.m_builds, buildType);
}

std::uint32_t RoleProxy::getCastleLevel() const {
    const auto found = m_roleInfo.m_castle.m_builds.find(kMainBaseType);
    return found == m_roleInfo.m_castle.m_builds.end() ? 0 : static_cast<std::uint32_t>(found->second.m_level);
}

// False also covers a building that does not exist, so it does not prove that the building is
// usable. State 1 gives true; state 2 or an absent building gives false.
bool RoleProxy::isBuildLock(int buildType) const {
    const auto found = m_roleInfo.m_castle.m_builds.find(buildType);
    return found != m_roleInfo.m_castle.m_builds.end() && found->second.m_state < kBuildStateUpdate;
}

bool RoleProxy::isMyselfCastle(std::uint32_t cityId) const {
    return cityId == m_roleInfo.m_castle.m_cityId;
}

DataStruct::SoldierInfo* RoleProxy::getIdleSoldierInfo(int soldierId) {
    return findIn(m_roleInfo.m_castle.m_soldiers, soldierId);
}

bool RoleProxy::isCampaignExist(int armyId) const {
    return m_roleInfo.m_castle.m_armies.contains(armyId);
}

DataStruct::CampaignArmy* RoleProxy::getCampaignArmy(int armyId) {
    return findIn(m_roleInfo.m_castle.m_armies, armyId);
}

// Both the role and the move type must match. If several marches do, the first in the container's
// order is returned.
DataStruct::CampaignArmy* RoleProxy::getCampaignArmyByAction(std::uint32_t roleId, int action) {
    for (auto& [id, army] : m_roleInfo.m_castle.m_armies)
        if (army.m_roleId == roleId && army.m_moveType == action) return &army;
    return nullptr;
}

DataStruct::CampaignArmy* RoleProxy::getHelpCampaignArmy(std::uint32_t roleId, std::uint32_t cityId) {
    for (auto& [id, army] : m_roleInfo.m_castle.m_armies) {
        // These two states count as helping; a march still on its way in another state is not
        // found, even when role and city match.
        const bool helping = army.m_state == DataStruct::CampaignArmy::E_HoldTower ||
                             army.m_state == DataStruct::CampaignArmy::E_GuildHelp_arrive;
        if (army.m_roleId == roleId && helping && army.m_cityId == cityId) return &army;
    }
    return nullptr;
}

// Planet explorations are left out here and counted by getPlanetCampaignArmyCount, so the two
// numbers always add up to the size of m_armies.
int RoleProxy::getCampaignArmyCount() const {
    int count = 0;
    for (const auto& [id, army] : m_roleInfo.m_castle.m_armies)
        if (army.m_moveType != DataStruct::CampaignArmy::mt_planet_explore) ++count;
    return count;
}

int RoleProxy::getPlanetCampaignArmyCount() const {
    // Derived from the other count: with 5 marches of which 3 are not explorations, the result is
    // 5 - 3 = 2.
    return static_cast<int>(m_roleInfo.m_castle.m_armies.size()) - getCampaignArmyCount();
}

// A warning may stay in the list while inactive, so a list that is not empty is not enough to
// report danger.
bool RoleProxy::isBattleWarning() const {
    for (const auto& warning : m_battleWarnings)
        if (warning.m_isActive) return true;
    return false;
}

int RoleProxy::getUnreadCnt(int tag) const {
    const auto found = m_redPoints.find(tag);
    return found == m_redPoints.end() ? 0 : found->second;
}

DataStruct::RechargeInfo* RoleProxy::getRechargeInfoByProductId(const std::string& productId) {
    return findIn(m_roleInfo.m_recharges, productId);
}

DataStruct::TalentInfo* RoleProxy::getTalentInfoById(int talentId) {
    return findIn(m_roleInfo.m_talent.m_talents, talentId);
}

// Id 0 stands for no required talent and passes at once. Any other id needs only an entry in the
// record; its m_state is not looked at.
bool RoleProxy::isTalentMeetCondition(int talentId) {
    return talentId == 0 || getTalentInfoById(talentId) != nullptr;
}

// Tries the levels from 1 upwards, so when several are owned the lowest one is returned.
DataStruct::TalentInfo* RoleProxy::getUsableTalentInfoByTalentTypeId(int typeId) {
    for (int level = 1; level <= kTalentLevels; ++level) {
        char id[32];
        // The literal 0 between type and level gives the two-digit level: type 12 and level 3 give
        // "1203", read back as 1203.
        std::snprintf(id, sizeof id, "%d0%d", typeId, level);
        if (auto* talent = getTalentInfoById(std::atoi(id))) return talent;
    }
    return nullptr;
}

// A technology counts as open when it, or a row of the same m_MagicType with a higher id, has been
// researched. If 1203 is asked and 1205 of the same kind is in the list, the answer is true. This
// relies on ids rising with the level inside one kind.
bool RoleProxy::isTechnologyOpen(int techId) const {
    const auto store = ItemManager::getInstance();
    const auto* asked = store->getItem<TechnologyItem>(Item::IT_magic, techId);
    if (!asked) return false;
    for (const int researched : m_roleInfo.m_castle.m_technology.m_techIds) {
        // A researched id without a configuration row is skipped, since its kind cannot be
        // compared.
        const auto* row = store->getItem<TechnologyItem>(Item::IT_magic, researched);
        if (row && row->m_MagicType == asked->m_MagicType && researched >= techId) return true;
    }
    return false;
}

// Returns the first match in the order of m_techIds, which is not necessarily the highest id of
// that kind.
int RoleProxy::getTechnologyId(int magicType) const {
    const auto store = ItemManager::getInstance();
    for (const int researched : m_roleInfo.m_castle.m_technology.m_techIds) {
        const auto* row = store->getItem<TechnologyItem>(Item::IT_magic, researched);
        if (row && row->m_MagicType == magicType) return row->m_id;
    }
    return 0;
}

bool RoleProxy::isResourceEnabled(int resource) const {
    // Without a main base even food is off. With one, level 12 enables food and iron but not
    // crystal, which needs 15.
    if (!m_roleInfo.m_castle.m_builds.contains(kMainBaseType)) return false;
    switch (resource) {
        case RT_food: return true;
        case RT_iron: return getCastleLevel() >= kIronLevel;
        case RT_crystal: return getCastleLevel() >= kCrystalLevel;
        default: return false;
    }
}

// Takes the smallest of held / cost over the three resources. With 1000 food, 90 iron and costs of
// 100, 20 and 0, the limits are 10 and 4, so the result is 4.
std::uint32_t RoleProxy::caculateMaxCntToConsume(std::uint32_t foodCost, std::uint32_t ironCost,
                                                 std::uint32_t crystalCost) const {
    constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t count = kUnlimited;
    const auto& castle = m_roleInfo.m_castle;
    const auto limit = [&count](std::uint64_t held, std::uint32_t cost) {
        // A cost of 0 sets no limit and must be skipped, as the division would otherwise be by
        // zero.
        if (cost != 0) count = std::min(count, held / cost);
    };
    limit(castle.m_food, foodCost);
    limit(castle.m_iron, ironCost);
    limit(castle.m_crystal, crystalCost);
    // The cast loses nothing: count starts at the 32-bit maximum and can only shrink.
    return static_cast<std::uint32_t>(count);
}

// VIP level 0 and a level without a row both give a default FunValue, so callers get a value in
// every case.
VipItem::FunValue RoleProxy::getVipFunValue(DataStruct::VipFunType funType) const {
    const auto level = m_roleInfo.m_castle.m_vipLevel;
    if (level < 1) return {};
    const auto* row = ItemManager::getInstance()->getItem<VipItem>(Item::IT_vip, static_cast<int>(level));
    if (!row) return {};
    return row->getVipFunValue(funType);
}

int RoleProxy::getBattleLimit(int /*buildType*/) const {
    return Utils::toIntSaturated(
        BuffProxy::getInstance()->getBuffFixedAttribute(0, kBattleLimitAttribute, false, false));
}

// For each bought product, finds the recharge row of this channel, then the shop row with the
// price, and adds price times purchase count. A price of 4990 bought twice plus one of 990 gives
// 10970, which becomes 10.97.
float RoleProxy::getRoleChargedUSD() const {
    const auto store = ItemManager::getInstance();
    const auto channel = Utils::getChannelId();
    const auto& recharges = store->getSortedTableWithId(Item::IT_recharge);
    std::uint32_t sum = 0;
    for (const auto& [productId, record] : m_roleInfo.m_recharges) {
        for (const Item* item : recharges) {
            const auto* row = static_cast<const RechargeItem*>(item);
            // The same product id may be listed for several channels, so both must match before
            // the price is taken.
            if (row->m_product_id != productId || static_cast<unsigned>(row->m_channel_id) != channel) continue;
            if (const auto* shop = store->getItem<RechargeShopItem>(Item::IT_rechargeshop, row->m_rechargeshop_id))
                sum += static_cast<std::uint32_t>(shop->m_price) * record.m_totalCount;
            // Stops at the first matching row, so further rows for the same product and channel
            // cannot count the purchase twice.
            break;
        }
    }
    // Summing whole thousandths and scaling once at the end avoids a rounding error per product.
    return static_cast<float>(sum) * kPriceScale;
}

// Run by the class's login-reset entry. Every pointer obtained from the look-ups is dead
// afterwards. Countdown timers and the state held by other features are not touched here.
void RoleProxy::clear() {
    m_callBacks.clear();
    m_bossRects.clear();
    m_guideSearchRect = engine::Rect();
    m_redPoints.clear();
    m_battleWarnings.clear();
    m_roleInfo = DataStruct::RoleInfo();
}

void RoleProxy::handleMsgS2CGMResult(const unsigned char* /*data*/, unsigned short /*length*/) {}
