// The first-kill reward of a monster in five slots. Readers also reach the slots by getter name
// ("getItem2type", "getItem2", "getItem2count"), which they build from the slot number.
#pragma once

#include <string>
#include <unordered_map>

#include "config/Item.h"

namespace TableProto {
class dropfirst;
}

class DropFirstItem : public Item {
public:
    explicit DropFirstItem(const TableProto::dropfirst& record);

    int m_Item1type = 0;  // 0 goods row, 1 equipment row
    int m_Item1 = 0;
    int m_Item1count = 0;
    int m_Item2type = 0;
    int m_Item2 = 0;
    int m_Item2count = 0;
    int m_Item3type = 0;
    int m_Item3 = 0;
    int m_Item3count = 0;
    int m_Item4type = 0;
    int m_Item4 = 0;
    int m_Item4count = 0;
    int m_Item5type = 0;
    int m_Item5 = 0;
    int m_Item5count = 0;

    // Files every slot value under its getter name; an existing name keeps its value. The constructor calls it.
    void buildMap();
    // The value filed under `name`, or 0 for a name that is not one of the fifteen getters.
    int getFucReturnByName(std::string name) const;

    std::unordered_map<std::string, int> m_valueByName;
};
