/*
 * Copies one scoring rule; m_value stays unscaled, so 25000 stands for 2.5 points.
 */
#include "config/rows/WeeklyscoreItem.h"

#include "Protocol/tables/weeklyscore.pb.h"

WeeklyscoreItem::WeeklyscoreItem(const TableProto::weeklyscore& record)
    : m_type(static_cast<int>(record.m_type())),
      m_param(static_cast<int>(record.m_param())),
      m_value(static_cast<int>(record.m_value())),
      m_des(record.m_des()) {
    m_id = static_cast<int>(record.m_id());
}
