#include "config/rows/GuildExpItem.h"

#include "Protocol/tables/allianceexp.pb.h"

GuildExpItem::GuildExpItem(const TableProto::allianceexp& record)
    : m_Level(static_cast<int>(record.m_level())),
      m_Exp(static_cast<int>(record.m_exp())),
      m_Isfull(static_cast<int>(record.m_isfull())) {
    m_id = static_cast<int>(record.m_level());
}
