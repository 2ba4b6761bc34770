/*
 * Copies one alliancmagic record into a row that owns its texts.
 */
#include "config/rows/CAllianceTechItem.h"

#include "Protocol/tables/alliancmagic.pb.h"

// m_PropertyValue is stored raw and has meaning only together with m_ValueType: 250 is a plain 250
// when the type is 0 and 2.5% otherwise. No scaling happens here, so readers must apply it.
CAllianceTechItem::CAllianceTechItem(const TableProto::alliancmagic& record)
    : m_Name(record.m_name()),
      m_Type(static_cast<int>(record.m_type())),
      m_Class(static_cast<int>(record.m_class())),
      m_Level(static_cast<int>(record.m_level())),
      m_Power(static_cast<int>(record.m_power())),
      m_AllianceLevel(static_cast<int>(record.m_alliancelevel())),
      m_BuildLevel(static_cast<int>(record.m_buildlevel())),
      m_ConditionId(static_cast<int>(record.m_conditionid())),
      m_Exp(static_cast<int>(record.m_exp())),
      m_PropertyType(static_cast<int>(record.m_propertytype())),
      m_ValueType(static_cast<int>(record.m_valuetype())),
      m_PropertyValue(static_cast<int>(record.m_propertyvalue())),
      m_MagicInfo(record.m_magicinfo()),
      m_IconID(static_cast<int>(record.m_iconid())) {
    m_id = static_cast<int>(record.m_id());
}
