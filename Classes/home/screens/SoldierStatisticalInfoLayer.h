// The player's soldiers by kind and level: one list row per soldier subclass with its picture, name and the count
// of each level, and the totals of wounded, fallen, all and idle soldiers. It follows the soldier changes.
#pragma once

#include <map>
#include <string>

#include "config/rows/SoldierItem.h"
#include "core/BaseLayer.h"
#include "home/state/HomeRecords.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class SoldierStatisticalInfoLayer : public BaseLayer {
public:
    // Level panels "panel_level1" .. "panel_level6" in a row.
    static constexpr int kLevelPanels = 6;
    using LevelCounts = std::map<int, int>;

    static const std::string& getKey();

    SoldierStatisticalInfoLayer();
    ~SoldierStatisticalInfoLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void updateBuildInfoCallBack(DataStruct::CastleCallBackType type, void* building);
    void updateSoldierData();
    void setListItem(engine::Widget* row, SoldierItem::SoldierSubclass subclass, const LevelCounts& counts);
    void updSoldierStatsInfo();

    const std::map<int, LevelCounts>& getStatistics() const { return m_statistics; }
    engine::ListView* getList() const { return m_list; }

private:
    void setUI();

    std::map<int, LevelCounts> m_statistics;
    engine::ListView* m_list = nullptr;
    engine::Widget* m_info = nullptr;
};
