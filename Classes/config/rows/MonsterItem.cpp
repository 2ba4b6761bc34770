#include "config/rows/MonsterItem.h"

#include "Protocol/tables/monster.pb.h"

MonsterItem::MonsterItem(const TableProto::monster& record)
    : m_Name(record.m_name()),
      m_Level(static_cast<int>(record.m_level())),
      m_Type(static_cast<int>(record.m_type())),
      m_Advise_Value(static_cast<int>(record.m_advise_value())),
      m_Min_Value(static_cast<int>(record.m_min_value())),
      m_Front_Id(static_cast<int>(record.m_front_id())),
      m_AmyId(static_cast<int>(record.m_amyid())),
      m_IsSweep(static_cast<int>(record.m_issweep())),
      m_Exp(static_cast<int>(record.m_exp())),
      m_FirstKill(static_cast<int>(record.m_firstkill())),
      m_RandomDrop(static_cast<int>(record.m_randomdrop())),
      m_Equip_Time(record.m_equip_time().begin(), record.m_equip_time().end()),
      m_Probably_Item(record.m_probably_item().begin(), record.m_probably_item().end()),
      m_Des(record.m_des()),
      m_Picture(static_cast<int>(record.m_picture())) {
    m_id = static_cast<int>(record.m_id());
}
