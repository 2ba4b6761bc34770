// The rankings of the weekly activities, by the kind it is opened with: 0 the final rankings of past activities,
// newest first; 1 every rank range of the stage ranking with its rewards; 2 the same for the total ranking.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class WeeklyrankingItem;

namespace DataStruct {
struct RankInfoPlayer;
}

class EventWeekRankingsLayer : public BaseLayer {
public:
    enum Kind : int { K_history = 0, K_stage_rewards = 1, K_total_rewards = 2 };

    static const std::string& getKey();

    EventWeekRankingsLayer();
    ~EventWeekRankingsLayer() override;

    bool init() override;
    void initPanel();
    void setCurRank();
    void setTotalRank();
    void setHistoryRank();
    void handleEvent(BaseMessage& message) override;
    void onPlayerHeadIconClick(engine::Widget* sender);

    int getKind() const { return m_kind; }

private:
    void setRankRewards(int type);
    void fillPlayer(engine::Widget& row, const DataStruct::RankInfoPlayer& player);

    // None without a parameter: the list stays empty.
    int m_kind = -1;
};
