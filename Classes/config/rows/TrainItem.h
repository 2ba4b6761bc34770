// The highest soldier training level that one level of a training building trains.
#pragma once

#include "config/Item.h"

namespace TableProto {
class train;
}

class TrainItem : public Item {
public:
    explicit TrainItem(const TableProto::train& record);

    int m_unlock_soldier_lv = 0;
    int m_build_type = 0;
};
