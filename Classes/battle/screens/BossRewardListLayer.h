// The rewards of one world boss group by rank band, on three tabs: personal, guild and guild member. Read from the
// tables; the server is not asked.
#pragma once

#include <string>
#include <vector>

#include "battle/screens/BossListPopup.h"

class BossRewardItem;

class BossRewardListLayer : public BossListPopup {
public:
    static constexpr int kRowWidth = 598;
    static constexpr int kRowHeight = 160;

    static const std::string& getKey();
    // The reward type (m_reward_type) of a tab: 0 personal (1), 1 guild (3), 2 guild member (2).
    static int rewardTypeOfTab(int tab);

    BossRewardListLayer();
    ~BossRewardListLayer() override;

    bool init() override;
    void updateTableView(int tab);

    const std::vector<const BossRewardItem*>& getRows() const { return m_rows; }

protected:
    void onTabClick(int tab) override;
    void updateTableItem(engine::Widget& row, int index) override;

private:
    void addGoods(engine::Widget& drops, const engine::Widget& itemTemplate, int goodsId, int count, int slot);

    int m_bossGroup = 0;
    std::vector<const BossRewardItem*> m_rows;
};
