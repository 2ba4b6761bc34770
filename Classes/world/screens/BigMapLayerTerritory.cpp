// The world map's guild territories: TerritoryOutline works out the border pieces of the buildings the world-map
// state names, and these write them on the map's "range" layer, or clear a removed building's border and
// outline the rest of its guild again.
#include "engine/tilemap/TileMap.h"
#include "world/screens/BigMapLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/WorldRecords.h"

namespace {

int mapWidthOf(const engine::TileMap* map) {
    return map ? static_cast<int>(map->getMapSize().width) : 0;
}

}  // namespace

void BigMapLayer::refreshBuildRange(const std::vector<engine::Vec2>& origins, int /*guildId*/) {
    if (!m_tiledMap) return;
    const auto proxy = BigMapProxy::getInstance();
    // The building keeps the corners of its territory across refreshes of its record.
    for (const engine::Vec2& origin : origins) {
        if (auto* building = proxy->getMapElement<DataStruct::WorldBuild>(origin); building) {
            building->m_outline.clear();
            TerritoryOutline::setRangeVertex(building->m_outline, building->m_powerRect);
        }
    }

    TerritoryOutline outline(mapWidthOf(m_tiledMap.get()));
    outline.refresh(
        origins,
        [&proxy](engine::Vec2 tile) -> const DataStruct::WorldBuild* {
            return proxy->getMapElement<DataStruct::WorldBuild>(tile);
        },
        [&proxy](int nodeId) { return proxy->GetZByNodeid(nodeId); });
    drawRangeNode(outline.drawSet());
    deleteRangeNode(outline.clearSet());
}

void BigMapLayer::removeRange(engine::Vec2 tile) {
    const auto proxy = BigMapProxy::getInstance();
    const auto* building = proxy->getMapElement<DataStruct::WorldBuild>(tile);
    if (!building || building->dataType != DataStruct::BaseData::DT_guild_building) return;
    // Copies: the record may go while the rest of the guild is outlined.
    const int owner = static_cast<int>(building->m_ownerId);
    const engine::Vec2 origin = building->m_rect.origin;
    const engine::Rect power = building->m_powerRect;
    const bool hasRange = building->m_hasPowerRange;
    const bool linked = !building->m_nearbyIds.empty();

    proxy->RemoveGuildBuildServerNodeData(static_cast<int>(building->m_buildId));
    proxy->removeAlliancePosition(owner, origin);
    // A building without range drew no border, and its rectangle may cross the border of another.
    if (hasRange) {
        TerritoryOutline border(mapWidthOf(m_tiledMap.get()));
        border.clearBorder(power);
        deleteRangeNode(border.clearSet());
    }
    if (linked) refreshBuildRange(proxy->getAllianceBuildPosition(owner), owner);
}

void BigMapLayer::drawRangeNode(const TerritoryOutline::DrawSet& draw) {
    engine::TileLayer* range = m_tiledMap ? m_tiledMap->getLayer(kRangeLayer) : nullptr;
    if (!range) return;
    const std::uint32_t first = range->getFirstGid();
    for (const auto& [key, piece] : draw) {
        if (piece.offset < 0) continue;
        range->setTileGID(first + static_cast<std::uint32_t>(piece.offset), piece.tile);
    }
}

void BigMapLayer::deleteRangeNode(const TerritoryOutline::ClearSet& clear) {
    engine::TileLayer* range = m_tiledMap ? m_tiledMap->getLayer(kRangeLayer) : nullptr;
    if (!range) return;
    for (const auto& [key, tile] : clear) {
        if (range->getTileAt(tile)) {
            range->setTileGID(0, tile);
        } else {
            range->removeGid(tile);
        }
    }
}
