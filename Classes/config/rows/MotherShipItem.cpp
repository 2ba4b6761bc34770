#include "config/rows/MotherShipItem.h"

#include "Protocol/tables/aircraft.pb.h"

MotherShipItem::MotherShipItem(const TableProto::aircraft& record)
    : m_Name(record.m_name()),
      m_Quality(static_cast<int>(record.m_quality())),
      m_IsGive(record.m_isgive() != 0),
      m_Des(record.m_des()),
      m_AttackPower(static_cast<int>(record.m_attackpower())),
      m_Piece_id(static_cast<int>(record.m_piece_id())),
      m_Piece_count(static_cast<int>(record.m_piece_count())),
      m_PicID(static_cast<int>(record.m_picid())),
      m_WorldImg(record.m_worldimg()) {
    m_id = static_cast<int>(record.m_id());
}
