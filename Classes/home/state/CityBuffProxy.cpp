/*
 * Keeps the player's own city buffs as one record per function type, each paired with a countdown
 * in TimerManager whose key is built from the same type. The two init methods take server
 * messages, turn an end time into remaining seconds, store the record and then set the timer.
 * Queries about running buffs rely on the timer, and the shield queries check a record as well. A
 * given city's shield is read from that city's own records and a timer key that includes its id.
 * Both ways of ending the player's shield finish in endShield.
 */
#include "home/state/CityBuffProxy.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/rows/CityBuffItem.h"
#include "config/rows/GoodsItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kWorldMapChannel = "BigMapLayer";

std::string ownTimerKey(int funType) {
    return TimerKeys::of(TK_city_buff, funType);
}

// The seconds from the server's clock to an end time. An end already past leaves nothing to count down.
std::int32_t secondsUntil(std::int32_t difference) {
    return std::max<std::int32_t>(difference, 0);
}

// The total is set to the remaining time too, so it counts from when the record is made, not from
// the buff's start: 60 seconds left gives 60 of 60. The unsigned casts rely on remaining not being
// negative, which secondsUntil ensures for the callers.
DataStruct::ItemBuffInfo recordOf(int funType, std::int32_t remaining, bool newPlayer) {
    DataStruct::ItemBuffInfo record;
    record.funType = funType;
    record.time.leftsecond = static_cast<std::uint32_t>(remaining);
    record.time.sumsecond = static_cast<std::uint32_t>(remaining);
    record.newPlayer = newPlayer;
    return record;
}

void startCountdown(int funType, std::int32_t remaining) {
    DataStruct::TimerItem item;
    item.m_time = remaining;
    item.m_curSecond = remaining;
    item.m_lastSecond = remaining + 1;
    TimerManager::getInstance()->addTimer(ownTimerKey(funType), item);
}

}  // namespace

void CityBuffProxy::initItemBuffData(const MsgProto::ItemFunBuffer& buff) {
    // The low 32 bits of both clocks, as the server counts them.
    const auto finish = static_cast<std::uint32_t>(buff.m_finish_time());
    const auto now = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime());
    // The unsigned difference read as signed stays right even when the 32-bit clock wraps, as long
    // as the two times lie less than 2^31 seconds apart. An end at 1000 with the clock at 940
    // leaves 60; an end at 940 with the clock at 1000 gives -60, which becomes 0.
    const std::int32_t remaining = secondsUntil(static_cast<std::int32_t>(finish - now));
    const int funType = static_cast<int>(buff.m_fun_type());
    m_itemBuffs.insert_or_assign(funType, recordOf(funType, remaining, false));
    startCountdown(funType, remaining);
}

void CityBuffProxy::parseItemSpecialBuffData(DataStruct::ItemBuffInfo& record, const MsgProto::SpecialBuffInfo& buff) {
    std::int32_t remaining = 0;
    // An end time of zero skips the subtraction and leaves 0 seconds. Otherwise the 64-bit
    // difference is cut to its low 32 bits and read as signed.
    if (buff.m_finish_time() != 0) {
        const auto now = static_cast<std::uint64_t>(TimerManager::getInstance()->getSeverTime());
        remaining = secondsUntil(static_cast<std::int32_t>(buff.m_finish_time() - now));
    }
    record = recordOf(static_cast<int>(buff.m_fun_type()), remaining, buff.m_new_player());
}

void CityBuffProxy::initItemSpecialBuffData(const MsgProto::SpecialBuffInfo& buff) {
    DataStruct::ItemBuffInfo record;
    parseItemSpecialBuffData(record, buff);
    // Type and remaining time are copied out because record is moved into the map before the timer
    // is handled.
    const int funType = record.funType;
    const auto remaining = static_cast<std::int32_t>(record.time.leftsecond);
    m_itemBuffs.insert_or_assign(funType, std::move(record));
    // A timer already running for this type is reset in place; only when there is none is a new
    // one added.
    if (DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(ownTimerKey(funType))) {
        timer->m_time = remaining;
        timer->m_curSecond = remaining;
        timer->m_lastSecond = remaining + 1;
        return;
    }
    startCountdown(funType, remaining);
}

void CityBuffProxy::clearItemBuffList() {
    // Drops the records but does not touch the timers, which hasItemBuff reads without looking at
    // a record.
    m_itemBuffs.clear();
}

const DataStruct::ItemBuffInfo* CityBuffProxy::getItemBuffVoByFunType(int funType) const {
    const auto found = m_itemBuffs.find(funType);
    // Points into the map, so the result must not be kept across clearItemBuffList.
    return found == m_itemBuffs.end() ? nullptr : &found->second;
}

std::vector<const CityBuffItem*> CityBuffProxy::getBuffList() const {
    std::vector<const CityBuffItem*> rows;
    for (const Item* row : ItemManager::getInstance()->getSortedTableWithId(Item::IT_citybuff)) {
        rows.push_back(static_cast<const CityBuffItem*>(row));
    }
    return rows;
}

std::vector<const GoodsItem*> CityBuffProxy::getGoodsListByFunType(int funType) const {
    std::vector<const GoodsItem*> goods;
    for (const Item* row : ItemManager::getInstance()->getSortedTableWithId(Item::IT_item)) {
        const auto* item = static_cast<const GoodsItem*>(row);
        if (item->m_FunType == funType) goods.push_back(item);
    }
    // Ordered by value, then by id, since std::sort does not keep the order of equal elements: of
    // two goods worth 30 each, the one with the lower id comes first.
    std::sort(goods.begin(), goods.end(), [](const GoodsItem* a, const GoodsItem* b) {
        return a->m_FunValue != b->m_FunValue ? a->m_FunValue < b->m_FunValue : a->m_id < b->m_id;
    });
    return goods;
}

bool CityBuffProxy::hasItemBuff(int goodsId) const {
    const auto store = ItemManager::getInstance();
    const auto* goods = store->getItem<GoodsItem>(Item::IT_item, goodsId);
    if (!goods) return false;
    // The goods' function type must also occur in the city buff table; goods of other types answer
    // false before any timer is looked up.
    const auto& buffRows = store->getTableWithId(Item::IT_citybuff);
    const bool known = std::any_of(buffRows.begin(), buffRows.end(), [goods](const auto& entry) {
        return static_cast<const CityBuffItem*>(entry.second)->m_funtype == goods->m_FunType;
    });
    if (!known) return false;
    const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(ownTimerKey(goods->m_FunType));
    return timer && timer->m_curSecond != 0;
}

bool CityBuffProxy::getCityCoverBuff(const DataStruct::CastleInfo* city) const {
    if (!city) return false;
    const auto found = city->m_itemBuffs.find(DataStruct::ItemBuffInfo::kShieldFunType);
    if (found == city->m_itemBuffs.end() || found->second.time.leftsecond == 0) return false;
    // The key joins city id and function type, so city 42 gets "42_" followed by the shield type.
    // The player's own timers use the type alone, which keeps the two sets apart.
    const std::string name =
        std::to_string(city->m_cityId) + "_" + std::to_string(DataStruct::ItemBuffInfo::kShieldFunType);
    const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_city_buff, name));
    return timer && timer->m_time >= 0;
}

bool CityBuffProxy::hasNewPlayerCityCoverBuff() const {
    const DataStruct::ItemBuffInfo* shield = getItemBuffVoByFunType(DataStruct::ItemBuffInfo::kShieldFunType);
    if (!shield || !shield->newPlayer) return false;
    const DataStruct::TimerItem* timer =
        TimerManager::getInstance()->getTimerItem(ownTimerKey(DataStruct::ItemBuffInfo::kShieldFunType));
    return timer && timer->m_time >= 0;
}

void CityBuffProxy::removeNewPlayerCityCoverBuff() {
    // mainBaseChanged writes the new level before calling this, and only an exact match with
    // kNewPlayerShieldEndLevel goes on. A shield without the newcomer flag is left running.
    if (RoleProxy::getInstance()->m_roleInfo.m_castle.m_level != kNewPlayerShieldEndLevel) return;
    const auto found = m_itemBuffs.find(DataStruct::ItemBuffInfo::kShieldFunType);
    if (found == m_itemBuffs.end() || !found->second.newPlayer) return;
    endShield();
}

void CityBuffProxy::removeCityCoverBuff() {
    if (!m_itemBuffs.contains(DataStruct::ItemBuffInfo::kShieldFunType)) return;
    endShield();
}

// The callers check that the shield record exists, because at() throws when it does not. The
// record stays in the map with its flag cleared; removing the timer is what makes the timer-based
// queries answer false.
void CityBuffProxy::endShield() {
    m_itemBuffs.at(DataStruct::ItemBuffInfo::kShieldFunType).newPlayer = false;
    TimerManager::getInstance()->removeTimer(ownTimerKey(DataStruct::ItemBuffInfo::kShieldFunType));
    Utils::sendLayerMessage(kWorldMapChannel, LayerMessage::MT_city_cover_removed);
}
