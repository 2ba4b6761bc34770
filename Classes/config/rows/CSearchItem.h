// One target kind of the world-map search popup.
#pragma once

#include "config/Item.h"

namespace TableProto {
class search;
}

class CSearchItem : public Item {
public:
    explicit CSearchItem(const TableProto::search& record);

    int m_Type = 0;       // search type sent to the server
    int m_Iscan = 0;      // 0: shown grey and cannot be chosen
    int m_Max_level = 0;  // top of the popup's level slider
    int m_PicID = 0;      // picture row of the icon
};
