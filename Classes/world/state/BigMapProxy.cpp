/*
 * Keeps the client's copy of the world map and feeds it from server messages. Elements and their
 * rectangles are stored under the index of their origin tile, marches under their army id, and
 * guild buildings also under their building id and their owner's list of positions. A handler
 * parses a message, stores the converted record and then calls the screen's callbacks, which look
 * the data up by tile or id; the store therefore has to come before the call. Placement checks and
 * requests to the server work from the same tables. Once the callbacks are cleared, window answers
 * and node changes are dropped unread.
 */
#include "world/state/BigMapProxy.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <string>
#include <utility>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ShopItem.h"
#include "core/EventManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/util/MapMath.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "engine/base/Log.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "world/state/CampaignManager.h"
#include "world/state/WorldConverters.h"
#include "world/state/WorldGuide.h"

namespace {

constexpr const char* kBigMapChannel = "BigMapLayer";
constexpr const char* kSignTimeKey = "Sign_Time";
constexpr float kPopMessageSeconds = 1.0f;
// The field of the node change that names its reason.
constexpr int kResonField = 1;

// Guide steps that the world map reports or checks.
constexpr int kGuideViewType = 1200;
constexpr int kGuideViewKey = 1201;
// The march-back step is checked by its key alone, so it has no type beside it, unlike the other
// two steps.
constexpr int kGuideMarchBackKey = 102;
constexpr int kGuideMarchType = 5800;
constexpr int kGuideMarchKey = 5801;

std::uint32_t ownRoleId() {
    return RoleProxy::getInstance()->m_roleInfo.m_roleId;
}

// A value that the schema does not know is kept among the unknown fields; the field then reads as absent.
bool holdsUnknownValue(const google::protobuf::Message& message, int fieldNumber) {
    const auto& unknown = message.GetReflection()->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        if (unknown.field(i).number() == fieldNumber) return true;
    }
    return false;
}

// Whether the notice holds the structure that its reason reads. Without it, the reason would apply a default
// structure: a march of id 0, or an element at tile (0, 0).
bool carriesPayload(const MsgProto::MsgS2CNewNode& notice) {
    using Notice = MsgProto::MsgS2CNewNode;
    // Army changes and placeholder updates pass without a structure because the handler does
    // nothing for them. There is no default case: a reason that is added to the schema but not
    // listed here reaches the final false and is skipped with a warning.
    switch (notice.m_reson()) {
        case Notice::cr_army_new:
        case Notice::cr_army_speedup:
        case Notice::cr_army_del: return notice.has_m_army();
        case Notice::cr_army_chg:
        case Notice::cr_placeholder_update: return true;
        case Notice::cr_city_new:
        case Notice::cr_city_del:
        case Notice::cr_invest_city: return notice.has_m_city();
        case Notice::cr_mine_update:
        case Notice::cr_mine_del:
        case Notice::cr_invest_mine: return notice.has_m_mine();
        case Notice::cr_tower_add:
        case Notice::cr_tower_del:
        case Notice::cr_tower_update:
        case Notice::cr_invest_tower: return notice.has_m_tower();
        case Notice::cr_boss_add:
        case Notice::cr_boss_del:
        case Notice::cr_boss_update: return notice.has_m_boss();
        case Notice::cr_build_update:
        case Notice::cr_build_del:
        case Notice::cr_invest_gbuild: return notice.has_m_build();
        case Notice::cr_planet_update: return notice.has_m_planet();
    }
    return false;
}

// Tiles are half-open: the far edge (x + w) lies outside.
bool holdsTile(const engine::Rect& rect, const engine::Vec2& tile) {
    // A rectangle at (10, 20) of size 2 x 2 holds x 10 and 11 and y 20 and 21, but not (12, 20).
    // Neighbours that share an edge therefore never claim the same tile, and a rectangle of size 0
    // holds none.
    return rect.origin.x <= tile.x && tile.x < rect.origin.x + rect.size.width && rect.origin.y <= tile.y &&
           tile.y < rect.origin.y + rect.size.height;
}

// Makes an empty record on the heap, lets the given converter fill it through a raw pointer, and
// hands the ownership to the caller. The converter must not keep or delete that pointer.
template <typename Record, typename Source, typename Convert>
std::unique_ptr<Record> convert(const Source& source, Convert fill) {
    auto record = std::make_unique<Record>();
    fill(record.get(), source);
    return record;
}

}  // namespace

BigMapProxy::BigMapProxy() = default;
BigMapProxy::~BigMapProxy() = default;

// ---- Queries ----

int BigMapProxy::getZ(const engine::Vec2& tile) const {
    // Saturated: a tile far off the map (the server names any) gets an index no tile of the map has.
    return Utils::toIntSaturated(static_cast<double>(tile.y) * m_mapSize.width + tile.x);
}

// Finds the element that covers a tile, including tiles other than its origin, which the index
// lookup alone would miss. It walks the rectangles and stops at the first match. Without a match
// `out` keeps its former value, so the caller has to preset it to something it can tell from a
// hit.
void BigMapProxy::findRange(const engine::Vec2& tile, engine::Rect& out) const {
    for (const auto& [key, rect] : m_rects) {
        if (holdsTile(rect, tile)) {
            out = rect;
            return;
        }
    }
}

// The pointer leads into the table itself, so a write through it changes the stored march, as the
// handling of a removed army does with the state. It must not be kept past the removal of that
// march.
DataStruct::CampaignArmy* BigMapProxy::getCampaignArmy(int armyId) {
    const auto found = m_campaigns.find(armyId);
    return found == m_campaigns.end() ? nullptr : &found->second;
}

const engine::Vec2* BigMapProxy::GetZByNodeid(int buildingId) const {
    const auto found = m_buildOrigins.find(buildingId);
    return found == m_buildOrigins.end() ? nullptr : &found->second;
}

// Returns a copy, so a callback that receives the list can add or remove positions without
// disturbing it. An unknown guild and one whose last position was removed both give an empty list.
std::vector<engine::Vec2> BigMapProxy::getAllianceBuildPosition(int guildId) const {
    const auto found = m_guildPositions.find(guildId);
    return found == m_guildPositions.end() ? std::vector<engine::Vec2>() : found->second;
}

// Tells whether the straight path from start to end meets the rectangle, edges included. First the
// endless line through both points is tested against the rectangle's two diagonals, then the path
// is ruled out when both its ends lie beyond the same side. Both tests are needed: the line from
// (0, 0) to (0.5, 0.5) runs through the rectangle (1, 1) to (3, 3), but the path ends before it,
// as both x are below 1.
bool BigMapProxy::judgeCampaignInRect(const engine::Vec2& start, const engine::Vec2& end, const engine::Rect& rect) {
    const float left = std::min(rect.minX(), rect.maxX());
    const float right = std::max(rect.minX(), rect.maxX());
    const float bottom = std::min(rect.minY(), rect.maxY());
    const float top = std::max(rect.minY(), rect.maxY());

    // f is 0 on the line and has opposite signs on its two sides. From (0, 0) to (4, 4), a = -4, b
    // = 4 and c = 0, so the corners (1, 3) and (3, 1) give 8 and -8 and the line passes between
    // them. When start equals end, all three factors are 0, each corner counts as crossed, and the
    // four side tests below decide alone whether the point lies inside.
    const float a = start.y - end.y;
    const float b = end.x - start.x;
    const float c = start.x * end.y - end.x * start.y;
    const auto f = [&](float x, float y) { return a * x + b * y + c; };
    const auto opposite = [](float p, float q) { return (p >= 0 && q <= 0) || (p <= 0 && q >= 0); };

    const bool lineCrosses = opposite(f(left, bottom), f(right, top)) || opposite(f(left, top), f(right, bottom));
    if (!lineCrosses) return false;
    // The comparisons are strict, so a path that just touches an edge still counts as meeting the
    // rectangle.
    if (start.x < left && end.x < left) return false;
    if (start.x > right && end.x > right) return false;
    if (start.y > top && end.y > top) return false;
    if (start.y < bottom && end.y < bottom) return false;
    return true;
}

bool BigMapProxy::judgeCampaignInRect(const engine::Vec2& start, const engine::Vec2& end, const engine::Vec2& corner1,
                                      const engine::Vec2& corner2) {
    // The corners may come in any order; sorting each axis by itself gives an origin with the
    // lowest values and a size that is not negative.
    const engine::Vec2 low(std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y));
    const engine::Vec2 high(std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y));
    return judgeCampaignInRect(start, end, engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y)));
}

// Whether a city may stand with `tile` as the lowest corner of its 2 x 2 tiles. Each of the four
// tiles is tested against the stored rectangles, so the answer covers what the server has sent so
// far. With an element of 2 x 2 at (10, 10), tile (9, 9) is refused because its fourth tile is
// (10, 10), while (8, 8) reaches no further than (9, 9) and is free.
bool BigMapProxy::checkTrasferCityRange(const engine::Vec2& tile) const {
    const engine::Vec2 tiles[] = {tile, {tile.x, tile.y + 1}, {tile.x + 1, tile.y + 1}, {tile.x + 1, tile.y}};
    for (const auto& [key, rect] : m_rects) {
        if (rect.size.width == 0 || rect.size.height == 0) continue;
        for (const auto& one : tiles) {
            if (holdsTile(rect, one)) return false;
        }
    }
    return true;
}

// Walks the known guild buildings and tells whether the territory of one meets the rectangle. The
// flag selects more than the side: buildings of the own guild count only while active, whereas
// those of others count in either state. So an inactive foreign building still blocks a placement,
// but an inactive own one lends no territory.
bool BigMapProxy::territoryMeets(const engine::Rect& rect, bool ownGuild) const {
    for (const auto& [buildingId, origin] : m_buildOrigins) {
        const auto* build = getMapElement<DataStruct::WorldBuild>(origin);
        // An origin can outlast its element, because removeItem() does not touch the table of
        // origins; such an entry is passed over.
        if (!build) continue;
        const bool own = build->m_friendType == MsgProto::E_self || build->m_friendType == MsgProto::E_guild_mem;
        if (own != ownGuild) continue;
        if (ownGuild && !build->m_isActive) continue;
        const auto* row = ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild,
                                                                              static_cast<int>(build->m_tableId));
        if (!row) continue;
        engine::Rect territory;
        Utils::GetBuildPowerRect(row, territory, build->m_rect);
        engine::Vec2 low;
        engine::Vec2 high;
        // The corners of the overlap are required by the call but not used; one overlap is enough
        // to end the search.
        if (Utils::IsTwoAreaIntersect(territory, rect, low, high)) return true;
    }
    return false;
}

bool BigMapProxy::IsPowerRangeIntersect(const engine::Rect& rect) const {
    // True means that the land is taken: it meets foreign territory or the black land. The
    // buildings are checked first, and the black land is consulted only when none of them is in
    // the way.
    if (territoryMeets(rect, false)) return true;
    return Utils::IsIntersectWithBlackLand(rect);
}

bool BigMapProxy::IsActivePowerRange(const engine::Rect& rect) const {
    return territoryMeets(rect, true);
}

// ---- Changes ----

bool BigMapProxy::removeItem(const engine::Vec2& tile) {
    // Drops the element and its rectangle together, since both hang on the same index; the result
    // tells only whether an element was there. For a guild building the origin and the guild's
    // position are separate entries, which RemoveGuildBuildServerNodeData() and
    // removeAlliancePosition() take out.
    const int key = getZ(tile);
    m_rects.erase(key);
    return m_elements.erase(key) > 0;
}

void BigMapProxy::removeCampaign(int armyId) {
    m_campaigns.erase(armyId);
}

// Forgets the marches that no longer concern the given window and returns their ids, so that the
// caller can drop whatever it keeps for them.
std::vector<int> BigMapProxy::removeCampaign(const engine::Rect& rect) {
    std::vector<int> gone;
    for (auto it = m_campaigns.begin(); it != m_campaigns.end();) {
        const auto& march = it->second;
        // States before E_GetMine are judged by the whole path, so a march crossing the window
        // stays although both its ends lie outside. From E_GetMine on, just the target tile
        // counts. The two tests treat the far edge differently: in a window from 10 to 20, a path
        // that touches x = 20 stays, but a target at x = 20 goes.
        const bool stays = march.m_state < DataStruct::CampaignArmy::E_GetMine
                               ? judgeCampaignInRect(march.m_viewFrom.origin, march.m_viewTo.origin, rect)
                               : holdsTile(rect, march.m_viewTo.origin);
        if (stays) {
            ++it;
            continue;
        }
        // The id has to be read before the erase, which destroys the entry and moves the iterator
        // on to the next one.
        gone.push_back(it->first);
        it = m_campaigns.erase(it);
    }
    return gone;
}

void BigMapProxy::RemoveGuildBuildServerNodeData(int buildingId) {
    m_buildOrigins.erase(buildingId);
}

void BigMapProxy::addAllianceBuildPosition(const engine::Vec2& origin, int guildId) {
    auto& list = m_guildPositions[guildId];
    // The same building is reported again by later windows and updates; without this test its
    // position would be listed twice and passed twice to the range callback.
    if (std::find(list.begin(), list.end(), origin) == list.end()) list.push_back(origin);
}

void BigMapProxy::removeAlliancePosition(int guildId, const engine::Vec2& origin) {
    const auto found = m_guildPositions.find(guildId);
    if (found == m_guildPositions.end()) return;
    auto& list = found->second;
    const auto at = std::find(list.begin(), list.end(), origin);
    if (at != list.end()) list.erase(at);
}

void BigMapProxy::RefreshLocalGuildBuildRange() {
    if (!onRefreshNode) return;
    // A copy: the screen may change the table while it redraws.
    const auto origins = m_buildOrigins;
    for (const auto& [buildingId, origin] : origins) {
        // The callback is tested before each call, not just once, because a call may lead to
        // clear(), which empties it while the loop is still running.
        if (onRefreshNode) onRefreshNode(RK_guild_building, origin);
    }
}

void BigMapProxy::updateMyCampaignTime(const DataStruct::CampaignArmy& march) {
    // Passes the march on as it is; the stored table is not updated here.
    if (onCampaignTime) onCampaignTime(march);
}

// Asks the server to move the city. An occupied place ends the call without a message, and too
// little gold ends it with a popup; gold equal to the price is enough. Cost types other than gold
// are sent without a check here.
void BigMapProxy::trasferCity(int costType, const engine::Vec2& tile) {
    if (!checkTrasferCityRange(tile)) return;
    if (costType == kCostGold) {
        // Without its shop row the price is unknown here; the server, which checks the gold itself, decides.
        if (const auto* row = ItemManager::getInstance()->getItem<ShopItem>(Item::IT_shop, kTransferShopRow)) {
            const auto gold = static_cast<std::int64_t>(RoleProxy::getInstance()->m_roleInfo.m_gold);
            if (gold < row->m_price) {
                UIManager::getInstance()->showAutoPopMsg(
                    Localization::getInstance()->getLocalization("NotEnoughGold.Common"), kPopMessageSeconds);
                return;
            }
        }
    }
    MsgProto::MsgC2SReqTrasferCity request;
    request.set_m_costtype(static_cast<std::uint32_t>(costType));
    // The casts cut fractions and have no room for negative values, so the tile must lie on the
    // map.
    request.mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(tile.x));
    request.mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(tile.y));
    sendRequest(std::move(request));
}

void BigMapProxy::clear() {
    m_elements.clear();
    m_rects.clear();
    m_campaigns.clear();
    m_buildOrigins.clear();
    m_guildPositions.clear();
    // The callbacks go together with the data, so the screen has to set them again before the next
    // window answer; until then the handlers return without storing anything. The window origin
    // and the map size are left as they were.
    onRefreshNode = nullptr;
    onRefreshCampaign = nullptr;
    onQueueCampaign = nullptr;
    onCampaignTime = nullptr;
    onTurretAttack = nullptr;
    onRefreshBuildRange = nullptr;
}

// Replacing an entry destroys the former record. Pointers taken from getMapElement() for this tile
// are dead afterwards, so anything still needed from the old record must be copied first.
void BigMapProxy::storeElement(int key, std::unique_ptr<DataStruct::BaseData> record) {
    m_elements.insert_or_assign(key, std::move(record));
}

// Starts the count-up timer of a scouting sign, keyed by its report id; id 0 means that there is
// no report and no timer. With a total of 600 seconds and 200 left, the timer starts at 400 and
// runs towards 600. Without the settings row both the total and the start are 0.
void BigMapProxy::addSignTimer(std::uint32_t reportId, std::uint32_t secondsLeft, std::uint32_t endTime) const {
    if (reportId == 0) return;
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kSignTimeKey);
    const double total = row ? row->m_Value : 0;
    // A report older than the sign's whole time counts from 0 rather than from below it.
    const double value = std::max(0.0, total - static_cast<double>(secondsLeft));
    DataStruct::TimerItem item;
    item.m_total = total;
    item.m_time = value;
    item.m_curSecond = static_cast<int>(static_cast<std::uint32_t>(value));
    // Starting one off the current second makes the two values differ from the beginning.
    item.m_lastSecond = item.m_curSecond + 1;
    item.m_isCountUp = true;
    // The tag carries the end time of the scouting, not an identifier.
    item.m_tag = static_cast<int>(endTime);
    TimerManager::getInstance()->addTimer(TimerKeys::of(TK_world_node, reportId), item);
}

// ---- Window and server messages ----

void BigMapProxy::refreshBigMap(const engine::Vec2& origin, const engine::Size& size) {
    MsgProto::MsgC2SReqDstView request;
    // The request names both the window being left and the one wanted. The stored origin is read
    // but not changed here, so it must still hold the old window when this is called.
    request.set_m_src_x(static_cast<std::uint32_t>(m_windowOrigin.x));
    request.set_m_src_y(static_cast<std::uint32_t>(m_windowOrigin.y));
    request.set_m_dst_x(static_cast<std::uint32_t>(origin.x));
    request.set_m_dst_y(static_cast<std::uint32_t>(origin.y));
    request.set_m_w(static_cast<std::uint32_t>(size.width));
    request.set_m_h(static_cast<std::uint32_t>(size.height));
    sendRequest(std::move(request));
}

void BigMapProxy::quitMap() {
    // Only tells the server; the stored elements and marches stay until clear().
    sendRequest(MsgProto::MsgC2SReqLeaveWorld());
}

// Takes over everything the server lists for a window. Each element is stored first and announced
// afterwards, so the screen finds it by its tile during the callback. Nothing is removed here:
// elements of earlier windows remain until removeItem() or clear(). The callback is tested again
// before each call, since an earlier one may have led to clear().
void BigMapProxy::handlesgS2CAckDstView(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckDstView>(body, length);
    if (!answer || !onRefreshNode) return;

    // A stored element is replaced; its stored rectangle stays.
    const auto place = [this](std::unique_ptr<DataStruct::BaseData> record, const engine::Rect& rect) {
        const int key = getZ(rect.origin);
        storeElement(key, std::move(record));
        m_rects.try_emplace(key, rect);
        return key;
    };

    for (const auto& city : answer->m_citys()) {
        auto record = convert<DataStruct::CastleInfo>(city, Utils::initializeCastleInfo);
        // Copied before the record is moved away; after place() the pointer is empty, yet the
        // origin is still needed for the callback.
        const auto rect = record->m_rect;
        addSignTimer(record->m_reportId, record->m_scoutLeft, record->m_scoutTime);
        place(std::move(record), rect);
        if (onRefreshNode) onRefreshNode(RK_city, rect.origin);
    }

    std::vector<int> owners;
    for (const auto& build : answer->m_build()) {
        auto record = std::make_unique<DataStruct::WorldBuild>();
        Utils::initializeWorldBuildInfo(*record, build);
        const auto rect = record->m_rect;
        // The answer builds a fresh record, so an outline already held by the old one is carried
        // over. This has to happen before place(), which destroys the old record.
        if (const auto* old = getMapElement<DataStruct::WorldBuild>(rect.origin); old && !old->m_outline.empty()) {
            record->m_outline = old->m_outline;
        }
        const int owner = static_cast<int>(record->m_ownerId);
        const int buildingId = static_cast<int>(record->m_buildId);
        addSignTimer(record->m_reportId, record->m_scoutLeft, record->m_scoutTime);
        place(std::move(record), rect);
        m_buildOrigins.insert_or_assign(buildingId, rect.origin);
        // Each owner is collected once, so a guild with three buildings in the answer gets a
        // single range call after the loop, with all three positions, instead of three calls with
        // partial lists.
        if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
        addAllianceBuildPosition(rect.origin, owner);
        if (onRefreshNode) onRefreshNode(RK_guild_building, rect.origin);
    }
    if (onRefreshBuildRange) {
        for (const int owner : owners) {
            if (onRefreshBuildRange) onRefreshBuildRange(getAllianceBuildPosition(owner), owner);
        }
    }

    // Takes the record by value, and with it the ownership, and serves the kinds that need neither
    // a sign timer nor an owner list.
    const auto placeAndTell = [&](auto record, int kind) {
        const auto rect = record->m_rect;
        place(std::move(record), rect);
        if (onRefreshNode) onRefreshNode(kind, rect.origin);
    };
    for (const auto& mine : answer->m_mines()) {
        placeAndTell(convert<DataStruct::ResourceInfo>(mine, Utils::initializeResourceInfo), RK_mine);
    }
    for (const auto& tower : answer->m_tower()) {
        placeAndTell(convert<DataStruct::TowerInfo>(tower, Utils::initiallizeTowerInfo), RK_tower);
    }
    for (const auto& boss : answer->m_boss()) {
        placeAndTell(convert<DataStruct::BossInfo>(boss, Utils::initiallizeBossInfo), RK_boss);
    }
    for (const auto& npc : answer->m_npcs()) {
        placeAndTell(convert<DataStruct::NPCInfo>(npc, Utils::initiallizeNPCInfo), RK_npc);
    }
    for (const auto& king : answer->m_kingcity()) {
        placeAndTell(convert<DataStruct::KingCastleInfo>(king, Utils::initiallizeKingCastleInfo), RK_king_castle);
    }
    for (const auto& planet : answer->m_planets()) {
        auto record = convert<DataStruct::PlanetInfo>(planet, Utils::initializePlanetInfo);
        const auto rect = record->m_rect;
        const int key = getZ(rect.origin);
        storeElement(key, std::move(record));
        // Unlike place(), this overwrites the rectangle, so a planet takes the extent of the
        // latest answer.
        m_rects.insert_or_assign(key, rect);
        if (onRefreshNode) onRefreshNode(RK_planet, rect.origin);
    }

    if (onRefreshCampaign) {
        const auto self = ownRoleId();
        for (const auto& army : answer->m_armys()) {
            DataStruct::CampaignArmy march;
            Utils::initializeCampaignArmy(&march, army);
            const int id = static_cast<int>(march.m_armyId);
            const bool own = march.m_roleId == self;
            m_campaigns.insert_or_assign(id, march);
            // Own marches are announced at once, while those of others are handed to the queue
            // callback. Without a queue callback a foreign march is still stored, just not
            // announced.
            if (own) {
                if (onRefreshCampaign) onRefreshCampaign(id);
            } else if (onQueueCampaign) {
                onQueueCampaign(id);
            }
        }
    }

    // Checked last, when the elements of the window are already stored and announced.
    if (WorldGuide::isStep(kGuideViewType, kGuideViewKey)) WorldGuide::checkGuide(kGuideViewKey);
}

// Applies a single change of the map. The notice has to pass four gates before the switch: it must
// parse, the screen must be listening, the reason must be known and the structure of that reason
// must be present. Most reasons then store or patch one record and announce its tile.
void BigMapProxy::handleMsgS2CNewNode(const unsigned char* body, unsigned short length) {
    const auto notice = parseMessage<MsgProto::MsgS2CNewNode>(body, length);
    if (!notice || !onRefreshNode || !onRefreshCampaign) return;
    // With an unknown reason m_reson() would return the schema's default, and the notice would be
    // carried out as a quite different change.
    if (!notice->has_m_reson() && holdsUnknownValue(*notice, kResonField)) {
        engine::logWarning("world map: a node change of an unknown reason is skipped");
        return;
    }
    if (!carriesPayload(*notice)) {
        engine::logWarning("world map: a node change of reason ", notice->m_reson(),
                           " without the element it changes is skipped");
        return;
    }

    const auto tell = [this](int kind, const engine::Vec2& tile) {
        if (onRefreshNode) onRefreshNode(kind, tile);
    };
    const auto originOf = [](const MsgProto::WorldView& view) { return Utils::getViewRect(view).origin; };
    std::vector<int> guilds;

    using Notice = MsgProto::MsgS2CNewNode;
    switch (notice->m_reson()) {
        case Notice::cr_army_new:
        case Notice::cr_army_speedup: {
            DataStruct::CampaignArmy march;
            Utils::initializeCampaignArmy(&march, notice->m_army());
            march.m_isSpeedUp = notice->m_reson() == Notice::cr_army_speedup;
            const int id = static_cast<int>(march.m_armyId);
            // Must be asked before the march is stored below, after which it would always be
            // known.
            const bool isNew = !m_campaigns.contains(id);
            // The view follows just the player's own outgoing marches, and only when they first
            // appear. A speed-up of a march already stored therefore does not pull the view away
            // from where the player has moved it.
            const bool follow = isNew && march.m_state == DataStruct::CampaignArmy::E_MoveTo &&
                                march.m_roleId == ownRoleId() &&
                                march.m_moveType != DataStruct::CampaignArmy::mt_touch &&
                                march.m_moveType != DataStruct::CampaignArmy::mt_planet_explore;
            m_campaigns.insert_or_assign(id, march);
            if (onRefreshCampaign) onRefreshCampaign(id);
            // Following starts after the refresh, so the screen has already been told of the march
            // it is to follow.
            if (follow) CampaignManager::getInstance()->openFollowCampaign(id);
            break;
        }
        case Notice::cr_army_del: {
            const auto& army = notice->m_army();
            if (army.m_uroleid() == ownRoleId() && WorldGuide::isKey(kGuideMarchBackKey)) {
                WorldGuide::startNextStep(kGuideMarchBackKey);
            }
            const int id = static_cast<int>(army.m_uarmyid());
            // The march is not erased here: it takes the final state from the notice, and the
            // screen is told to act on it. The entry leaves the table through removeCampaign(). An
            // id that is not stored is ignored, though the guide step above may still have
            // advanced.
            if (auto* stored = getCampaignArmy(id)) {
                stored->m_state = army.m_estate();
                if (onRefreshCampaign) onRefreshCampaign(id);
            }
            break;
        }
        case Notice::cr_army_chg:
        case Notice::cr_placeholder_update: break;
        case Notice::cr_city_new: {
            auto record = convert<DataStruct::CastleInfo>(notice->m_city(), Utils::initializeCastleInfo);
            const auto rect = record->m_rect;
            const int key = getZ(rect.origin);
            addSignTimer(record->m_reportId, record->m_scoutLeft, record->m_scoutTime);
            storeElement(key, std::move(record));
            // A new city overwrites the rectangle under its index, whereas a city in a window
            // answer keeps one that is already there. It is also announced by a kind of its own,
            // RK_city_changed.
            m_rects.insert_or_assign(key, rect);
            tell(RK_city_changed, rect.origin);
            break;
        }
        case Notice::cr_city_del: {
            // The record stays until the screen performs the refresh.
            const auto origin = originOf(notice->m_city().m_pos());
            if (getMapElement<DataStruct::CastleInfo>(origin)) tell(RK_city_removed, origin);
            break;
        }
        case Notice::cr_mine_update: {
            auto record = convert<DataStruct::ResourceInfo>(notice->m_mine(), Utils::initializeResourceInfo);
            const auto rect = record->m_rect;
            const int key = getZ(rect.origin);
            storeElement(key, std::move(record));
            m_rects.try_emplace(key, rect);
            tell(RK_mine, rect.origin);
            break;
        }
        case Notice::cr_mine_del: {
            const auto origin = originOf(notice->m_mine().m_pos());
            // As with cities, the record is left for the screen to remove, and a deletion for a
            // tile without a stored mine is not announced.
            if (getMapElement<DataStruct::ResourceInfo>(origin)) tell(RK_remove, origin);
            break;
        }
        case Notice::cr_tower_add:
        case Notice::cr_tower_update: {
            auto record = convert<DataStruct::TowerInfo>(notice->m_tower(), Utils::initiallizeTowerInfo);
            const auto rect = record->m_rect;
            const int key = getZ(rect.origin);
            storeElement(key, std::move(record));
            m_rects.try_emplace(key, rect);
            tell(RK_tower, rect.origin);
            break;
        }
        case Notice::cr_tower_del: {
            const auto origin = originOf(notice->m_tower().m_pos());
            if (getMapElement<DataStruct::TowerInfo>(origin)) tell(RK_remove, origin);
            break;
        }
        case Notice::cr_boss_add:
        case Notice::cr_boss_update: {
            auto record = convert<DataStruct::BossInfo>(notice->m_boss(), Utils::initiallizeBossInfo);
            const auto rect = record->m_rect;
            const int key = getZ(rect.origin);
            storeElement(key, std::move(record));
            m_rects.try_emplace(key, rect);
            tell(RK_boss, rect.origin);
            break;
        }
        case Notice::cr_boss_del: {
            const auto origin = originOf(notice->m_boss().m_pos());
            if (getMapElement<DataStruct::BossInfo>(origin)) tell(RK_remove, origin);
            break;
        }
        case Notice::cr_invest_mine: {
            const auto origin = originOf(notice->m_mine().m_pos());
            if (auto* mine = getMapElement<DataStruct::ResourceInfo>(origin)) {
                // Only this flag is taken from the notice; the rest of the stored mine stays, and
                // no sign timer is started.
                mine->m_isInvested = notice->m_mine().m_is_invested();
                tell(RK_mine, origin);
            }
            break;
        }
        case Notice::cr_invest_city: {
            const auto& city = notice->m_city();
            const auto origin = originOf(city.m_pos());
            // Patches the four scouting fields in place, so the other data of the city and
            // pointers to its record survive. A city that is not stored is skipped, as there is
            // nothing to patch.
            if (auto* stored = getMapElement<DataStruct::CastleInfo>(origin)) {
                stored->m_reportId = city.m_reportid();
                stored->m_scoutLeft = city.m_invest_time().m_leftsecond();
                stored->m_scoutTime = city.m_invest_time().m_dsttime();
                stored->m_scoutResult = city.m_invest_result();
                addSignTimer(stored->m_reportId, stored->m_scoutLeft, stored->m_scoutTime);
                tell(RK_city, origin);
            }
            break;
        }
        case Notice::cr_build_update: {
            auto record = std::make_unique<DataStruct::WorldBuild>();
            Utils::initializeWorldBuildInfo(*record, notice->m_build());
            const auto rect = record->m_rect;
            const auto* old = getMapElement<DataStruct::WorldBuild>(rect.origin);
            // `old` points at the record that storeElement() destroys below, so both the
            // comparison and the outline copy have to be done before it. A building counts as
            // changed when it is new here or its active flag flips; any other update announces the
            // building but leaves the range of its guild alone.
            const bool changed = !old || old->m_isActive != record->m_isActive;
            if (old && !old->m_outline.empty()) record->m_outline = old->m_outline;
            const int key = getZ(rect.origin);
            const int owner = static_cast<int>(record->m_ownerId);
            const int buildingId = static_cast<int>(record->m_buildId);
            addSignTimer(record->m_reportId, record->m_scoutLeft, record->m_scoutTime);
            storeElement(key, std::move(record));
            m_rects.try_emplace(key, rect);
            m_buildOrigins.insert_or_assign(buildingId, rect.origin);
            if (changed) {
                guilds.push_back(owner);
                addAllianceBuildPosition(rect.origin, owner);
            }
            tell(RK_guild_building, rect.origin);
            break;
        }
        case Notice::cr_build_del: {
            const auto origin = originOf(notice->m_build().m_pos());
            if (getMapElement<DataStruct::WorldBuild>(origin)) {
                // The removal is announced first: if the screen drops the building's entries
                // during that call, the second pass over the remaining buildings no longer
                // includes it.
                tell(RK_guild_building_removed, origin);
                RefreshLocalGuildBuildRange();
            }
            break;
        }
        case Notice::cr_invest_tower: {
            const auto& tower = notice->m_tower();
            const auto origin = originOf(tower.m_pos());
            if (auto* stored = getMapElement<DataStruct::TowerInfo>(origin)) {
                stored->m_reportId = tower.m_reportid();
                stored->m_scoutTime = tower.m_invest_time().m_dsttime();
                stored->m_scoutLeft = tower.m_invest_time().m_leftsecond();
                stored->m_scoutResult = tower.m_invest_result();
                addSignTimer(stored->m_reportId, stored->m_scoutLeft, stored->m_scoutTime);
                tell(RK_tower, origin);
            }
            break;
        }
        case Notice::cr_invest_gbuild: {
            const auto& build = notice->m_build();
            const auto origin = originOf(build.m_pos());
            // Patched in place like a scouted city, so the outline and the owner stay and the
            // guild's range needs no new call.
            if (auto* stored = getMapElement<DataStruct::WorldBuild>(origin)) {
                stored->m_reportId = build.m_reportid();
                stored->m_scoutLeft = build.m_invest_time().m_leftsecond();
                stored->m_scoutTime = build.m_invest_time().m_dsttime();
                stored->m_scoutResult = build.m_invest_result();
                addSignTimer(stored->m_reportId, stored->m_scoutLeft, stored->m_scoutTime);
                tell(RK_guild_building, origin);
            }
            break;
        }
        case Notice::cr_planet_update: {
            auto record = convert<DataStruct::PlanetInfo>(notice->m_planet(), Utils::initializePlanetInfo);
            const auto rect = record->m_rect;
            const int key = getZ(rect.origin);
            storeElement(key, std::move(record));
            m_rects.insert_or_assign(key, rect);
            tell(RK_planet, rect.origin);
            // Sent after the planet is stored, so a layer that reads it on this message finds the
            // new data.
            Utils::broadcastLayerMessage(LayerMessage::MT_planet_explore_changed);
            break;
        }
    }

    if (onRefreshBuildRange) {
        // Runs after the switch, so the building has already been announced when its guild's range
        // is drawn. The list holds at most one guild here, that of a changed building.
        for (const int guild : guilds) {
            if (onRefreshBuildRange) onRefreshBuildRange(getAllianceBuildPosition(guild), guild);
        }
    }
}

void BigMapProxy::handleMsgS2CAckMarch(const unsigned char* body, unsigned short length) {
    // The answer carries nothing; a body that does not parse still acknowledges the march.
    (void)parseMessage<MsgProto::MsgS2CAckMarch>(body, length);
    auto campaigns = CampaignManager::getInstance();
    const int followed = campaigns->getFollowCampaignId();

    // Centring on the own city ends following; the march just sent is followed again afterwards.
    BigMapAction action;
    action.action = BigMapAction::A_centre;
    action.rect = RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect;
    action.id = 0;
    // This order relies on the event being handled before the call returns; a handler that ran
    // later would end the following that the next step resumes.
    EventManager::getInstance()->dipatcherEvent(kBigMapChannel, action);

    campaigns->openFollowCampaign(followed);
    if (WorldGuide::isStep(kGuideMarchType, kGuideMarchKey)) WorldGuide::startNextStep(kGuideMarchKey);
    Utils::removePopup(true);
}

void BigMapProxy::handleMsgS2CTurretAttack(const unsigned char* body, unsigned short length) {
    const auto shot = parseMessage<MsgProto::MsgS2CTurretAttack>(body, length);
    if (!shot || !onTurretAttack) return;
    // Elements are stored under their origin tile, so the shot must name the origins of both the
    // tower and the boss. If either is not stored, the shot is not shown.
    auto* tower = getMapElement<DataStruct::TowerInfo>(engine::Vec2(shot->m_pos().m_x(), shot->m_pos().m_y()));
    auto* boss = getMapElement<DataStruct::BossInfo>(engine::Vec2(shot->m_pos_boss().m_x(), shot->m_pos_boss().m_y()));
    if (tower && boss) onTurretAttack(*tower, *boss);
}
