/*
 * Copies one eventbase record into a row that owns its texts and its function list.
 */
#include "config/rows/EventBaseItem.h"

#include "Protocol/tables/eventbase.pb.h"

// The three times stay text exactly as the record has them; nothing is parsed here, so a malformed
// time passes through unnoticed.
EventBaseItem::EventBaseItem(const TableProto::eventbase& record)
    : m_Name(record.m_name()),
      m_Type(static_cast<int>(record.m_type())),
      m_PreOpenTime(record.m_preopentime()),
      m_OpenTime(record.m_opentime()),
      m_CloseTime(record.m_closetime()),
      m_Functions(record.m_functions().begin(), record.m_functions().end()),
      m_Icons(static_cast<int>(record.m_icons())),
      m_PicInside(static_cast<int>(record.m_picinside())),
      m_Uiid(record.m_uiid()),
      m_DesSimple(record.m_dessimple()),
      m_DesDetail(record.m_desdetail()) {
    m_id = static_cast<int>(record.m_id());
}
