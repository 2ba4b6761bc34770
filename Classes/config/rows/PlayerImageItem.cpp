#include "config/rows/PlayerImageItem.h"

#include "Protocol/tables/playerimage.pb.h"

PlayerImageItem::PlayerImageItem(const TableProto::playerimage& record)
    : m_picture(static_cast<int>(record.m_picture())) {
    m_id = static_cast<int>(record.m_id());
}
