// The screen of one dungeon: its monsters in the dungeon's order, each with picture, level, recommended power,
// name, the grade reached and an attack button that opens once the monster before it is beaten; and who cleared
// the dungeon first and first with grade S. Opened from the dungeon's tile on the world map.
#pragma once

#include <string>
#include <vector>

#include "battle/state/PveRecords.h"
#include "core/BaseLayer.h"

namespace engine {
class Button;
class ListView;
}  // namespace engine

class PveInstanceLayer : public BaseLayer {
public:
    // The guide's step at the first monster's attack button.
    static constexpr int kGuideStepType = 5600;
    static constexpr int kGuideStepKey = 5601;

    static const std::string& getKey();

    PveInstanceLayer();
    ~PveInstanceLayer() override;

    bool init() override;
    void initPanel();
    void requestMonsterList();
    void requestPveRank();
    void updateMonsterListInfo();
    void updatePveRankInfo(std::vector<DataStruct::PveRoleInfo> holders);
    void onClick(engine::Button& button);

    int getDungeonId() const { return m_dungeonId; }

private:
    void fillRow(engine::Widget& row, int monsterId, bool& unlocked);
    void rest(engine::ListView& list, int rows, int unlocked);

    int m_unused = 0;
    int m_dungeonId = 0;
    int m_x = 0;
    int m_y = 0;
};
