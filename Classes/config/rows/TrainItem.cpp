/*
 * Copies one training building level; the item's id is the record's build id, not a separate row
 * number.
 */
#include "config/rows/TrainItem.h"

#include "Protocol/tables/train.pb.h"

TrainItem::TrainItem(const TableProto::train& record)
    : m_unlock_soldier_lv(static_cast<int>(record.m_unlock_soldier_lv())),
      m_build_type(static_cast<int>(record.m_build_type())) {
    m_id = static_cast<int>(record.m_build_id());
}
