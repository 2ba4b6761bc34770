// One holiday pack and the offer behind it.
#pragma once

#include "config/Item.h"

namespace TableProto {
class packageholiday;
}

class PackageHolidayItem : public Item {
public:
    explicit PackageHolidayItem(const TableProto::packageholiday& record);

    int m_type = 0;
    int m_packageid = 0;  // rechargeshop row of the pack's offer
};
