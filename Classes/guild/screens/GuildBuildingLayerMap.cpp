// The hand-over to the world map: the chain that tells the world map what to place, move or show, and the taps
// on coordinates.
#include <optional>

#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/util/Popups.h"
#include "guild/screens/GuildBuildingLayer.h"
#include "guild/state/GuildProxy.h"
#include "world/state/BigMapProxy.h"

namespace {

constexpr const char* kBigMapChannel = "BigMapLayer";
// The origin kind that makes the world map read the hand-over chain when it opens.
constexpr int kFromGuildBuilding = 9;

bool inHomeBase() {
    return UIManager::getInstance()->getCurSceneLocal() == DataStruct::SL_castle;
}

}  // namespace

// Parks the order in BigMapProxy's m_pendingGuildBuild first and broadcasts afterwards, so whoever
// answers the message finds it already there. J_new leaves just the table id; J_move leaves a
// chain of kind, table id, placed id and centre, in that order. A mode other than these two keeps
// the previous chain.
void GuildBuildingLayer::jumpToBigMap(int tableId, int mode) {
    auto& pending = BigMapProxy::getInstance()->m_pendingGuildBuild;
    if (mode == J_new) {
        pending = Param::createParam(tableId);
    } else if (mode == J_move) {
        // These stay 0 and a default point when the guild has no building of this table id on the
        // map; the move chain is still written.
        int placedId = 0;
        engine::Vec2 centre;
        const DataStruct::GuildBuild* entry = entryOfTableId(tableId);
        if (entry && !entry->m_worldinfos.empty()) {
            const auto& placed = entry->m_worldinfos.front();
            placedId = static_cast<int>(placed.m_pid);
            centre = placed.m_pos.center();
        }
        pending = Param::createParam(DataStruct::EOGB_MOVE, tableId, placedId, centre);
    }
    if (!inHomeBase()) {
        Utils::broadcastLayerMessage(LayerMessage::MT_goto_guild_building,
                                     Param::createParam(0, 0, kFromGuildBuilding));
        // The closing calls come last, since they may end this layer's life; no member is touched
        // after them.
        Utils::removePopupSelf(this);
        Utils::removeNormalLayer();
        return;
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_goto_world_pos, Param::createParam(0, 0, kFromGuildBuilding));
}

// The tag's meaning depends on the open tab: a table id on the base tab, an index into the banner
// or mine list on the other two. Indexes are checked against the current size, as a list can
// shrink after the tags were set; with two banners, tag 2 gives nullopt.
std::optional<engine::Rect> GuildBuildingLayer::areaOfTag(int tag) const {
    const auto& info = guild();
    switch (m_currentTab) {
        case T_base:
            if (const DataStruct::GuildBuild* entry = entryOfTableId(tag); entry && !entry->m_worldinfos.empty())
                return entry->m_worldinfos.front().m_pos;
            break;
        case T_flags:
            if (const DataStruct::GuildBuild* banners = bannerEntry();
                banners && tag >= 0 && tag < static_cast<int>(banners->m_worldinfos.size()))
                return banners->m_worldinfos[static_cast<std::size_t>(tag)].m_pos;
            break;
        case T_mines:
            if (tag >= 0 && tag < static_cast<int>(info.m_supermine.size()))
                return info.m_supermine[static_cast<std::size_t>(tag)].m_pos;
            break;
        default: break;
    }
    return std::nullopt;
}

void GuildBuildingLayer::onTouch(engine::Widget& sender, engine::TouchEventType type) {
    if (!m_coordTap.track(sender, type)) return;
    // Nothing stands there (any more): the tap shows nothing rather than the map's corner.
    const std::optional<engine::Rect> found = areaOfTag(sender.getTag());
    if (!found) return;
    const engine::Rect area = *found;
    // Outside the home base the area goes straight to the big map channel as a centring action;
    // inside it, the area waits in the pending chain.
    if (!inHomeBase()) {
        BigMapAction action;
        action.action = BigMapAction::A_centre;
        action.rect = area;
        action.id = 0;
        EventManager::getInstance()->dipatcherEvent(kBigMapChannel, action);
        Utils::removePopupSelf(this);
        Utils::removeNormalLayer();
        return;
    }
    BigMapProxy::getInstance()->m_pendingGuildBuild = Param::createParam(DataStruct::EOGB_LOOK, area);
    Utils::broadcastLayerMessage(LayerMessage::MT_goto_world_pos, Param::createParam(0, 0, kFromGuildBuilding));
}
