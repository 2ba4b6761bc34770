/*
 * Copies one talent skill record into plain fields; times, counts and values are kept in the units
 * of the table.
 */
#include "config/rows/TalentSkillItem.h"

#include "Protocol/tables/talentskill.pb.h"

// m_Pro_Type is a list, unlike the other type fields, and is copied from the repeated field entry
// by entry in its stored order.
TalentSkillItem::TalentSkillItem(const TableProto::talentskill& record)
    : m_Talent_Name(record.m_talent_name()),
      m_Talent_Type(static_cast<int>(record.m_talent_type())),
      m_DoFunType(static_cast<int>(record.m_dofuntype())),
      m_Object_Type(static_cast<int>(record.m_object_type())),
      m_CD(static_cast<int>(record.m_cd())),
      m_CancelEvent(static_cast<int>(record.m_cancelevent())),
      m_Last_Time(static_cast<int>(record.m_last_time())),
      m_Last_Count(static_cast<int>(record.m_last_count())),
      m_Value_Type(static_cast<int>(record.m_value_type())),
      m_Value(static_cast<int>(record.m_value())),
      m_Icon(static_cast<int>(record.m_icon())),
      m_Dec(record.m_dec()),
      m_Pro_Type(record.m_pro_type().begin(), record.m_pro_type().end()) {
    // The inherited id cannot be initialised in the list above.
    m_id = static_cast<int>(record.m_id());
}
