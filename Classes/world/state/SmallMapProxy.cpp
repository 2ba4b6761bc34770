/*
 * Asks the server for the small map's marks and sorts the answer into guild members and guild
 * buildings, each with a rectangle in tiles. An answer replaces both lists as a whole and then
 * notifies the screens.
 */
#include "world/state/SmallMapProxy.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/util/MapMath.h"

namespace {

// The server sends a guild member's rank; the leader's is 0.
constexpr unsigned kLeaderRank = 0;

}  // namespace

void SmallMapProxy::getSmallMapData() {
    sendRequest(MsgProto::MsgC2SReqMiniMap());
}

void SmallMapProxy::handleMsgS2CAckMiniMap(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckMiniMap>(body, length);
    if (!answer) return;
    // Emptied only once the answer has parsed, so a bad message leaves the old marks standing.
    m_members.clear();
    m_guildBuilds.clear();
    for (const auto& node : answer->m_nodes()) {
        DataStruct::MiniMapInfo mark;
        initiallizeMiniMapInfo(mark, node);
        (mark.m_type == DataStruct::MiniMapInfo::MMT_member ? m_members : m_guildBuilds).push_back(mark);
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_mini_map_marks);
}

void SmallMapProxy::initiallizeMiniMapInfo(DataStruct::MiniMapInfo& mark, const MsgProto::SMiniMap& node) {
    mark.m_id = static_cast<int>(node.m_id());
    mark.m_type = node.m_etyp();
    mark.m_rect.origin = engine::Vec2(Utils::tileOnMap(node.m_pos().m_x()), Utils::tileOnMap(node.m_pos().m_y()));
    if (mark.m_type == DataStruct::MiniMapInfo::MMT_member) {
        mark.m_rect.size = engine::Size(kCitySize, kCitySize);
        mark.m_isLeader = node.m_power() == kLeaderRank;
    } else {
        // For a building the node's id is a row id of the guild building table, which gives the
        // side of its square. Without a row the mark stays in the list with size 0.
        const auto* row = ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild, mark.m_id);
        const int side = row ? row->m_Size : 0;
        mark.m_rect.size = engine::Size(side, side);
        mark.m_isLeader = false;
    }
}

// Forgets the selected rectangle too, which a new answer leaves alone.
void SmallMapProxy::clear() {
    m_members.clear();
    m_guildBuilds.clear();
    m_selectedRect = engine::Rect();
}
