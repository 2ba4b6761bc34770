// One attribute; its id is the attribute number. m_Unity is shown as stored.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class property;
}

class PropertyItem : public Item {
public:
    explicit PropertyItem(const TableProto::property& record);

    std::string m_Name;
    std::string m_Des;
    std::string m_Unity;
    int m_icon = 0;
};
