// What the march speed-up and the march recall screens share: the layout, the march's time bar, and a list of goods
// for the march, each used from the bag or bought for gold. A subclass says which goods it offers, what using one
// does and how a shop answer or a new state of the march is met. The screen closes itself, and only itself, when the
// march's timer ends.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"

namespace DataStruct {
struct CampaignArmy;
struct TimerItem;
}  // namespace DataStruct

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class LayerMessage;

class MarchGoodsLayer : public BaseLayer {
public:
    // The march's state before the first look, and when the march is not held.
    static constexpr int kStateUnseen = 6;
    static constexpr int kStateAbsent = 0;

    ~MarchGoodsLayer() override;

    bool init() override;
    void setUI();
    // Reads the march's state; true when it changed.
    bool updCampaignArmyState();
    // Chooses the goods offered, then fills the rows.
    virtual void refreshListItemId() = 0;
    void refreshListItem();
    void setListViewItem(engine::Widget& cell, int goodsId);
    void updateTimingBar(const DataStruct::TimerItem& timer);
    virtual void useItemClicked(engine::Widget* sender) = 0;
    virtual void buyItemByGoldClicked(engine::Widget* sender) = 0;
    void handleEvent(BaseMessage& message) override;

    int getArmyState() const { return m_armyState; }
    const std::vector<int>& getItemIds() const { return m_itemIds; }

protected:
    // The layout is the screen key without its last mark; the channel is the screen's own.
    MarchGoodsLayer(const std::string& key, std::string channel);

    // The layer messages other than a change of the bag, which the base meets itself.
    virtual void onLayerMessage(const LayerMessage& message) = 0;
    // The own march's record as it is read, before its state is compared.
    virtual void noteArmy(const DataStruct::CampaignArmy& /*army*/) {}

    // The army id of a message about one march, when it is this screen's.
    bool isAboutThisArmy(const LayerMessage& message) const;
    bool isOffered(int goodsId) const;
    bool isMarchHeld() const;
    void watchTimer();
    void closeSelf();

    int m_armyId = 0;
    std::string m_timerKey;
    int m_armyState = kStateUnseen;
    std::vector<int> m_itemIds;
    bool m_closing = false;

private:
    std::string m_channel;
    engine::ListView* m_list = nullptr;
    engine::Ref<engine::Widget> m_itemModel;
    engine::Subscription m_timerWatch;
};
