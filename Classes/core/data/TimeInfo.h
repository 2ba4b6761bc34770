// A span of time as the server sends it, in whole seconds. Most records keep only the seconds left and the total;
// the countdown itself runs in the TimerManager.
#pragma once

#include <cstdint>

#include "base/BaseData.h"

namespace DataStruct {

struct TimeInfo : BaseData {
    std::uint32_t leftsecond = 0;
    std::uint32_t dsttime = 0;
    std::uint32_t srctime = 0;
    std::uint32_t sumsecond = 0;
};

}  // namespace DataStruct
