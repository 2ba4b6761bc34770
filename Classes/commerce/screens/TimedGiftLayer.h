// The base of the two popups of a typed gift (first top-up, account binding, page like): the gift box's picture,
// a running description and its goods, the time left while the gift is locked, and one button whose caption and
// action follow the gift's state. The subclass names its gift, its locked caption and what the locked button does.
#pragma once

#include <optional>
#include <string>

#include "commerce/screens/GiftBoxList.h"
#include "commerce/state/GiftProxy.h"
#include "commerce/state/GiftRecords.h"
#include "core/BaseLayer.h"

class GoodsItem;

namespace engine {
class Button;
class ListView;
}  // namespace engine

class TimedGiftLayer : public BaseLayer {
public:
    // The button's tag: what a tap does.
    enum ButtonTag : int {
        // The gift is still locked: the subclass's way to meet its condition (top up, bind, like).
        BT_unlock = 0,
        // Ready: the claim.
        BT_claim = 1,
        // Taken or absent: nothing.
        BT_none = 2,
    };

    ~TimedGiftLayer() override;

    void setUI();
    // The time left and the button, from the gift's state; also every whole second.
    void updBySec(float dt);
    void btnClickedHandler(engine::Widget* sender);
    void handleEvent(BaseMessage& message) override;

    GiftProxy::GiftType getGiftType() const { return m_type; }
    // The popup's copy of the first gift of its type; empty when the proxy has none.
    const std::optional<DataStruct::GiftInfo>& getGift() const { return m_gift; }
    // Seconds until the locked gift ends; 0 when it is not locked or already over.
    int secondsLeft() const;

protected:
    explicit TimedGiftLayer(std::string key);

    // The common opening: the gift of `type`, the box of the initial value `goodsKey`; false, with nothing filled
    // and nothing listened to, when the box has no goods row.
    bool initGift(GiftProxy::GiftType type, const std::string& goodsKey, const std::string& channel);

    // The caption of the button while the gift is locked.
    virtual std::string lockedCaption() const = 0;
    // The locked button's tap.
    virtual void unlock() = 0;
    // The name and description of the gift; the base keeps the layout's.
    virtual void setTexts() {}

    const GoodsItem* m_box = nullptr;

private:
    void reloadGift();

    GiftProxy::GiftType m_type = GiftProxy::GT_first_pay;
    std::optional<DataStruct::GiftInfo> m_gift;
    engine::Button* m_button = nullptr;
    GiftBoxList::Marquee m_marquee;
};
