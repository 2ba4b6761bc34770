// The wall's screen: the city defence with its repair and cooldown, putting out the fire for gold while the city
// burns, and the six defence buildings of the wall, one selected at a time, with what unlocking or upgrading it
// costs and needs.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "home/state/BuildInfo.h"
#include "home/state/HomeRecords.h"

class BuildItem;

namespace DataStruct {
struct TimerItem;
}

namespace engine {
class SkeletonAnimation;
}

class WallDefenceLayer : public BaseLayer {
public:
    enum ButtonTag : int {
        BT_fix = 0,
        BT_outfire = 1,
        BT_unlock = 2,
        BT_upgrade = 3,
        BT_forward = 4,
        BT_back = 5,
    };
    static constexpr int kDefenderCount = 6;

    static const std::string& getKey();

    WallDefenceLayer();
    ~WallDefenceLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void chooseDefender(int index);
    void updateWallDefInfo();
    void updSelectedDefInfo();
    void updSelectedDefResInfo();
    void updateDefenderUI(int index);
    void btnClickedHandler(engine::Widget* sender);
    void defenderClickedHandler(engine::Widget* sender);
    void showFixEffect();
    void fixEffectComplete();
    void updateTimingBar(const DataStruct::TimerItem& timer);
    void showPanelWithAni();
    void updateBuildInfoCallBack(DataStruct::CastleCallBackType kind, void* building);

    int getSelectedIndex() const { return m_selected; }
    const std::string& getConditionMessage() const { return m_conditionMessage; }

private:
    void setUI();
    // The selected building's record, looked up afresh: the screen keeps its type, not a pointer into the record.
    DataStruct::BuildInfo* selectedRecord() const;

    std::vector<DataStruct::BuildInfo::BuildType> m_defenceTypes;
    int m_selected = -1;
    const BuildItem* m_selectedRow = nullptr;
    engine::Widget* m_fixButton = nullptr;
    engine::Widget* m_cooldownText = nullptr;
    engine::Widget* m_fixLabel = nullptr;
    std::string m_conditionMessage;
    engine::Ref<engine::SkeletonAnimation> m_fixEffect;
    bool m_watchingCooldown = false;
};
