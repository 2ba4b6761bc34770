// One kind of decoration of the world map. Loaded and held like every table; nothing draws from it yet.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class mapitem;
}

class MapComponentItem : public Item {
public:
    explicit MapComponentItem(const TableProto::mapitem& record);

    std::string m_Name;
    int m_mincount = 0;
    int m_maxcount = 0;
    int m_minalpha = 0;
    int m_maxalpha = 0;
    int m_minscale = 0;
    int m_maxscale = 0;
    int m_speed = 0;
    int m_animationtype = 0;
    std::string m_resource;  // image file
};
