/*
 * Copies one map area record into plain fields. Both lists are taken whole and may be empty, so
 * check m_origin before reading its first entry.
 */
#include "config/rows/SpecialMapItem.h"

#include "Protocol/tables/specialmap.pb.h"

SpecialMapItem::SpecialMapItem(const TableProto::specialmap& record)
    : m_type(static_cast<int>(record.m_type())),
      m_origin(record.m_origin().begin(), record.m_origin().end()),
      m_longness(static_cast<int>(record.m_longness())),
      m_width(static_cast<int>(record.m_width())),
      m_prohibit(record.m_prohibit().begin(), record.m_prohibit().end()) {
    m_id = static_cast<int>(record.m_id());
}
