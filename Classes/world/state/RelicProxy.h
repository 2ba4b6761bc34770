// The relic event as the server syncs it, the player's daily relic rewards, and the feature's two requests.
#pragma once

#include <cstdint>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "world/state/WorldRecords.h"

class RelicItem;

namespace MsgProto {
class RelicData;
}

class RelicProxy : public Singleton<RelicProxy> {
public:
    static constexpr int kNoRelic = -1;
    static constexpr int kSecondsPerLevel = 20;
    static constexpr std::int64_t kSecondsPerDay = 86400;

    // Copies the reward record; a record of another server day counts no rewards.
    void initializeRelic(DataStruct::RelicData& record, const MsgProto::RelicData& data) const;
    void requestRelicInfo();
    void requestRelicInspire();
    void handleMsgS2CSyncRelicInfo(const unsigned char* body, unsigned short length);
    void handleMsgS2CSyncRelicInspireCnt(const unsigned char* body, unsigned short length);
    // Whether a relic has started and its levels' time has not run out.
    bool isDoingRelic() const;
    // Every relic row, by level ascending.
    std::vector<const RelicItem*> getRelicVect() const;
    static bool campare(const RelicItem* a, const RelicItem* b);
    void clear();

    DataStruct::RelicData m_relicData;
    std::int64_t m_startTime = kNoRelic;
    std::uint32_t m_level = 0;
    std::uint32_t m_inspireCount = 0;
    std::uint64_t m_lastInspireTime = 0;
    std::uint32_t m_teamFightId = 0;

private:
    LoginResetEntry m_loginReset{LoginResetStep::relic, [this] { clear(); }};
};
