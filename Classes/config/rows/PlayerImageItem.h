// One avatar: the picture row that shows it.
#pragma once

#include "config/Item.h"

namespace TableProto {
class playerimage;
}

class PlayerImageItem : public Item {
public:
    explicit PlayerImageItem(const TableProto::playerimage& record);

    int m_picture = 0;
};
