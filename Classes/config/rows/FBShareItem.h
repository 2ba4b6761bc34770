// The texts of a Facebook post offered from a mail of one mail type.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class fbshare;
}

class FBShareItem : public Item {
public:
    explicit FBShareItem(const TableProto::fbshare& record);

    std::string m_title;        // text key
    std::string m_content;      // text key of a format taking the player's name
    std::string m_pic_address;  // picture link, passed on unchanged
    int m_type = 0;
    int m_eventid = 0;
    int m_mailid = 0;  // mail type the row serves
};
