#include "config/rows/GuideStepItem.h"

#include "Protocol/tables/guidestep.pb.h"

GuideStepItem::GuideStepItem(const TableProto::guidestep& record)
    : m_TaskID(static_cast<int>(record.m_taskid())),
      m_Step(static_cast<int>(record.m_step())),
      m_StayTime(static_cast<int>(record.m_staytime())),
      m_Language(record.m_language()),
      m_voice(record.m_voice()),
      m_position(static_cast<int>(record.m_position())),
      m_operate(static_cast<int>(record.m_operate())),
      m_ArrowPosition(static_cast<int>(record.m_arrowposition())),
      m_HideBG(record.m_hidebg() != 0) {
    m_id = static_cast<int>(record.m_guideid());
}
