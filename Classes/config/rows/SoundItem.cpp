/*
 * Copies one sound record; id and key are inherited members, hence assigned in the body.
 */
#include "config/rows/SoundItem.h"

#include "Protocol/tables/sound.pb.h"

SoundItem::SoundItem(const TableProto::sound& record) : m_path(record.m_path()) {
    m_id = static_cast<int>(record.m_id());
    m_key = record.m_key();
}
