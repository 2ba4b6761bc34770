// One running buff on a city (an item buff, or a special buff such as the new-player shield). Its countdown runs
// as a timer of kind TK_city_buff keyed by the function type.
#pragma once

#include "base/BaseData.h"
#include "core/data/TimeInfo.h"

namespace DataStruct {

struct ItemBuffInfo : BaseData {
    // The one function type that code names itself: the city shield.
    static constexpr int kShieldFunType = 14;

    int funType = 0;
    // Seconds left and total seconds, both the seconds that remained when the record arrived.
    TimeInfo time;
    // Set for the new-player shield; always false for item buffs.
    bool newPlayer = false;
};

}  // namespace DataStruct
