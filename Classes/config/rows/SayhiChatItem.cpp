#include "config/rows/SayhiChatItem.h"

#include "Protocol/tables/sayhi_ui.pb.h"

SayhiChatItem::SayhiChatItem(const TableProto::sayhi_ui& record)
    : m_type(static_cast<int>(record.m_type())), m_UI_txt(record.m_ui_txt()), m_chat_txt(record.m_chat_txt()) {
    m_id = static_cast<int>(record.m_id());
}
