#include "config/rows/GuildBuildItem.h"

#include "Protocol/tables/alliancebuild.pb.h"

GuildBuildItem::GuildBuildItem(const TableProto::alliancebuild& record)
    : m_Name(record.m_name()),
      m_Type(static_cast<int>(record.m_type())),
      m_Show_Type(static_cast<int>(record.m_show_type())),
      m_Display(static_cast<int>(record.m_display())),
      m_Count_limit(static_cast<int>(record.m_count_limit())),
      m_Size(static_cast<int>(record.m_size())),
      m_Level(static_cast<int>(record.m_level())),
      m_Range(static_cast<int>(record.m_range())),
      m_ConditionLv(static_cast<int>(record.m_conditionlv())),
      m_ConditionId(static_cast<int>(record.m_conditionid())),
      m_Power(static_cast<int>(record.m_power())),
      m_ItemID(static_cast<int>(record.m_itemid())),
      m_ItemCount(static_cast<int>(record.m_itemcount())),
      m_Alliancescore(static_cast<int>(record.m_alliancescore())),
      m_Food(static_cast<int>(record.m_food())),
      m_Iron(static_cast<int>(record.m_iron())),
      m_Crystal(static_cast<int>(record.m_crystal())),
      m_Time(static_cast<int>(record.m_time())),
      m_BuildValue(static_cast<int>(record.m_buildvalue())),
      m_BulidWay(static_cast<int>(record.m_bulidway())),
      m_Attacked(static_cast<int>(record.m_attacked())),
      m_Function1Type(static_cast<int>(record.m_function1type())),
      m_Value1Type(static_cast<int>(record.m_value1type())),
      m_Function1Value1(static_cast<int>(record.m_function1value1())),
      m_Function1Value2(static_cast<int>(record.m_function1value2())),
      m_Function2Type(static_cast<int>(record.m_function2type())),
      m_Value2Type(static_cast<int>(record.m_value2type())),
      m_Function2Value1(static_cast<int>(record.m_function2value1())),
      m_Function2Value2(static_cast<int>(record.m_function2value2())),
      m_bufftype(record.m_bufftype().begin(), record.m_bufftype().end()),
      m_valuetype(record.m_valuetype().begin(), record.m_valuetype().end()),
      m_value(record.m_value().begin(), record.m_value().end()),
      m_Des(record.m_des()),
      m_Pic_id(static_cast<int>(record.m_pic_id())) {
    m_id = static_cast<int>(record.m_id());
}
