// One kind of timed city buff.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class citybuff;
}

class CityBuffItem : public Item {
public:
    explicit CityBuffItem(const TableProto::citybuff& record);

    std::string m_name;
    std::string m_des;
    std::string m_tips;
    int m_funtype = 0;
};
