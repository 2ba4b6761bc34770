// The four image names of one picture id.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class picture;
}

class PictureItem : public Item {
public:
    explicit PictureItem(const TableProto::picture& record);

    std::string m_Class;
    std::string m_Subclass;
    std::string m_Icon;
    std::string m_Image;
};
