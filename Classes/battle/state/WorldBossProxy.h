// The world bosses of the difficulty level asked for last, group by group, each with a countdown timer that the
// world boss screen reads; and the rectangle the world map jumps to when the player goes to a boss.
#pragma once

#include <vector>

#include "base/Singleton.h"
#include "battle/state/WorldBossRecords.h"
#include "engine/base/Geometry.h"

class BossItem;

namespace MsgProto {
class BossGroupInfo;
class BossInfo;
}  // namespace MsgProto

class WorldBossProxy : public Singleton<WorldBossProxy> {
public:
    // Where the bosses' answer is announced.
    static constexpr const char* kBossLayerChannel = "WorldBossLayer";

    ~WorldBossProxy() override = default;

    // Asks for the groups of one level (1 basics to 4 hell).
    void getBossGroupInfoByLevel(int level);
    void handleMsgS2CAckBossList(const unsigned char* body, unsigned short length);

    void initiallizeBossGroupInfo(DataStruct::WorldBossGroupInfo& group, const MsgProto::BossGroupInfo& source);
    // Copies the boss and (re)starts its countdown; two bosses on one tile share a timer.
    void initiallizeBossInfo(DataStruct::WorldBossInfo& boss, const MsgProto::BossInfo& source);

    // The first group whose first boss has the id; -1 when none.
    int getIndexByBossId(int bossId) const;
    const BossItem* getBossItemByBossId(int bossId) const;

    // The level of the last answer (0 before any).
    int m_bossLevel = 0;
    std::vector<DataStruct::WorldBossGroupInfo> m_groups;
    // Written by the world boss screen, read by the world map.
    engine::Rect m_targetRect;
};
