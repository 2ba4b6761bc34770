// The best scores against one monster of a dungeon: rank, name, picture and score of each ranked commander, and
// the player's own name and score in the title panel when the list ends with the player's entry.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class PveRankingPopupLayer : public BaseLayer {
public:
    // The first rows use the highlighted row, the others the plain one.
    static constexpr int kTopRows = 3;

    static const std::string& getKey();

    PveRankingPopupLayer();
    ~PveRankingPopupLayer() override;

    bool init() override;
    void initPanel();
    void handleEvent(BaseMessage& message) override;

private:
    void refill();

    int m_dungeonId = 0;
    int m_monsterId = 0;
};
