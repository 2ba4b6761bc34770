// The detail of one super mine as the detail popup asks for it, and the count-up timers of the mine and of the
// player's own army there.
#pragma once

#include "base/Singleton.h"
#include "engine/base/Geometry.h"
#include "world/state/WorldRecords.h"

namespace MsgProto {
class SuperMineInfo;
}

class SuperMineProxy : public Singleton<SuperMineProxy> {
public:
    static constexpr const char* kMineTimer = "superMineInfo";
    static constexpr const char* kMyArmyTimer = "superMineMyInfo";

    void requestMineDetail(const engine::Vec2& position);
    void handleMsgS2CAckSuperMineInfo(const unsigned char* body, unsigned short length);
    void initSuperMineInfo(const MsgProto::SuperMineInfo& mine);

    const DataStruct::SuperMineInfo& getSuperMineInfo() const { return m_mine; }

private:
    DataStruct::SuperMineInfo m_mine;
};
