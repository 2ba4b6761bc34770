// The holiday pack's popup: the pack's banner, description, rate and gold, its goods, and the time left of the
// holiday gift, which enables the price button while it runs. Its parameter is the pack's rechargeshop row.
#pragma once

#include <optional>
#include <string>

#include "commerce/state/GiftRecords.h"
#include "core/BaseLayer.h"

class RechargeShopItem;

class PackHolidayLayer : public BaseLayer {
public:
    static const std::string& getKey();

    PackHolidayLayer();
    ~PackHolidayLayer() override;

    bool init() override;
    void updBySec(float dt);
    void handleEvent(BaseMessage& message) override;

    // The popup's copy of the holiday gift; dropped once the active gifts change or one runs out.
    const std::optional<DataStruct::GiftInfo>& getGift() const { return m_gift; }
    int secondsLeft() const;

private:
    void setUI();
    void fillList();

    const RechargeShopItem* m_row = nullptr;
    std::optional<DataStruct::GiftInfo> m_gift;
};
