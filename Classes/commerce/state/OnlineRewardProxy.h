// The online reward: the current gift and its countdown (timer "11_<gift>"), the claim request and the item the
// server granted for the last claim. The player state feeds the gift at login and by updates.
#pragma once

#include "base/Singleton.h"
#include "commerce/state/OnlineRewardRecords.h"

class OnlineRewardItem;

namespace MsgProto {
class OnlineGift;
class OnlineItem;
}  // namespace MsgProto

class OnlineRewardProxy : public Singleton<OnlineRewardProxy> {
public:
    ~OnlineRewardProxy() override = default;

    // Copies the gift and starts (or resets, keeping its callbacks) its countdown, whatever its state.
    void initializeOnlineReward(DataStruct::OnlineGift* out, const MsgProto::OnlineGift& gift);
    void initializeRewardItem(DataStruct::OnlineItem* out, const MsgProto::OnlineItem& item);
    void getReward(int giftId);
    void handleMsgS2CAckOnlineGift(const unsigned char* body, unsigned short length);
    const OnlineRewardItem* getOnlineRewardPoById(int id) const;

    DataStruct::OnlineGift m_gift;
    // The item of the last claim answer.
    DataStruct::OnlineItem m_rewardItem;
};
