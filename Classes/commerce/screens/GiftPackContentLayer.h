// The content of one gift pack: its picture, name, running description, rate, gold, the goods it holds and the
// time left, with the price button. Shown inside the pack popup and on the shop's pack tab, whose host hears of
// each second's validity and of a scroll of the goods list through its event function.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "commerce/screens/GiftBoxList.h"
#include "commerce/state/GiftRecords.h"
#include "core/BaseLayer.h"

class RechargeShopItem;

namespace engine {
class ListView;
}

class GiftPackContentLayer : public BaseLayer {
public:
    enum GiftEventType : int {
        // Each second: the data is a pointer to a bool, whether the pack has time left.
        GET_valid_tick = 0,
        // The goods list was scrolled; no data.
        GET_list_scrolled = 1,
    };
    using EventFunction = std::function<void(const int& type, void* data)>;

    static const std::string& getKey();

    GiftPackContentLayer();
    ~GiftPackContentLayer() override;

    bool init() override;
    // Shows the pack of that gift id; false, with nothing changed, when the proxy's list has no such pack or the
    // pack has no row.
    bool loadGiftPack(const int& giftId, bool animate);
    void refreshGiftPack(bool animate);
    void updBySec(float dt);
    // For a host that shows a price button of its own.
    void hideFrameAndBtn();
    void setEventFunction(EventFunction function) { m_event = std::move(function); }
    void sendEventCallBack(const GiftEventType& type, void* data);
    // Any event of the goods list tells the host that it was scrolled.
    void scrollListViewEvent(engine::Widget* sender, int eventType);

    // The pack shown; empty before a load succeeded.
    const std::optional<DataStruct::GiftPackInfo>& getPack() const { return m_pack; }
    int secondsLeft() const;

private:
    void setUI();

    std::optional<DataStruct::GiftPackInfo> m_pack;
    EventFunction m_event;
    engine::ListView* m_list = nullptr;
    engine::Widget* m_info = nullptr;
    GiftBoxList::Marquee m_marquee;
};
