// The damage ranking of one world boss, a tab for each of the boss's rank types: commanders (type 7) or guilds
// (type 8) by damage. The own entry, which the list carries last, is not listed as a row.
#pragma once

#include <string>
#include <vector>

#include "battle/screens/BossListPopup.h"

class WorldBossRankLayer : public BossListPopup {
public:
    static constexpr int kTableWidth = 640;
    static constexpr int kRowHeight = 65;

    static const std::string& getKey();
    // The number of rows a list shows: all of it, but for the own entry that ends it.
    static int shownRows(int listSize, bool holdsOwnEntry);

    WorldBossRankLayer();
    ~WorldBossRankLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void updateTableCount();

    int getRankType() const { return m_rankType; }
    const std::vector<int>& getRankTypes() const { return m_rankTypes; }

protected:
    void onTabClick(int tab) override;
    void updateTableItem(engine::Widget& row, int index) override;

private:
    int m_bossId = 0;
    int m_rankType = 0;
    std::vector<int> m_rankTypes;
};
