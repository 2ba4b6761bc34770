/*
 * Copies one talent level from its table record into plain fields, with no check of the values.
 */
#include "config/rows/TalentItem.h"

#include "Protocol/tables/talent.pb.h"

// The two condition ids are stored as bare numbers; this constructor does not look up the rows
// they may refer to, so it does not depend on load order.
TalentItem::TalentItem(const TableProto::talent& record)
    : m_TalentName(record.m_talentname()),
      m_TalentType(static_cast<int>(record.m_talenttype())),
      m_TalentPoint(static_cast<int>(record.m_talentpoint())),
      m_TalentLevel(static_cast<int>(record.m_talentlevel())),
      m_TalentOwner(static_cast<int>(record.m_talentowner())),
      m_ConditionId1(static_cast<int>(record.m_conditionid1())),
      m_ConditionId2(static_cast<int>(record.m_conditionid2())),
      m_PropertyType(static_cast<int>(record.m_propertytype())),
      m_ValueType(static_cast<int>(record.m_valuetype())),
      m_PropertyValue(static_cast<int>(record.m_propertyvalue())),
      m_MagicInfo(record.m_magicinfo()),
      m_IconID(static_cast<int>(record.m_iconid())) {
    // The item's id is the record's talentid, and being inherited it is assigned in the body.
    m_id = static_cast<int>(record.m_talentid());
}
