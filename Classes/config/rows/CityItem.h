// How a city of one level looks on the world map.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class city;
}

class CityItem : public Item {
public:
    explicit CityItem(const TableProto::city& record);

    int m_GID = 0;
    std::string m_Name;
};
