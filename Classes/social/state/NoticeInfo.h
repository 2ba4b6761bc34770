// One line of the scrolling notice strip: its queue order, its priority class and its finished text.
#pragma once

#include <string>

#include "base/BaseData.h"

namespace DataStruct {

struct NoticeInfo : BaseData {
    // Set by the strip; 0 from the notice state.
    int sortKey = 0;
    int kind = 0;
    std::string text;
};

}  // namespace DataStruct
