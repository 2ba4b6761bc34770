// The march speed-up screen: two march speed-up goods, each used from the bag or bought for gold and used at once,
// under the march's time bar. It closes itself when the march's timer ends, when the march changes state and when
// the march is gone.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"

namespace DataStruct {
struct TimerItem;
}

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class AccelerateMarchLayer : public BaseLayer {
public:
    // The march's state before the first look, and when the march is not held.
    static constexpr int kStateUnseen = 6;
    static constexpr int kStateAbsent = 0;

    static const std::string& getKey();

    AccelerateMarchLayer();
    ~AccelerateMarchLayer() override;

    bool init() override;
    void setUI();
    // Reads the march's state; true when it changed.
    bool updCampaignArmyState();
    void refreshListItemId();
    void refreshListItem();
    void setListViewItem(engine::Widget& cell, int goodsId);
    void updateTimingBar(const DataStruct::TimerItem& timer);
    void useItemClicked(engine::Widget* sender);
    void buyItemByGoldClicked(engine::Widget* sender);
    void handleEvent(BaseMessage& message) override;

    int getArmyState() const { return m_armyState; }

private:
    void watchTimer();
    bool isMarchHeld() const;
    void closeSelf();

    int m_armyId = 0;
    std::string m_timerKey;
    int m_armyState = kStateUnseen;
    std::vector<int> m_itemIds;
    bool m_hadNewGoods = false;
    bool m_closing = false;
    engine::ListView* m_list = nullptr;
    engine::Ref<engine::Widget> m_itemModel;
    engine::Subscription m_timerWatch;
};
