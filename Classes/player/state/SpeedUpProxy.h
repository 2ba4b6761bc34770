// The player's speed-up pools (seconds the server holds per speed-up type), the speed-up table, and the two
// requests that shorten a running timer. The client never subtracts pool time itself: it waits for the update.
#pragma once

#include <cstdint>
#include <map>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "player/state/PlayerRecords.h"

class SpeedUpItem;

namespace MsgProto {
class Speedup;
}

class SpeedUpProxy : public Singleton<SpeedUpProxy> {
public:
    // ESpeedupType.
    enum SpeedUpType : int {
        EST_Common = 2,
        EST_Build = 3,
        EST_Tech = 4,
        EST_Soldier_Train = 5,
        EST_Soldier_Heal = 6,
        EST_Soldier_Relive = 7,
    };

    // Stores the pool of that type, creating or overwriting it.
    void initSpeedUpData(const MsgProto::Speedup& speedup);
    static void parseSpeedUpData(DataStruct::SpeedUpInfo& info, const MsgProto::Speedup& speedup);
    // Drops every pool: each login reports the pools of its own account.
    void clearSpeedUpData();

    // The pool of that type, or null when none was reported. Screens ask again after every change.
    const DataStruct::SpeedUpInfo* getSpeedUpVoByType(int type) const;
    const SpeedUpItem* getSpeedUpPoById(int id) const;
    int getSpeedUpListCount() const;

    // Spends a pool, or gold, on a timer (value before type).
    void useSpeedUp(int dstVal, int dstType, bool useGold, int speedupType);
    // Finishes a building's timer within the free time.
    void useFreeSpeedUp(int buildId);

    std::map<int, DataStruct::SpeedUpInfo> m_speedUps;
    LoginResetEntry m_loginReset{LoginResetStep::speedUps, [this] { clearSpeedUpData(); }};
};
