// One loading-screen tip; its text is shown as stored, not looked up.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class tips;
}

class TipsItem : public Item {
public:
    explicit TipsItem(const TableProto::tips& record);

    std::string m_name;
};
