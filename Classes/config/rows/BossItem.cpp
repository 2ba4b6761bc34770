/*
 * Copies one boss record into a row that owns its texts and lists.
 */
#include "config/rows/BossItem.h"

#include "Protocol/tables/boss.pb.h"

// m_gridcount feeds two members that must agree: a count of 3 gives m_GridCount 3 and the
// rectangle (0, 0, 3, 3).
BossItem::BossItem(const TableProto::boss& record)
    : m_Name(record.m_name()),
      m_GridRect(0, 0, record.m_gridcount(), record.m_gridcount()),
      m_HP(static_cast<int>(record.m_hp())),
      m_Des(record.m_des()),
      m_Info(record.m_info()),
      m_BossLv(static_cast<int>(record.m_bosslv())),
      m_GroupID(static_cast<int>(record.m_groupid())),
      m_Picture(static_cast<int>(record.m_picture())),
      m_GridCount(static_cast<int>(record.m_gridcount())),
      m_RankType(record.m_ranktype().begin(), record.m_ranktype().end()) {
    m_id = static_cast<int>(record.m_bossid());
}
