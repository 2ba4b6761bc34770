// The VIP screen: the player's VIP level and points with a bar towards the next level, a strip of every level
// whose centre cell is the one shown, and that level's privileges in two columns. A level is chosen by dragging
// or tapping the strip or by swiping the privileges sideways. It follows the VIP updates.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "player/screens/ItemScaleScrollCtl.h"

class VipItem;

namespace engine {
class ListView;
}

class VipLayer : public BaseLayer {
public:
    static constexpr float kBarWidth = 267;
    // A touch that travelled this far is a drag or a swipe, not a tap.
    static constexpr float kDragDistance = 8;
    static constexpr int kPrivilegeKinds = 14;

    static const std::string& getKey();

    VipLayer();
    ~VipLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void selectVipLv(int level, bool animate);
    void updVipExpInfo();
    int getShownLevel() const { return m_shownLevel; }
    int getLevelCount() const { return m_levelCount; }
    ItemScaleScrollCtl* getLevelStrip() const { return m_levelStrip; }
    engine::ListView* getPrivilegeList() const { return m_privilegeList; }

private:
    void setUI();
    void playBadgeGlow();
    void showPanelWithAni();
    void showVipInfoWithAni(float delay);
    void fitPrivilegeLines();
    void onScrollEvent(ItemScaleScrollCtl* strip, ItemScaleScrollCtl::EventType type);
    void onVipLvClick(engine::Widget* cell);
    void gestureForListView(engine::Widget* sender, engine::TouchEventType type);

    int m_levelCount = 0;
    const VipItem* m_curVipRow = nullptr;
    int m_shownLevel = -1;
    engine::Ref<ItemScaleScrollCtl> m_levelStrip;
    engine::Ref<engine::Widget> m_cellTemplate;
    engine::Widget* m_leftBar = nullptr;
    engine::Widget* m_rightBar = nullptr;
    engine::Ref<engine::Widget> m_listItemTemplate;
    engine::ListView* m_privilegeList = nullptr;
    bool m_swipeDecided = false;
    bool m_swipeHorizontal = false;
};
