/*
 * Copies one soldier skill record into plain fields that stay valid without the record.
 */
#include "config/rows/SoldierSkillItem.h"

#include "Protocol/tables/soldierskill.pb.h"

// m_RestrSrcType comes from a repeated protobuf field and is built from its iterator range, so a
// record without entries gives an empty vector.
SoldierSkillItem::SoldierSkillItem(const TableProto::soldierskill& record)
    : m_Name(record.m_name()),
      m_Type(static_cast<int>(record.m_type())),
      m_ObjectType(static_cast<int>(record.m_objecttype())),
      m_SoldierOwnType(static_cast<int>(record.m_soldierowntype())),
      m_RestrSrcType(record.m_restrsrctype().begin(), record.m_restrsrctype().end()),
      m_ProType(static_cast<int>(record.m_protype())),
      m_ValueType(static_cast<int>(record.m_valuetype())),
      m_Value(static_cast<int>(record.m_value())),
      m_SoldierNumber(static_cast<int>(record.m_soldiernumber())),
      m_Valueadditional(static_cast<int>(record.m_valueadditional())),
      m_Dec(record.m_dec()),
      m_PicID(static_cast<int>(record.m_picid())) {
    // Set here and not above because m_id is a member of the base class.
    m_id = static_cast<int>(record.m_id());
}
