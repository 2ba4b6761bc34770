#include "config/rows/NationalityItem.h"

#include "Protocol/tables/nationality.pb.h"

NationalityItem::NationalityItem(const TableProto::nationality& record)
    : m_language(record.m_language()), m_picid(static_cast<int>(record.m_picid())) {
    m_id = static_cast<int>(record.m_id());
}
