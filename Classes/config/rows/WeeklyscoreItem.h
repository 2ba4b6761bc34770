// One way of scoring points in the stages of one function type.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class weeklyscore;
}

class WeeklyscoreItem : public Item {
public:
    explicit WeeklyscoreItem(const TableProto::weeklyscore& record);

    int m_type = 0;  // function type of the stages
    int m_param = 0;
    int m_value = 0;    // points in ten-thousandths
    std::string m_des;  // text key
};
