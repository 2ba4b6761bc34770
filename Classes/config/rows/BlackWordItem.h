// One word or phrase that the chat filter blocks.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class blwords;
}

class BlackWordItem : public Item {
public:
    explicit BlackWordItem(const TableProto::blwords& record);

    std::string m_des;
};
