/*
 * Copies one technology level from a record of the magic table into plain fields, so the table's
 * wording lives on in the field names.
 */
#include "config/rows/TechnologyItem.h"

#include "Protocol/tables/magic.pb.h"

// The costs, the study time and the property value are taken over unscaled. The two condition ids
// are not followed here, so rows can be built in whatever order they come.
TechnologyItem::TechnologyItem(const TableProto::magic& record)
    : m_MagicLevel(static_cast<int>(record.m_magiclevel())),
      m_MagicOwner(static_cast<int>(record.m_magicowner())),
      m_MagicName(record.m_magicname()),
      m_MagicType(static_cast<int>(record.m_magictype())),
      m_LibraryLevel(static_cast<int>(record.m_librarylevel())),
      m_ConditionId1(static_cast<int>(record.m_conditionid1())),
      m_ConditionId2(static_cast<int>(record.m_conditionid2())),
      m_MagicPower(static_cast<int>(record.m_magicpower())),
      m_PropertyType(static_cast<int>(record.m_propertytype())),
      m_ValueType(static_cast<int>(record.m_valuetype())),
      m_PropertyValue(static_cast<int>(record.m_propertyvalue())),
      m_StudyTime(static_cast<int>(record.m_studytime())),
      m_Food(static_cast<int>(record.m_food())),
      m_Iron(static_cast<int>(record.m_iron())),
      m_Crystal(static_cast<int>(record.m_crystal())),
      m_MagicInfo(record.m_magicinfo()),
      m_IconID(static_cast<int>(record.m_iconid())) {
    // The id comes from the record's magicid, and it is an inherited member.
    m_id = static_cast<int>(record.m_magicid());
}
