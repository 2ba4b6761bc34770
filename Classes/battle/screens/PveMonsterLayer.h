// One monster of a dungeon before a fight: its picture, level and troops, the grade reached, the recommended and
// minimum power, the best score, the first-kill reward while it is unbeaten, the possible loot and its first
// holders. Attack and sweep open the army selection, which sends the challenge; the ranking button opens the
// monster's best scores.
#pragma once

#include <string>
#include <vector>

#include "battle/state/PveRecords.h"
#include "core/BaseLayer.h"

namespace engine {
class Button;
}

class PveMonsterLayer : public BaseLayer {
public:
    static constexpr int kGuideStepType = 5700;
    static constexpr int kGuideStepKey = 5701;
    // The layout's troop panels and reward slots.
    static constexpr int kTroopPanels = 8;
    static constexpr int kSlots = 5;
    static constexpr int kAttackTag = 0;
    static constexpr int kSweepTag = 1;

    static const std::string& getKey();

    PveMonsterLayer();
    ~PveMonsterLayer() override;

    bool init() override;
    void initPanel();
    void requestPveRank();
    void updatePveRankInfo(std::vector<DataStruct::PveRoleInfo> holders);
    void onClick(engine::Button& button);
    void onRankClick();

    int getMinPower() const { return m_minPower; }

private:
    void fillTroops(int armyId);
    void fillFirstKillReward(int dropFirstId);
    void fillLoot(const std::vector<int>& goods);

    int m_dungeonId = 0;
    int m_monsterId = 0;
    int m_x = 0;
    int m_y = 0;
    int m_minPower = 0;
};
