// One weekly activity: its texts, its icon and its detail popup.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class weeklyactivity;
}

class WeeklyActivityItem : public Item {
public:
    explicit WeeklyActivityItem(const TableProto::weeklyactivity& record);

    std::string m_name;  // text key
    int m_type = 0;
    int m_Icons = 0;          // picture row of the list icon
    std::string m_DesSimple;  // text key
    std::string m_DesDetail;
    int m_pre_time = 0;
    int m_init_interval = 0;
    int m_cd_interval = 0;
    int m_close_interval = 0;
    std::vector<int> m_child_type;
    int m_PicInside = 0;
    std::string m_Uiid;  // screen key of the detail popup
};
