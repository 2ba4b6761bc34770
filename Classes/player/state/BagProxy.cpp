/*
 * Answers questions about the goods in the player's record and sends the requests to use them. The
 * goods are pairs of item id and count, fetched from RoleProxy on each call, and an id gets its
 * type, function and value from the item table. Nothing here lowers a count: the use methods only
 * send requests. Lookups of a single good return the live entry, while the list methods return
 * copies without entries of count 0.
 */
#include "player/state/BagProxy.h"

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/GoodsItem.h"
#include "core/message/Request.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"

namespace {

// The first resource type of a resource item, and the function types of speed-up items.
constexpr int kFirstResourceType = 1;
constexpr int kLastResourceType = 5;

enum ItemUseType : int { IUT_none = 0, IUT_resource = 1, IUT_speed_up = 2 };

std::vector<DataStruct::PairData>& goods() {
    return RoleProxy::getInstance()->m_roleInfo.m_bag.m_goods;
}

const GoodsItem* rowOf(int itemId) {
    return ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, itemId);
}

bool isSpeedUpFunType(int funType) {
    return funType >= GoodsItem::GFT_speed_up_any && funType <= GoodsItem::GFT_speed_up_revival;
}

}  // namespace

// Points into the live list, so it must not be kept across a change of the bag. The count is not
// looked at: an entry used up to 0 is found too, and hasGoods then answers true.
DataStruct::PairData* BagProxy::getGoodsById(int itemId) {
    auto& list = goods();
    const auto found = std::ranges::find(list, itemId, &DataStruct::PairData::m_first);
    return found == list.end() ? nullptr : &*found;
}

bool BagProxy::hasGoods(int itemId) {
    return getGoodsById(itemId) != nullptr;
}

// The index counts entries of 0 as well, so it does not fit the filtered lists below.
int BagProxy::getGoodsIndexById(int itemId) {
    const auto& list = goods();
    const auto found = std::ranges::find(list, itemId, &DataStruct::PairData::m_first);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Entries with count 0 stand for goods used up; they are passed over so that no request for 0 pieces goes out
// and an empty entry does not hide a held one.
DataStruct::PairData* BagProxy::getGoodsByFunType(int funType) {
    for (auto& entry : goods()) {
        if (entry.m_second <= 0) continue;
        const auto* row = rowOf(entry.m_first);
        if (row && row->m_FunType == funType) return &entry;
    }
    return nullptr;
}

int BagProxy::getItemUseType(int itemId) const {
    const auto* row = rowOf(itemId);
    if (!row) return IUT_none;
    // Only the first resource type decides, and it goes before the function type when an item has
    // both.
    if (!row->m_ResType.empty() && row->m_ResType.front() >= kFirstResourceType &&
        row->m_ResType.front() <= kLastResourceType)
        return IUT_resource;
    if (isSpeedUpFunType(row->m_FunType)) return IUT_speed_up;
    return IUT_none;
}

std::vector<DataStruct::PairData> BagProxy::getGoodsList() const {
    std::vector<DataStruct::PairData> held;
    for (const auto& entry : goods())
        if (entry.m_second > 0) held.push_back(entry);
    return held;
}

std::vector<DataStruct::PairData> BagProxy::getGoodsListByType(int goodsType, bool exclude) const {
    std::vector<DataStruct::PairData> held;
    for (const auto& entry : goods()) {
        if (entry.m_second <= 0) continue;
        const auto* row = rowOf(entry.m_first);
        // With exclude the comparison is turned round and goods of other types stay. An id without
        // a row is left out either way.
        if (row && (row->m_Type == goodsType) != exclude) held.push_back(entry);
    }
    return held;
}

std::vector<DataStruct::PairData> BagProxy::getGoodsListByType(int goodsType, int funType) const {
    std::vector<std::pair<int, DataStruct::PairData>> held;
    for (const auto& entry : goods()) {
        if (entry.m_second <= 0) continue;
        const auto* row = rowOf(entry.m_first);
        if (row && row->m_Type == goodsType && row->m_FunType == funType) held.emplace_back(row->m_FunValue, entry);
    }
    // Smallest value first: 60, 5 and 15 come out as 5, 15, 60. Entries of equal value come in no
    // fixed order.
    std::ranges::sort(held, {}, &std::pair<int, DataStruct::PairData>::first);
    std::vector<DataStruct::PairData> sorted;
    sorted.reserve(held.size());
    for (auto& [value, entry] : held) sorted.push_back(entry);
    return sorted;
}

// The numbers go out unsigned, so they must not be negative: a count of -1 would be sent as
// 4294967295.
void BagProxy::useItem(int itemId, int count, int dstVal, int dstType) {
    MsgProto::MsgC2SUseItem request;
    request.set_m_itemid(static_cast<std::uint32_t>(itemId));
    request.set_m_itemnum(static_cast<std::uint32_t>(count));
    request.set_m_dst_type(static_cast<MsgProto::MsgC2SUseItem::DstType>(dstType));
    request.set_m_dst_val(static_cast<std::uint32_t>(dstVal));
    sendRequest(std::move(request));
}

void BagProxy::useGoodsByFunType(int funType) {
    // A copy: the bag changes only with the server's update, but a listener of the request may read it.
    const auto list = goods();
    for (const auto& entry : list) {
        if (entry.m_second <= 0) continue;
        const auto* row = rowOf(entry.m_first);
        if (row && row->m_FunType == funType) useItem(entry.m_first, entry.m_second, 0, 0);
    }
}

void BagProxy::UseGoodsByTypeAndFunType(int goodsType, int funType, bool all) {
    const auto list = goods();
    for (const auto& entry : list) {
        if (entry.m_second <= 0) continue;
        const auto* row = rowOf(entry.m_first);
        if (!row || row->m_Type != goodsType || row->m_FunType != funType) continue;
        useItem(entry.m_first, entry.m_second, 0, 0);
        // Each match is spent as a whole stack in one request; without all, the first stack in bag
        // order is the only one.
        if (!all) return;
    }
}

bool BagProxy::hasAnyAccelerateItem(int accType) const {
    if (!getGoodsListByType(GoodsItem::GT_speed_up, GoodsItem::GFT_speed_up_any).empty()) return true;
    // A kind outside this range, such as the 6 of a dialog without a timer, can count on the
    // common items only.
    if (accType < DataStruct::IAT_build || accType > DataStruct::IAT_revival) return false;
    // Timer kinds 1 to 5 are the function types 3 to 7.
    const int funType = accType + (int{GoodsItem::GFT_speed_up_building} - int{DataStruct::IAT_build});
    return !getGoodsListByType(GoodsItem::GT_speed_up, funType).empty();
}
