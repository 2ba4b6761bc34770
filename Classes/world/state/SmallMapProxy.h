// The marks of the mini map (the player's guild members' cities and the guild's buildings) and the rectangle the
// player chose there, which the world map moves to when it opens from the mini map.
#pragma once

#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "engine/base/Geometry.h"
#include "world/state/WorldRecords.h"

namespace MsgProto {
class SMiniMap;
}

class SmallMapProxy : public Singleton<SmallMapProxy> {
public:
    // A member's city covers this many tiles on each side.
    static constexpr int kCitySize = 2;

    void getSmallMapData();
    void handleMsgS2CAckMiniMap(const unsigned char* body, unsigned short length);
    static void initiallizeMiniMapInfo(DataStruct::MiniMapInfo& mark, const MsgProto::SMiniMap& node);

    const std::vector<DataStruct::MiniMapInfo>& getMemberMarks() const { return m_members; }
    const std::vector<DataStruct::MiniMapInfo>& getGuildBuildMarks() const { return m_guildBuilds; }

    // The rectangle chosen on the mini map, in tiles.
    void setSelectedRect(const engine::Rect& rect) { m_selectedRect = rect; }
    const engine::Rect& getSelectedRect() const { return m_selectedRect; }

    void clear();

private:
    std::vector<DataStruct::MiniMapInfo> m_members;
    std::vector<DataStruct::MiniMapInfo> m_guildBuilds;
    engine::Rect m_selectedRect;
    LoginResetEntry m_loginReset{LoginResetStep::miniMap, [this] { clear(); }};
};
