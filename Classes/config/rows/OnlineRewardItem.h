// One step of the online reward. Held; the server sends the reward's state.
#pragma once

#include "config/Item.h"

namespace TableProto {
class onlinereward;
}

class OnlineRewardItem : public Item {
public:
    explicit OnlineRewardItem(const TableProto::onlinereward& record);

    int m_time_span = 0;
};
