// The popup in which the player upgrades a building by one level or first builds it: what the next level needs,
// what it changes, its buffed build time and the gold price of doing it at once. While it is open the home-base
// view is zoomed onto the building; closing it restores the view, or brings a prerequisite building on screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "core/message/ShowBuild.h"
#include "home/screens/UpgradeListCell.h"
#include "home/state/BuildInfo.h"
#include "home/state/HomeRecords.h"

class BuildItem;

namespace engine {
class ListView;
}

class BuildUpgradeLayer : public BaseLayer {
public:
    // Tags of the two action buttons.
    enum ButtonTag : int { BT_upgrade = 0, BT_upgrade_gold = 1, BT_unlock = 2, BT_unlock_gold = 3 };

    static const std::string& getKey();

    BuildUpgradeLayer();
    ~BuildUpgradeLayer() override;

    bool init() override;
    void updateConditionList();
    void updateBuildInfo();
    void estimateTotalGoldCost();
    // True when every cell of a kind in the mask is met, and when no cell matches.
    bool checkUpgradeConditionalBy(const UpgradeListCell::UpgradeCondBit& mask) const;
    void upgradeClickHandler(engine::Widget* sender);
    void upgrade();
    void upgradeImmediate();
    void updateBuildInfoCallBack(DataStruct::CastleCallBackType type, void* building);
    void jumpBuild(const DataStruct::BuildInfo::BuildType& type);

    std::uint64_t getBuildTime() const { return m_buildTime; }
    std::uint64_t getTotalGold() const { return m_totalGold; }
    const std::vector<engine::Ref<UpgradeListCell>>& getCells() const { return m_cells; }

private:
    // The shield confirmation that the main base asks for when it leaves level 4.
    bool needsShieldConfirmation() const;
    void confirmGold(int tag);
    void unlockImmediate();

    ShowBuild m_showBuild;
    bool m_upgrade = true;
    std::uint64_t m_buildTime = 0;
    std::uint64_t m_totalGold = 0;
    const BuildItem* m_current = nullptr;
    const BuildItem* m_target = nullptr;
    engine::ListView* m_list = nullptr;
    std::vector<engine::Ref<UpgradeListCell>> m_cells;
};
