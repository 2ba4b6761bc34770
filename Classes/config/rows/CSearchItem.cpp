/*
 * Copies one search record into a row; m_Iscan stays a number, so readers compare it with 0
 * themselves.
 */
#include "config/rows/CSearchItem.h"

#include "Protocol/tables/search.pb.h"

CSearchItem::CSearchItem(const TableProto::search& record)
    : m_Type(static_cast<int>(record.m_type())),
      m_Iscan(static_cast<int>(record.m_iscan())),
      m_Max_level(static_cast<int>(record.m_max_level())),
      m_PicID(static_cast<int>(record.m_picid())) {
    m_id = static_cast<int>(record.m_id());
}
