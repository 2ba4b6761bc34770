#include "config/rows/ResPathItem.h"

#include "Protocol/tables/picture.pb.h"

ResPathItem::ResPathItem(const TableProto::picture& record)
    : m_Class(record.m_class()), m_Subclass(record.m_subclass()), m_Icon(record.m_icon()), m_Image(record.m_image()) {
    m_id = static_cast<int>(record.m_picid());
}
