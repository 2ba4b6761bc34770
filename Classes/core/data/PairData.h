// Two ints that travel together: a goods id and its count in the bag, a soldier kind and a number of soldiers.
#pragma once

#include "base/BaseData.h"

namespace DataStruct {

struct PairData : BaseData {
    PairData() = default;
    PairData(int first, int second) : m_first(first), m_second(second) {}

    int m_first = 0;
    int m_second = 0;
};

}  // namespace DataStruct
