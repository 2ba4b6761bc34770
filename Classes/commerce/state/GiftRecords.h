// The client's gift records: a gift pack offered in the shop, and a gift given by the server (first top-up,
// account binding, page like, or a holiday gift) with its claim state.
#pragma once

#include "base/BaseData.h"
#include "core/data/TimeInfo.h"

namespace DataStruct {

struct GiftPackInfo : BaseData {
    // The pack's rechargeshop row.
    int giftId = 0;
    // The destination time is the end of the offer, in server seconds.
    TimeInfo time;
};

struct GiftInfo : BaseData {
    // The protocol's claim states.
    enum GetState : int {
        GS_locked = 0,
        GS_waiting = 1,
        GS_taken = 2,
        GS_timed_out = 3,
        // Done; such records are never kept.
        GS_finished = 4,
    };

    // A holiday gift's packageholiday row; 0 for other gifts.
    int activeId = 0;
    int giftId = 0;
    // The offer renews itself when its time runs out.
    bool alwayalive = true;
    // The destination time is the gift's end, in server seconds.
    TimeInfo time;
    int estate = GS_locked;
};

}  // namespace DataStruct
