/*
 * Copies one equipattr record into a row that owns its texts. m_ProValue is not scaled: a stored
 * 150 stands for 1.5%.
 */
#include "config/rows/EquipAttrItem.h"

#include "Protocol/tables/equipattr.pb.h"

EquipAttrItem::EquipAttrItem(const TableProto::equipattr& record)
    : m_ProLevel(static_cast<int>(record.m_prolevel())),
      m_Type(static_cast<int>(record.m_type())),
      m_Name(record.m_name()),
      m_ProType(static_cast<int>(record.m_protype())),
      m_ProValue(static_cast<int>(record.m_provalue())),
      m_Weight(static_cast<int>(record.m_weight())),
      m_Des(record.m_des()) {
    m_id = static_cast<int>(record.m_id());
}
