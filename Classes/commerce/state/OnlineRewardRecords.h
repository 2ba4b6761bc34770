// The online reward: the gift the player is waiting for, with its countdown and state, and the item the last
// claim won.
#pragma once

#include <cstdint>

#include "base/BaseData.h"
#include "core/data/TimeInfo.h"

namespace DataStruct {

struct OnlineGift : BaseData {
    // The protocol's EOnlineGiftStatus.
    enum Status : int { EOGS_None = 0, EOGS_Can_Get = 1, EOGS_Already_Get = 2 };

    std::uint32_t giftId = 0;
    TimeInfo time;
    int status = EOGS_None;
};

struct OnlineItem : BaseData {
    std::uint32_t itemId = 0;
    std::uint32_t count = 0;
    std::uint32_t multiple = 0;
};

}  // namespace DataStruct
