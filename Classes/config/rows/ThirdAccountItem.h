// One kind of outside account that a player of a channel can bind.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class thirdaccount;
}

class ThirdAccountItem : public Item {
public:
    explicit ThirdAccountItem(const TableProto::thirdaccount& record);

    int m_chanel = 0;
    int m_type = 0;
    std::string m_name;
    int m_icon = 0;
};
