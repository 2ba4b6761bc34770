/*
 * Copies one activity stage and its prize lists from the table record.
 */
#include "config/rows/WeeklychildItem.h"

#include "Protocol/tables/weeklychild.pb.h"

// The three score lists belong together by index: prize 0 is described by entry 0 of each. They
// are copied separately, so their lengths are whatever the table holds.
WeeklychildItem::WeeklychildItem(const TableProto::weeklychild& record)
    : m_Name(record.m_name()),
      m_child_type(static_cast<int>(record.m_child_type())),
      m_child_des(record.m_child_des()),
      m_fun_type(static_cast<int>(record.m_fun_type())),
      m_time(static_cast<int>(record.m_time())),
      m_score_lv(record.m_score_lv().begin(), record.m_score_lv().end()),
      m_score_rewardid(record.m_score_rewardid().begin(), record.m_score_rewardid().end()),
      m_score_rewardcnt(record.m_score_rewardcnt().begin(), record.m_score_rewardcnt().end()) {
    m_id = static_cast<int>(record.m_id());
}
