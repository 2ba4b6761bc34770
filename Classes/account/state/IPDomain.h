// One game server of the developer login's list: its address and port.
#pragma once

#include <string>

#include "base/BaseData.h"

namespace DataStruct {

struct IPDomain : BaseData {
    std::string m_address;
    int m_domainPort = 0;
};

}  // namespace DataStruct
