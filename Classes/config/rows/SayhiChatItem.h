// One quick text of the greeting screen, or the chat template a greeting sends.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class sayhi_ui;
}

class SayhiChatItem : public Item {
public:
    explicit SayhiChatItem(const TableProto::sayhi_ui& record);

    int m_type = 0;          // group: 1 to 3 quick texts, 4 and 5 chat templates
    std::string m_UI_txt;    // text key
    std::string m_chat_txt;  // text key of a format
};
