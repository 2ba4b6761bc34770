// One language a guild can choose, with its name key and icon picture.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class nationality;
}

class NationalityItem : public Item {
public:
    explicit NationalityItem(const TableProto::nationality& record);

    std::string m_language;
    int m_picid = 0;
};
