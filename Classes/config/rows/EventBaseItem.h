// One event of the event list: its texts, its icon and the popup it opens.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class eventbase;
}

class EventBaseItem : public Item {
public:
    explicit EventBaseItem(const TableProto::eventbase& record);

    std::string m_Name;  // text key
    int m_Type = 0;
    std::string m_PreOpenTime;
    std::string m_OpenTime;
    std::string m_CloseTime;
    std::vector<int> m_Functions;
    int m_Icons = 0;  // picture row of the list icon
    int m_PicInside = 0;
    std::string m_Uiid;       // screen key of the popup opened from the list
    std::string m_DesSimple;  // text key
    std::string m_DesDetail;  // text key
};
