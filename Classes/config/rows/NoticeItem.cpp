#include "config/rows/NoticeItem.h"

#include "Protocol/tables/notice.pb.h"

NoticeItem::NoticeItem(const TableProto::notice& record)
    : m_type(static_cast<int>(record.m_type())),
      m_message(record.m_message()),
      m_rewardid(static_cast<int>(record.m_rewardid())),
      m_rewardcount(static_cast<int>(record.m_rewardcount())) {
    m_id = static_cast<int>(record.m_id());
}
