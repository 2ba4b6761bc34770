/*
 * Works out resource amounts from the player record and the goods table, and keeps the last mine
 * detail the server sent. The resource queries hold no state of their own: each walks the bag
 * again and looks up every goods row, judging a row by its first resource kind only. A mine answer
 * fills the stored detail, starts the march's countdown and then notifies the screens.
 */
#include "world/state/ResProxy.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <unordered_set>

#include "config/ItemManager.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ShopItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "player/state/RoleProxy.h"

namespace {

const GoodsItem* goodsRow(int id) {
    return ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, id);
}

// The goods row when it gives that resource (its first resource kind); null otherwise.
const GoodsItem* goodsOfKind(int id, int kind) {
    // Both lists must have an entry, since callers read the front of m_ResNum without a further
    // check.
    const auto* row = goodsRow(id);
    if (!row || row->m_ResType.empty() || row->m_ResNum.empty()) return nullptr;
    return row->m_ResType.front() == kind ? row : nullptr;
}

}  // namespace

// Reads the stock already in the castle; goods still unopened in the bag are counted by the two
// methods below. An unknown kind gives 0.
std::uint64_t ResProxy::getRoleResCount(int kind) const {
    const auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    switch (kind) {
        case RK_food: return castle.m_food;
        case RK_iron: return castle.m_iron;
        case RK_crystal: return castle.m_crystal;
        default: return 0;
    }
}

// Counts pieces, not what they hold: 3 goods worth 1000 each add 3 here and 3000 in
// getResOpenCount. A row without an amount still counts here but is passed over there.
std::uint64_t ResProxy::getResCount(int kind) const {
    std::int64_t sum = 0;
    for (const auto& goods : RoleProxy::getInstance()->m_roleInfo.m_bag.m_goods) {
        // Skipping counts of zero or less keeps the sum from going negative, which the unsigned
        // result could not show.
        if (goods.m_second <= 0) continue;
        const auto* row = goodsRow(goods.m_first);
        if (!row || row->m_ResType.empty() || row->m_ResType.front() != kind) continue;
        sum += goods.m_second;
    }
    return static_cast<std::uint64_t>(sum);
}

std::uint64_t ResProxy::getResOpenCount(int kind) const {
    // In 64 bits: a large stock of goods would overflow a 32-bit product.
    std::int64_t sum = 0;
    for (const auto& goods : RoleProxy::getInstance()->m_roleInfo.m_bag.m_goods) {
        if (goods.m_second <= 0) continue;
        const auto* row = goodsOfKind(goods.m_first, kind);
        if (!row) continue;
        sum += static_cast<std::int64_t>(goods.m_second) * static_cast<std::int64_t>(row->m_ResNum.front());
    }
    return static_cast<std::uint64_t>(sum);
}

// Orders by id plus first amount: id 20 with amount 500 (520) comes before id 10 with amount 1000
// (1010). The 64-bit sum cannot overflow for two 32-bit values.
bool ResProxy::campare(const GoodsItem* a, const GoodsItem* b) {
    const auto key = [](const GoodsItem* row) {
        return static_cast<std::int64_t>(row->m_id) + (row->m_ResNum.empty() ? 0 : row->m_ResNum.front());
    };
    return key(a) < key(b);
}

// Gathers from the bag first and then from the shop. The set of ids lets a row that is both owned
// and sold enter once.
std::vector<const GoodsItem*> ResProxy::getResList(int kind) const {
    std::vector<const GoodsItem*> rows;
    std::unordered_set<int> taken;
    const auto take = [&](const GoodsItem* row) {
        if (row && taken.insert(row->m_id).second) rows.push_back(row);
    };
    for (const auto& goods : RoleProxy::getInstance()->m_roleInfo.m_bag.m_goods) {
        if (goods.m_second > 0) take(goodsOfKind(goods.m_first, kind));
    }
    for (const auto& [id, row] : ItemManager::getInstance()->getTableWithId(Item::IT_shop)) {
        // The shop row's own id serves as the goods id, so a shop row without matching goods
        // yields null, which take ignores.
        if (static_cast<const ShopItem*>(row)->m_type == kResourceShopType) take(goodsOfKind(row->m_id, kind));
    }
    // Rows with equal keys come out in no fixed order.
    std::sort(rows.begin(), rows.end(), campare);
    return rows;
}

void ResProxy::requestMineInfo(int x, int y) {
    MsgProto::MsgC2SReqMineDetailInfo request;
    request.mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(x));
    request.mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(y));
    sendRequest(std::move(request));
}

void ResProxy::handleMsgS2CAckMineDetailInfo(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckMineDetailInfo>(body, length);
    if (!answer) return;  // logged; the last detail stays
    initiallizeMineDetailInfo(m_mineDetail, answer->m_mine());
}

// Overwrites every field it reads, so one record can be reused for successive answers. Besides
// filling the record it starts a timer and broadcasts, so calling it is more than a plain copy.
void ResProxy::initiallizeMineDetailInfo(DataStruct::MineDetailInfo& record, const MsgProto::MineDetailInfo& info) {
    record.m_roleId = info.m_role_id();
    record.m_avatar = info.m_role_avatar();
    record.m_roleName = info.m_role_name();
    record.m_armyId = info.m_armyid();
    record.m_canCollectMax = info.m_can_collect_max();
    record.m_nodeLeft = info.m_node_left();
    record.m_collectSpeed = info.m_collect_speed();
    // Without this the soldiers of the previous answer would stay in front of the new ones.
    record.m_soldiers.clear();
    for (const auto& soldier : info.m_soldier()) {
        DataStruct::SoldierInfo one;
        one.m_soldierId = soldier.m_usoldierid();
        one.m_count = soldier.m_usoldiernum();
        record.m_soldiers.push_back(one);
    }

    const auto& time = info.m_time();
    DataStruct::TimerItem item;
    item.m_total = time.m_sumsecond();
    item.m_time = time.m_leftsecond();
    item.m_curSecond = static_cast<int>(time.m_leftsecond());
    // Starts one above the current second: with 30 seconds left, m_curSecond is 30 and
    // m_lastSecond 31.
    item.m_lastSecond = static_cast<int>(time.m_leftsecond()) + 1;
    // The key comes from the army id, so the record must be filled before this line.
    TimerManager::getInstance()->addTimer(TimerKeys::mine(record.m_armyId), item);

    Utils::broadcastLayerMessage(LayerMessage::MT_mine_detail);
}
