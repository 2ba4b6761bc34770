/*
 * Joins two config tables to find a card's product: the shop row confirms the type, then the
 * recharge rows are scanned for one matching both channel and shop row. The channel comes from a
 * replaceable reader that is asked anew on each lookup.
 */
#include "core/util/MonthlyCard.h"

#include "config/ItemManager.h"
#include "config/rows/RechargeItem.h"
#include "config/rows/RechargeShopItem.h"

namespace Utils {
namespace {

ChannelIdReader& channelIdReader() {
    static ChannelIdReader reader;
    return reader;
}

}  // namespace

unsigned getChannelId() {
    const auto& reader = channelIdReader();
    return reader ? reader() : 0;
}

const RechargeItem* getMonthlyCardItemById(int shopId) {
    const auto store = ItemManager::getInstance();
    const auto* shop = store->getItem<RechargeShopItem>(Item::IT_rechargeshop, shopId);
    if (!shop || shop->m_type != kRechargeShopMonthlyCard) return nullptr;
    const unsigned channel = getChannelId();
    // In ascending id, so that the same tables always give the same row.
    for (const Item* item : store->getSortedTableWithId(Item::IT_recharge)) {
        const auto* row = static_cast<const RechargeItem*>(item);
        // The column is cast so that both sides compare as unsigned; the first match wins, which
        // is the lowest id.
        if (static_cast<unsigned>(row->m_channel_id) == channel && row->m_rechargeshop_id == shopId) return row;
    }
    return nullptr;
}

void setChannelIdReader(ChannelIdReader reader) {
    channelIdReader() = std::move(reader);
}

}  // namespace Utils
