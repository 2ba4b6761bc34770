/*
 * Copies one weekly activity record into plain fields.
 */
#include "config/rows/WeeklyActivityItem.h"

#include "Protocol/tables/weeklyactivity.pb.h"

// The four time fields are taken over as stored, without conversion or comparison with each other.
// m_child_type is copied from a repeated field and is empty when the record lists nothing.
WeeklyActivityItem::WeeklyActivityItem(const TableProto::weeklyactivity& record)
    : m_name(record.m_name()),
      m_type(static_cast<int>(record.m_type())),
      m_Icons(static_cast<int>(record.m_icons())),
      m_DesSimple(record.m_dessimple()),
      m_DesDetail(record.m_desdetail()),
      m_pre_time(static_cast<int>(record.m_pre_time())),
      m_init_interval(static_cast<int>(record.m_init_interval())),
      m_cd_interval(static_cast<int>(record.m_cd_interval())),
      m_close_interval(static_cast<int>(record.m_close_interval())),
      m_child_type(record.m_child_type().begin(), record.m_child_type().end()),
      m_PicInside(static_cast<int>(record.m_picinside())),
      m_Uiid(record.m_uiid()) {
    m_id = static_cast<int>(record.m_id());
}
