// One line of a player's attribute list: a group title, or an attribute's name with its value.
#pragma once

#include <string>

struct ListItemData {
    enum Kind : int { K_title = 0, K_value = 1 };

    virtual ~ListItemData() = default;

    // The text key of the line.
    std::string m_name;
    int m_type = K_title;
    // The attribute (CityAllNumDef.NumDef) whose figure the line shows.
    int m_attrId = 0;
    // 1 when the figure is a percentage.
    int m_isPercent = 0;
};
