// The four image names of one picture id.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class picture;
}

class ResPathItem : public Item {
public:
    explicit ResPathItem(const TableProto::picture& record);

    std::string m_Class;
    std::string m_Subclass;
    std::string m_Icon;
    std::string m_Image;
};
