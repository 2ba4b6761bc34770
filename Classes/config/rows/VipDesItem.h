// The texts of one VIP privilege; its id is the privilege kind.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class vipdes;
}

class VipDesItem : public Item {
public:
    explicit VipDesItem(const TableProto::vipdes& record);

    std::string m_name;
    std::string m_des;
    int m_pic = 0;
};
