/*
 * Copies one droprandom record into a row.
 */
#include "config/rows/DropRandomItem.h"

#include "Protocol/tables/droprandom.pb.h"

// Each item and its CD number go into members of the same slot number, so m_Item3CD belongs to
// m_Item3. A new slot needs both members here and in the class.
DropRandomItem::DropRandomItem(const TableProto::droprandom& record)
    : m_Item1(static_cast<int>(record.m_item1())),
      m_Item1CD(static_cast<int>(record.m_item1cd())),
      m_Item2(static_cast<int>(record.m_item2())),
      m_Item2CD(static_cast<int>(record.m_item2cd())),
      m_Item3(static_cast<int>(record.m_item3())),
      m_Item3CD(static_cast<int>(record.m_item3cd())),
      m_Item4(static_cast<int>(record.m_item4())),
      m_Item4CD(static_cast<int>(record.m_item4cd())),
      m_Item5(static_cast<int>(record.m_item5())),
      m_Item5CD(static_cast<int>(record.m_item5cd())) {
    m_id = static_cast<int>(record.m_id());
}
