// Where the main HUD's gift entrances find their offers: the suggested gift pack, the first-payment, binding and
// like gifts, and the holiday gift. The shop's state plugs the functions in; each one left empty reads as "no
// offer", so the entrances stay hidden.
#pragma once

#include <functional>
#include <optional>

#include "base/Singleton.h"
#include "commerce/state/GiftRecords.h"

class HudGiftSource : public Singleton<HudGiftSource> {
public:
    // The gift types of giftInfo.
    enum GiftType : int { GT_first_pay = 0, GT_bind_account = 1, GT_social_like = 2 };

    std::function<std::optional<DataStruct::GiftPackInfo>()> getSuggestGiftPack;
    // The gift of a type at an index of its list.
    std::function<std::optional<DataStruct::GiftInfo>(int type, int index)> getGiftInfo;
    // The first holiday gift.
    std::function<std::optional<DataStruct::GiftInfo>()> getHolidayGiftInfo;

    std::optional<DataStruct::GiftPackInfo> suggestGiftPack() const {
        return getSuggestGiftPack ? getSuggestGiftPack() : std::nullopt;
    }
    std::optional<DataStruct::GiftInfo> giftInfo(int type, int index) const {
        return getGiftInfo ? getGiftInfo(type, index) : std::nullopt;
    }
    std::optional<DataStruct::GiftInfo> holidayGiftInfo() const {
        return getHolidayGiftInfo ? getHolidayGiftInfo() : std::nullopt;
    }

    // Unplugs everything (tests).
    void clear() { *this = HudGiftSource(); }
};
