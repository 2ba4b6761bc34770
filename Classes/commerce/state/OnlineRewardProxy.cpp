/*
 * Turns the server's online-gift messages into client records and a running countdown. The
 * initialize methods write to the record the caller passes; the claim answer writes to
 * m_rewardItem and leaves the current gift as it was.
 */
#include "commerce/state/OnlineRewardProxy.h"

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/rows/OnlineRewardItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "player/state/PlayerConverters.h"

void OnlineRewardProxy::initializeOnlineReward(DataStruct::OnlineGift* out, const MsgProto::OnlineGift& gift) {
    out->giftId = gift.m_id();
    out->status = static_cast<int>(gift.m_status());
    Utils::initializeTimeInfo(&out->time, gift.m_time());

    const int left = static_cast<int>(gift.m_time().m_leftsecond());
    auto fill = [left](DataStruct::TimerItem& item) {
        item.m_total = 0;
        item.m_curSecond = left;
        // With 30 seconds left, m_curSecond and m_time start at 30 and m_lastSecond at 31, so the
        // last and current seconds differ from the start.
        item.m_lastSecond = left + 1;
        item.m_isCountUp = false;
        item.m_time = left;
    };
    // The key holds the gift id, so another gift gets a timer of its own and does not reset this
    // one.
    const auto key = TimerKeys::of(TK_online_reward, static_cast<long long>(out->giftId));
    auto timers = TimerManager::getInstance();
    // The home base's icon and an open popup keep watching the same timer.
    if (auto* running = timers->getTimerItem(key)) {
        // Refilled in place: fields that fill does not set stay as they are, and pointers to the
        // timer stay valid.
        fill(*running);
        return;
    }
    DataStruct::TimerItem item;
    fill(item);
    timers->addTimer(key, item);
}

void OnlineRewardProxy::initializeRewardItem(DataStruct::OnlineItem* out, const MsgProto::OnlineItem& item) {
    out->itemId = item.m_itemid();
    out->count = item.m_itemcnt();
    out->multiple = item.m_extrarate();
}

void OnlineRewardProxy::getReward(int giftId) {
    MsgProto::MsgC2SReqOnlineGift request;
    request.set_m_id(static_cast<std::uint32_t>(giftId));
    sendRequest(std::move(request));
}

void OnlineRewardProxy::handleMsgS2CAckOnlineGift(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckOnlineGift>(body, length);
    if (!answer) return;
    // Stored before the broadcast, so that listeners can read it.
    initializeRewardItem(&m_rewardItem, answer->m_item());
    Utils::broadcastLayerMessage(LayerMessage::MT_online_reward_answered);
}

const OnlineRewardItem* OnlineRewardProxy::getOnlineRewardPoById(int id) const {
    return ItemManager::getInstance()->getItem<OnlineRewardItem>(Item::IT_onlinereward, id);
}
