// Picks and orders the reward rows of a boss group for the reward lists.
#pragma once

#include <vector>

#include "base/Singleton.h"

class BossRewardItem;

class BossRewardProxy : public Singleton<BossRewardProxy> {
public:
    ~BossRewardProxy() override = default;

    // The rows of that group and reward type (1 personal, 2 guild member, 3 guild), best rank band first.
    std::vector<const BossRewardItem*> getBossRewardListByBossGroupId(int bossGroup, int rewardType) const;

    static void sortList(std::vector<const BossRewardItem*>& list);
    static bool campare(const BossRewardItem* a, const BossRewardItem* b);
};
