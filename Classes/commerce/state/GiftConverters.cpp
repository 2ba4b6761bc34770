/*
 * Fills the client's gift records from protocol nodes; a pack takes only its id and time, a typed
 * gift three fields more.
 */
#include "commerce/state/GiftConverters.h"

#include "Protocol/MsgStruct.pb.h"
#include "commerce/state/GiftRecords.h"
#include "player/state/PlayerConverters.h"

namespace Utils {

void initializeGiftPackInfo(DataStruct::GiftPackInfo* info, const MsgProto::GiftNode& gift) {
    info->giftId = static_cast<int>(gift.m_gift_id());
    initializeTimeInfo(&info->time, gift.m_time());
}

void initializeGiftInfo(DataStruct::GiftInfo* info, const MsgProto::GiveGiftNode& gift) {
    info->activeId = static_cast<int>(gift.m_active_id());
    info->giftId = static_cast<int>(gift.m_gift_id());
    info->alwayalive = gift.m_alwayalive();
    initializeTimeInfo(&info->time, gift.m_time());
    // The state is copied unchanged, so the GS_ constants it is compared with must equal the
    // protocol's numbers.
    info->estate = gift.m_estate();
}

}  // namespace Utils
