// One kind of resource field of the world map at one level.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class resources;
}

class ResourceItem : public Item {
public:
    explicit ResourceItem(const TableProto::resources& record);

    std::string m_Name;
    int m_GID = 0;
    int m_ResType = 0;
    int m_Level = 0;
    int m_DefHP = 0;
};
