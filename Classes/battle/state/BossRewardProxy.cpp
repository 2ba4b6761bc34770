/*
 * Scans the whole reward table for the rows of one boss group and reward type, then orders them by
 * the first rank of their band.
 */
#include "battle/state/BossRewardProxy.h"

#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/BossRewardItem.h"

std::vector<const BossRewardItem*> BossRewardProxy::getBossRewardListByBossGroupId(int bossGroup,
                                                                                   int rewardType) const {
    std::vector<const BossRewardItem*> list;
    for (const auto& [id, item] : ItemManager::getInstance()->getTableWithId(Item::IT_bossreward)) {
        const auto* row = static_cast<const BossRewardItem*>(item);
        // The list holds the table's own row pointers, not copies.
        if (row->m_boss_group == bossGroup && row->m_reward_type == rewardType) list.push_back(row);
    }
    sortList(list);
    return list;
}

void BossRewardProxy::sortList(std::vector<const BossRewardItem*>& list) {
    std::sort(list.begin(), list.end(), campare);
}

bool BossRewardProxy::campare(const BossRewardItem* a, const BossRewardItem* b) {
    // Strictly less, as std::sort requires; rows with equal m_rank_min may come in either order.
    return a->m_rank_min < b->m_rank_min;
}
