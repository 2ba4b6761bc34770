// The daily greeting: whether the server has recorded today's greeting and the streak, the two greeting tables,
// and the request that records today's greeting. The player state feeds it from the login answer and the updates.
#pragma once

#include <vector>

#include "base/Singleton.h"
#include "guild/state/GuildRoleRecords.h"

class SayHiRewardItem;
class SayhiChatItem;

namespace MsgProto {
class SayHi;
}

class GuildSayHiProxy : public Singleton<GuildSayHiProxy> {
public:
    void initData(const MsgProto::SayHi& src);
    // The first reward row whose main-base level range holds `level`, ends included; null when none does.
    const SayHiRewardItem* getRewardItemByLevel(int level) const;
    // Every greeting line of that type, in ascending row id.
    std::vector<const SayhiChatItem*> getChatItemByType(int type) const;
    // Asks the server to record today's greeting unless it already has.
    void reqSayHiToday();

    DataStruct::SayhiInfo m_sayhiInfo;
};
