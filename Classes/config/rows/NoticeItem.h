// One kind of scrolling system notice.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class notice;
}

class NoticeItem : public Item {
public:
    explicit NoticeItem(const TableProto::notice& record);

    int m_type = 0;
    std::string m_message;
    int m_rewardid = 0;
    int m_rewardcount = 0;
};
