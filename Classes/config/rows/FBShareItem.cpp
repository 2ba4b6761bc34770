/*
 * Copies one fbshare record into a row. The texts stay keys, and m_mailid is separate from the
 * row's own id.
 */
#include "config/rows/FBShareItem.h"

#include "Protocol/tables/fbshare.pb.h"

FBShareItem::FBShareItem(const TableProto::fbshare& record)
    : m_title(record.m_title()),
      m_content(record.m_content()),
      m_pic_address(record.m_pic_address()),
      m_type(static_cast<int>(record.m_type())),
      m_eventid(static_cast<int>(record.m_eventid())),
      m_mailid(static_cast<int>(record.m_mailid())) {
    m_id = static_cast<int>(record.m_id());
}
