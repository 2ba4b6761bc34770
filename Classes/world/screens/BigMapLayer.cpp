/*
 * Runs the world map screen: init loads the tile map into a zooming view, shows the player's own
 * marches and registers callbacks with BigMapProxy, which holds the map's data. Refreshes reported
 * through these callbacks are partly queued, and update works off a limited number per frame.
 * refreshMapElement then reads the element from the proxy and draws or removes it, with getZ of
 * its rectangle as the common key. removeTile goes the other way, dropping drawings and data once
 * the window has left an element. The destructor clears the shared state only if this screen is
 * still the registered one.
 */
#include "world/screens/BigMapLayer.h"

#include <algorithm>
#include <cmath>

#include "base/ResourceNames.h"
#include "battle/state/WorldBossProxy.h"
#include "config/Item.h"
#include "config/ItemManager.h"
#include "config/rows/CityItem.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/MapComponentItem.h"
#include "config/rows/PlanetItem.h"
#include "config/rows/ResourceItem.h"
#include "config/rows/TurretItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/UIFactory.h"
#include "core/data/FromTypes.h"
#include "core/data/OpenGuildBuildingFor.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "engine/base/Clock.h"
#include "engine/scene/Actions.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "world/screens/BossLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignManager.h"
#include "world/state/PlanetProxy.h"
#include "world/state/SmallMapProxy.h"
#include "world/state/WorldRecords.h"

namespace {

// The whole tiles x0 <= x < x1, y0 <= y < y1 of a tile rectangle: an element's corners truncated, as its tiles are
// counted, or the window's rounded up, as a tile lies in it when it is not left of its origin.
struct TileSpan {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    // An origin of 3.4 with a width of 2 truncates to tiles 3 and 4; rounded up it covers 4 and 5,
    // since tile 3 begins left of the origin and tile 5 lies before the end at 5.4.
    static TileSpan of(const engine::Rect& rect, bool roundUp = false) {
        const auto whole = [roundUp](double value) {
            // Saturating keeps a huge coordinate within int, where a plain cast would be
            // undefined.
            return Utils::toIntSaturated(roundUp ? std::ceil(value) : value);
        };
        // The sum is made in double, because a float sum of large coordinates can lose whole
        // tiles.
        return {whole(rect.origin.x), whole(rect.origin.y), whole(static_cast<double>(rect.origin.x) + rect.size.width),
                whole(static_cast<double>(rect.origin.y) + rect.size.height)};
    }
    // Spans that do not touch give a reversed result: 0 to 3 and 5 to 8 meet as 5 to 3. empty
    // therefore tests with >= and not for equality.
    TileSpan meet(const TileSpan& other) const {
        return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
    }
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Zeroes the number of each tile of the span that has no sprite, so that the window does not bring the tile back.
// Only the part on the layer is walked: a server may send a rectangle reaching far past the map. Gives the number of
// tiles walked.
std::uint64_t clearHiddenTiles(engine::TileLayer& layer, const TileSpan& span) {
    const engine::Size size = layer.getLayerSize();
    const TileSpan onLayer = span.meet({0, 0, Utils::toIntSaturated(size.width), Utils::toIntSaturated(size.height)});
    // This also keeps reversed spans away from the unsigned product at the end, where a negative
    // side would become a huge number.
    if (onLayer.empty()) return 0;
    for (int y = onLayer.y0; y < onLayer.y1; ++y) {
        for (int x = onLayer.x0; x < onLayer.x1; ++x) {
            const engine::Vec2 part(static_cast<float>(x), static_cast<float>(y));
            if (layer.getTileGIDAt(part) != 0 && !layer.getTileAt(part)) layer.removeGid(part);
        }
    }
    // Each side is widened before multiplying, as 50000 by 50000 tiles would already overflow an
    // int.
    return static_cast<std::uint64_t>(onLayer.x1 - onLayer.x0) * static_cast<std::uint64_t>(onLayer.y1 - onLayer.y0);
}

constexpr const char* kFieldMusic = "Mus_field";
// The relation of an element that is the player's own.
constexpr int kOwnerSelf = 1;
// An NPC camp of this resource type is a relic, drawn with its own animation.
constexpr int kRelicResType = 7;
constexpr int kRelicAnimation = 92013;
constexpr int kKingCastleAnimation = 999;
// The background leaves this much of its width unused when shifted.
constexpr float kBackgroundMargin = 10;
constexpr float kPopFadeSeconds = 0.3f;
constexpr float kPopScaleSeconds = 0.5f;
constexpr float kPopDecorationSeconds = 0.5f;
// Sky decorations: the panel is a grid of cells of this side, each sprite inset into its cell.
constexpr float kSkyCell = 128;
constexpr float kSkyInset = 56;
constexpr int kSkyLastCell = 20;
constexpr float kPercent = 100;

// The kinds that may replace a draw waiting in addrefreshNodes. RK_cover_off is not one of them,
// as it takes off a city's cover and leaves the city.
bool isRemoval(int kind) {
    return kind == RK_remove || kind == RK_city_removed || kind == RK_guild_building_removed;
}

// elementRange reports that nothing was found by a rectangle without area, so this is the test for
// a found element.
bool hasArea(const engine::Rect& rect) {
    return rect.size.width > 0 && rect.size.height > 0;
}

// A reference into the role's data, so each call sees the current state of the city.
const DataStruct::CastleInfo& ownCity() {
    return RoleProxy::getInstance()->m_roleInfo.m_castle;
}

template <typename Row>
const Row* row(Item::ItemType type, int id) {
    return ItemManager::getInstance()->getItem<Row>(type, id);
}

// The screen whose callbacks BigMapProxy holds, so that a screen ending after another one has registered leaves the
// other's registration alone.
BigMapLayer* g_registered = nullptr;

}  // namespace

const std::string& BigMapLayer::getKey() {
    static const std::string key(Res::path_BigMapLayer);
    return key;
}

BigMapLayer::BigMapLayer() : BaseLayer(getKey()) {}

BigMapLayer::~BigMapLayer() {
    unscheduleUpdate();
    // Once a newer screen has registered, the proxies hold its data and clearing them would empty
    // its map. A screen whose init failed never registered, so it also stops here.
    if (g_registered != this) return;
    g_registered = nullptr;
    BigMapProxy::getInstance()->quitMap();
    BigMapProxy::getInstance()->clear();
    CampaignManager::getInstance()->clear();
}

bool BigMapLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    engine::Panel* root = getRootPanel();
    if (!root) return false;

    for (const char* name : {"panel_middle", "panel_x", "panel_y", "panel_z"}) widget(name).setVisible(false);

    engine::Widget& background = widget("img_bg1");
    // The background is shifted left by a random share of its spare width: 2000 wide over a root
    // of 1136, it moves by up to 854.
    const float range = background.getContentSize().width - root->getContentSize().width - kBackgroundMargin;
    background.setPositionX(-(engine::random::unit() * range));

    scheduleUpdate();
    initMapBckgroudItem();

    m_tiledMap = engine::TileMap::create(kMapFile);
    if (!m_tiledMap) return false;  // the map's reader has said why

    const engine::Size rootSize = root->getContentSize();
    m_scrollView =
        engine::ZoomScrollView::create({rootSize.width, rootSize.height - kViewHeightMargin}, m_tiledMap.get());
    m_scrollView->setDelegate(this);
    m_scrollView->setContentSize(m_tiledMap->getContentSize());
    m_scrollView->setBounceable(false);
    m_scrollView->setClippingToBounds(true);
    m_scrollView->setInertiaFactor(kInertiaFactor);
    m_scrollView->setMinScale(kMinZoom);
    m_scrollView->setMaxScale(kMaxZoom);
    m_scrollView->setTouchEnabled(true);
    m_scrollView->setPosition({0, kViewBottom});
    root->addChild(m_scrollView.get());
    m_scrollView->setZoomScale(kStartZoom);

    // Neither the root nor this layer swallows touches, so that a touch can go on to other
    // listeners.
    root->setSwallowTouches(false);
    setTouchMode(TouchMode::oneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);

    widget("panel_top").setLocalZOrder(kTopPanelZ);
    m_timePanel = &widget("panel_time");
    m_skyPanel = findWidget<engine::Panel>("panel_sky_item");

    // The view starts at the own city; applyOpenReason relies on this and moves it only for
    // another target.
    initializeCastlePosition(ownCity().m_rect);

    // Ordered by army id, so that the bars stack the same way every time.
    std::map<int, DataStruct::CampaignArmy> own(ownCity().m_armies.begin(), ownCity().m_armies.end());
    for (auto& [id, march] : own) {
        // The loop works on copies, so the entries in the role's data stay as they are.
        checkRelicCampaignArmy(march);
        addCampaignTime(march);
    }

    Utils::broadcastLayerMessage(LayerMessage::MT_world_map_ready);

    // onRefreshNode and onQueueCampaign only queue work for update, while onRefreshCampaign acts
    // at once. All of them capture this screen, so they must not be called after it has ended.
    auto& proxy = *BigMapProxy::getInstance();
    proxy.onRefreshNode = [this](int kind, const engine::Vec2& tile) { addrefreshNodes(kind, tile); };
    proxy.onRefreshCampaign = [this](int armyId) { refreshCampaign(armyId); };
    proxy.onQueueCampaign = [this](int armyId) { addRefreshCampaign(armyId); };
    proxy.onCampaignTime = [this](const DataStruct::CampaignArmy& march) { addCampaignTime(march); };
    proxy.onTurretAttack = [this](DataStruct::TowerInfo& tower, DataStruct::BossInfo& boss) {
        attackBoss(tower, boss);
    };
    proxy.onRefreshBuildRange = [this](const std::vector<engine::Vec2>& origins, int guildId) {
        refreshBuildRange(origins, guildId);
    };
    // Set after the last early return, so that a screen counts as registered only once its
    // callbacks are in place.
    g_registered = this;

    switchNewGuideState(NewGuideProxy::getInstance()->isNewGuideActive());
    SoundManager::getInstance()->playSound(kFieldMusic);
    // Comes last because it moves the view and may put frames on the map, which must both exist by
    // then.
    applyOpenReason();
    return true;
}

// A reason dealt with here is set back to 0. The others stay in m_openReason for later steps, such
// as FT_bag, which refreshMapElement uses when it draws the own city.
void BigMapLayer::applyOpenReason() {
    DataStruct::fromTypes reason = DataStruct::FT_none;
    engine::Vec2 position;
    // Another shape is read as no parameter: the view stays on the own city.
    if (!Param::probe(getParam(), reason, position)) return;
    m_openReason = reason;
    m_openPosition = position;
    // A single tile, since moveToPosition takes a rectangle.
    const engine::Rect atPosition(position, {1, 1});
    switch (reason) {
        case DataStruct::FT_world_boss: moveToPosition(WorldBossProxy::getInstance()->m_targetRect, false); break;
        // Nothing to move: the view is already at the own city, which pops in when its RK_city
        // refresh is drawn.
        case DataStruct::FT_bag: break;
        case DataStruct::FT_talent_skill: addGankRangeFrame(getElementCenterPosition(ownCity().m_rect)); break;
        case DataStruct::FT_mini_map:
            moveToPosition(SmallMapProxy::getInstance()->getSelectedRect(), false);
            m_openReason = 0;
            break;
        case DataStruct::FT_goto_position:
            moveToPosition(atPosition, false);
            m_openReason = 0;
            break;
        case DataStruct::FT_world_search:
            moveToPosition(atPosition, false);
            openWorldSearch();
            m_openReason = 0;
            break;
        case DataStruct::FT_guild_building: openPlacementFrame(true); break;
        default:
            // The view already stands on the own city after initializeCastlePosition, so only
            // another target moves it.
            if (position != ownCity().m_rect.origin) moveToPosition(atPosition, false);
            m_openReason = 0;
            break;
    }
}

// Called with atSetUp while the screen is being opened, when the view may jump to the place.
// Without it, the look and new-at-city purposes leave the view where the player has it.
void BigMapLayer::openPlacementFrame(bool atSetUp) {
    const Param* pending = BigMapProxy::getInstance()->m_pendingGuildBuild.get();
    if (!pending) return;
    // The chain's shape tells its form; the purpose may come as the enumeration or as a plain int.
    int type = DataStruct::EOGB_LOOK;
    int a = 0;
    int b = 0;
    engine::Vec2 position;
    engine::Rect rect;
    DataStruct::E_OPEN_GUILD_BUILDING_FOR purpose = DataStruct::EOGB_LOOK;
    // Copies the purpose into type only after a successful read, so that a form that does not
    // match leaves type for the next attempt.
    const auto take = [&](bool read) {
        if (read) type = purpose;
        return read;
    };
    // The forms are tried from the shortest to the longest. A lone number means a new building at
    // the city; the form with a rectangle is accepted only at set-up, and a shape that fits none
    // ends the call.
    if (pending->tryGetParam(a)) {
        type = DataStruct::EOGB_NEW_AT_CITY;
    } else if (atSetUp && (take(pending->tryGetParam(purpose, rect)) || pending->tryGetParam(type, rect))) {
    } else if (take(pending->tryGetParam(purpose, a, position)) || pending->tryGetParam(type, a, position)) {
    } else if (take(pending->tryGetParam(purpose, a, b, position)) || pending->tryGetParam(type, a, b, position)) {
    } else {
        return;
    }
    switch (type) {
        case DataStruct::EOGB_LOOK:
            if (atSetUp) moveToPosition(rect, false);
            break;
        case DataStruct::EOGB_NEW_AT_CITY:
            if (atSetUp) {
                moveToPosition(ownCity().m_rect, false);
                addTrasferCityAnimation(getElementCenterPosition(ownCity().m_rect), 1, a, 0);
            } else {
                // The centre of what the view shows now; the view stays.
                const engine::Rect& view = BigMapProxy::getInstance()->m_viewRect;
                // m_viewRect is already in map points, so half its size is added to the origin:
                // (100, 200) with 800 by 600 gives (500, 500).
                addTrasferCityAnimation({view.origin.x + view.size.width / 2, view.origin.y + view.size.height / 2}, 1,
                                        a, 0);
            }
            break;
        case DataStruct::EOGB_NEW_AT_POINT:
            // Here position is a point on the map: the frame takes it as it is and the view needs
            // the tile under it. For EOGB_MOVE it is a tile, and the frame needs its centre
            // instead.
            moveToPosition({getTilePositionAt(position), {1, 1}}, false);
            addTrasferCityAnimation(position, 1, a, 0);
            break;
        case DataStruct::EOGB_MOVE: {
            const engine::Rect tile(position, {1, 1});
            moveToPosition(tile, false);
            // Mode 2 with both numbers stands for moving; the new-building cases pass 1 and leave
            // the last number 0.
            addTrasferCityAnimation(getElementCenterPosition(tile), 2, a, b);
            break;
        }
        default: break;
    }
}

void BigMapLayer::openWorldSearch() {
    Utils::createPopup(std::string(Res::path_Velmara_Layer), "", nullptr, false, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void BigMapLayer::onExit() {
    BaseLayer::onExit();
}

void BigMapLayer::update(float) {
    // The signs put aside for the tile menu come back once its node is gone from the map. This is
    // polled each frame, so whatever closes the menu need not report it.
    if (!m_signsUnderMenu.empty() && (!m_tiledMap || !m_tiledMap->getChildByTag(kTileHudTag))) {
        showSignsUnderTileMenu();
    }
    // Each entry leaves its queue before it is performed, so that a refresh that queues again is kept.
    for (int done = 0; done < kTilesPerFrame && !m_refreshNodes.empty(); ++done) {
        // Copied, because the erase on the next line destroys the queued entry.
        const RefreshData entry = m_refreshNodes.begin()->second;
        m_refreshNodes.erase(m_refreshNodes.begin());
        refreshMapElement(entry.kind, entry.tile);
    }
    for (int done = 0; done < kMarchesPerFrame && !m_refreshCampaigns.empty(); ++done) {
        // Marches are taken in the order they were queued.
        const int armyId = m_refreshCampaigns.front();
        m_refreshCampaigns.pop_front();
        refreshCampaign(armyId);
    }
}

// Keeps one entry per tile, keyed by getZ. Of two draws the first kind stands; when RK_city waits
// and RK_city_removed arrives, the entry turns into the removal. The drawing reads the proxy only
// when its turn comes, so a waiting entry still shows the latest data.
void BigMapLayer::addrefreshNodes(int kind, engine::Vec2 tile) {
    const auto [queued, added] = m_refreshNodes.try_emplace(getZ(tile), RefreshData{tile, kind});
    if (added) return;
    // A removal must not be lost behind a draw that is still waiting; a waiting removal stays as it is.
    if (isRemoval(kind) && !isRemoval(queued->second.kind)) queued->second = RefreshData{tile, kind};
}

void BigMapLayer::addRefreshCampaign(int armyId) {
    // An id waits at most once; after update has taken it out it can be queued again.
    if (std::find(m_refreshCampaigns.begin(), m_refreshCampaigns.end(), armyId) != m_refreshCampaigns.end()) return;
    m_refreshCampaigns.push_back(armyId);
}

// Asks this screen's own findRange first and the proxy only if that finds no area. The origin can
// be used even without a match, so callers may pass it on to removeItem.
engine::Rect BigMapLayer::elementRange(engine::Vec2 tile) const {
    // Without a match the rectangle stays an empty one at the tile itself, never at the map's origin.
    engine::Rect rect(tile, {0, 0});
    findRange(tile, rect);
    if (!hasArea(rect)) BigMapProxy::getInstance()->findRange(tile, rect);
    return rect;
}

void BigMapLayer::refreshMapElement(int kind, engine::Vec2 tile) {
    if (kind == 3) return;
    auto& proxy = *BigMapProxy::getInstance();
    // The view may have moved while the entry waited. A tile no longer displayed is not drawn, and
    // its data is dropped from the proxy.
    if (!isTilePositionInDisplayRect(tile)) {
        proxy.removeItem(tile);
        return;
    }
    switch (kind) {
        case RK_city:
        case RK_city_changed: {
            const auto* city = proxy.getMapElement<DataStruct::CastleInfo>(tile);
            // The element may have gone since the refresh was queued; the other drawing cases
            // check for this as well.
            if (!city) return;
            const bool own = city->m_owner == kOwnerSelf;
            // A changed city of the player's own always pops in. On a plain RK_city it does so
            // only when the screen was opened with FT_bag, and only once, as the reason is reset
            // after the drawing.
            const bool popIn = kind == RK_city_changed ? own : own && m_openReason == DataStruct::FT_bag;
            drawCity(*city, popIn);
            if (kind == RK_city && popIn) m_openReason = 0;
            RefreshBuildTrasfer();
            break;
        }
        case RK_mine: {
            const auto* mine = proxy.getMapElement<DataStruct::ResourceInfo>(tile);
            if (!mine) return;
            if (const auto* found = row<ResourceItem>(Item::IT_resources, static_cast<int>(mine->m_tableId))) {
                drawElement(found->m_GID, mine->m_rect);
            }
            break;
        }
        case RK_tower: {
            const auto* tower = proxy.getMapElement<DataStruct::TowerInfo>(tile);
            if (!tower) return;
            // A tower that is down loses its animation and sign, but its entry stays in the proxy.
            if (!tower->m_isLive) {
                removeMapNodeAnimation(tower->m_rect);
                removeBuildingSign(tower->m_rect);
            } else if (const auto* found = row<TurretItem>(Item::IT_turret, static_cast<int>(tower->m_tid))) {
                drawElement(found->m_GID, tower->m_rect);
            }
            break;
        }
        case RK_boss:
            if (auto* boss = proxy.getMapElement<DataStruct::BossInfo>(tile)) refreshBossPanel(*boss);
            break;
        case RK_npc: {
            const auto* npc = proxy.getMapElement<DataStruct::NPCInfo>(tile);
            if (!npc) return;
            if (const auto* found = row<ResourceItem>(Item::IT_resources, static_cast<int>(npc->m_tableId))) {
                drawElement(found->m_ResType == kRelicResType ? kRelicAnimation : found->m_GID, npc->m_rect);
            }
            break;
        }
        case RK_remove:
            // With leftWindow false the element goes even if it still lies in the window.
            if (engine::TileLayer* ground = m_tiledMap->getLayer(kGroundLayer)) removeTile(*ground, tile, false);
            break;
        case RK_city_removed: {
            // Looked up once, before any removal: elementRange may depend on the proxy's entry,
            // which removeItem drops further down.
            const engine::Rect rect = elementRange(tile);
            removeBuildRange(rect);
            removeBuildingSign(rect);
            removeMapNodeAnimation(rect);
            removeCityCoverAnimation(rect);
            removeFireAnimation(rect);
            // The gank icon goes as well: once the rectangle is gone nothing else could find it.
            removeGankAnimation(rect);
            proxy.removeItem(rect.origin);
            removeMarchesOutsideWindow();
            break;
        }
        // Takes off the cover alone; the city and its data stay.
        case RK_cover_off: removeCityCoverAnimation(elementRange(tile)); break;
        case RK_king_castle: {
            const auto* king = proxy.getMapElement<DataStruct::KingCastleInfo>(tile);
            if (!king) return;
            const int key = getZ(king->m_rect);
            // Drawn without drawElement, and so without a building sign.
            addMapNodeAnimation(kKingCastleAnimation, key, king->m_rect, 1.0f, 0);
            addBuildRange(key, king->m_rect);
            break;
        }
        case RK_guild_building: {
            const auto* building = proxy.getMapElement<DataStruct::WorldBuild>(tile);
            if (!building) return;
            const auto* found = row<GuildBuildItem>(Item::IT_alliancebuild, static_cast<int>(building->m_tableId));
            if (!found) return;
            drawElement(found->m_Pic_id, building->m_rect);
            RefreshBuildTrasfer();
            break;
        }
        case RK_guild_building_removed: {
            const engine::Rect rect = elementRange(tile);
            removeBuildRange(rect);
            removeBuildingSign(rect);
            removeMapNodeAnimation(rect);
            removeRange(rect.origin);
            proxy.removeItem(rect.origin);
            break;
        }
        case RK_planet: {
            const auto* planet = proxy.getMapElement<DataStruct::PlanetInfo>(tile);
            if (!planet) return;
            const int tableId = static_cast<int>(planet->m_tableId);
            if (const auto* found = row<PlanetItem>(Item::IT_planet, tableId)) {
                // Planets are scaled by their own size and put at kPlanetZ, unlike the elements
                // drawn with the default values.
                drawElement(found->m_picid, planet->m_rect, PlanetProxy::getInstance()->getPlanetSize(tableId),
                            kPlanetZ);
            }
            break;
        }
        default: break;
    }
}

// Animation and build range share one key made from the rectangle. Whoever removes the element
// must pass the same rectangle, which elementRange provides for any of its tiles.
void BigMapLayer::drawElement(int graphic, const engine::Rect& rect, float scale, int zOrder) {
    const int key = getZ(rect);
    addMapNodeAnimation(graphic, key, rect, scale, zOrder);
    addBuildingSign(rect);
    addBuildRange(key, rect);
}

void BigMapLayer::drawCity(const DataStruct::CastleInfo& city, bool popIn) {
    const auto* found = row<CityItem>(Item::IT_city, static_cast<int>(city.m_level));
    // A level without a table row draws nothing at all, so cover, fire and gank icon do not appear
    // without their city.
    if (!found) return;
    drawElement(found->m_GID, city.m_rect);
    addCityCoverAnimation(city);
    addFireAnimation(city);
    addGankAnimation(city);
    // Must come after the calls above, since it animates the nodes they have just made.
    if (popIn) popInCity(city.m_rect);
}

void BigMapLayer::popInCity(const engine::Rect& rect) {
    if (engine::Node* animation = getMapNodeAnimationByRange(rect)) {
        // Opacity has to cascade, or child nodes would show at full strength during the fade.
        animation->setCascadeOpacityEnabled(true);
        animation->setScale(0);
        animation->setOpacity(0);
        // Both run at once: the fade ends after 0.3 seconds, while the scaling takes 0.5 and
        // overshoots slightly before it settles at 1.
        animation->runAction(engine::Spawn::create(
            {engine::FadeIn::create(kPopFadeSeconds),
             engine::Ease::create(engine::EaseCurve::BackOut, engine::ScaleTo::create(kPopScaleSeconds, 1.0f))}));
    }
    // Sign and cover only fade, without scaling; a city may lack either, hence the null test.
    const auto fadeIn = [](engine::Node* node) {
        if (!node) return;
        node->setCascadeOpacityEnabled(true);
        node->setOpacity(0);
        node->runAction(engine::FadeIn::create(kPopDecorationSeconds));
    };
    fadeIn(getBuildingSignByRange(rect));
    fadeIn(getCityCoverAnimationByRange(rect));
}

// A boss panel is made once per rectangle and then reused. A dead boss is only hidden, so that one
// alive again at the same place gets its panel back; removeTile is what discards it.
void BigMapLayer::refreshBossPanel(DataStruct::BossInfo& boss) {
    const int key = getZ(boss.m_rect);
    const auto shown = m_bossLayers.find(key);
    if (!boss.m_isLive) {
        if (shown != m_bossLayers.end()) shown->second->setVisible(false);
        return;
    }
    if (shown != m_bossLayers.end()) {
        shown->second->updateInfo(boss);
        shown->second->setVisible(true);
        return;
    }
    const engine::Ref<BossLayer> panel =
        UIFactory::getInstance()->createLayer(Res::path_BossPanelLayer).as<BossLayer>();
    if (!panel) return;
    panel->updateInfo(boss);
    // Chosen by m_tid when the panel is made; later refreshes go through updateInfo alone.
    panel->addBossAnimation(static_cast<int>(boss.m_tid));
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(getElementCenterPosition(boss.m_rect));
    m_tiledMap->addChild(panel.get());
    panel->setTouchEnabled(false);
    m_bossLayers.emplace(key, panel);
    addBuildRange(key, boss.m_rect);
}

// leftWindow tells why the tile goes: true when the window has moved off it, false when the
// element itself is removed. In the first case the drawings stay as long as another tile of the
// element is in view.
void BigMapLayer::removeTile(engine::TileLayer& layer, engine::Vec2 tile, bool leftWindow) {
    if (layer.getLayerName() != kGroundLayer) return;
    const engine::Rect rect = elementRange(tile);
    if (hasArea(rect)) {
        const TileSpan element = TileSpan::of(rect);
        // In one rebuild of the window, an element met before lost the numbers of its hidden tiles then; of those,
        // only the tile leaving now has lost its sprite since. A large element is walked once, not per tile.
        bool met = false;
        if (leftWindow && m_rebuildingWindow) {
            met = std::find(m_elementsMetInRebuild.begin(), m_elementsMetInRebuild.end(), rect) !=
                  m_elementsMetInRebuild.end();
            if (!met) m_elementsMetInRebuild.push_back(rect);
        }
        m_tilesLookedAtByWindowHook +=
            clearHiddenTiles(layer, met ? element.meet(TileSpan::of({tile, {1, 1}})) : element);
        // The window is rounded up so that a tile cut by its left edge counts as gone. Element
        // tiles 10 to 13 are still shown with the window starting at 12.5, which rounds to 13, but
        // not at 13.2, which rounds to 14.
        const bool stillShown = !element.meet(TileSpan::of(getMapCurrentRect(), true)).empty();
        if (!leftWindow || !stillShown) {
            removeBuildRange(rect);
            removeBuildingSign(rect);
            removeFireAnimation(rect);
            if (const auto boss = m_bossLayers.find(getZ(rect)); boss != m_bossLayers.end()) {
                // The map holds the panel as a child as well, so it is taken off there before the
                // entry is erased.
                boss->second->removeFromParent();
                m_bossLayers.erase(boss);
            }
            removeMapNodeAnimation(rect);
            removeCityCoverAnimation(rect);
            removeGankAnimation(rect);
            removeRange(rect.origin);
            // The data goes last, after the drawings that belong to it.
            BigMapProxy::getInstance()->removeItem(rect.origin);
        }
    }
    // Done for tiles without an element too, since marches cross empty ground.
    removeMarchesOutsideWindow();
}

void BigMapLayer::removeMarchesOutsideWindow() {
    // The proxy drops the marches and returns their ids; their lines belong to CampaignManager and
    // have to be removed separately, or they would stay on the map.
    const std::vector<int> gone = BigMapProxy::getInstance()->removeCampaign(getMapCurrentRect());
    if (!gone.empty()) CampaignManager::getInstance()->removeCampaignLine(gone);
}

// ---- Sky decorations ----

void BigMapLayer::initMapBckgroudItem() {
    // The sky panel is left as the layout draws it: no drifting sprites are seeded.
}

// Returns null when the image is missing or has no width, and the caller must allow for that.
engine::Ref<engine::Node> BigMapLayer::createMapItem(engine::Vec2 cell, const MapComponentItem& item) {
    const engine::Ref<engine::ImageView> image = engine::ImageView::create(item.m_resource);
    if (!image || image->getImageSize().width <= 0) return nullptr;
    // The table gives percentages: a range of 80 to 120 yields a scale between 0.8 and 1.2.
    const float scale = static_cast<float>(engine::random::between(item.m_minscale, item.m_maxscale)) / kPercent;
    const float alpha = static_cast<float>(engine::random::between(item.m_minalpha, item.m_maxalpha)) / kPercent;
    image->setScale(scale);
    // An alpha of 50 becomes 0.5 and then 127. The table's values must stay within 0 to 100 to fit
    // the byte.
    image->setOpacity(static_cast<std::uint8_t>(static_cast<int>(alpha * 255)));
    // moveMapGroundItem finds the sprite's table row again through this tag.
    image->setTag(item.m_id);
    image->setAnchorPoint({0.5f, 0.5f});
    // Cell 2 gives 2 * 128 + 56 = 312.
    image->setPosition({cell.x * kSkyCell + kSkyInset, cell.y * kSkyCell + kSkyInset});
    return image;
}

void BigMapLayer::moveMapGroundItem(float dx, float dy) {
    if (!m_skyPanel) return;
    const engine::Rect panel({0, 0}, m_skyPanel->getContentSize());
    // Turns a coordinate into a cell from 0 to 20, ignoring its sign: 300 lies in cell 2, and -60
    // in cell 0.
    const auto cellOf = [](float coordinate) {
        return std::clamp(std::floor(std::abs(coordinate) / kSkyCell), 0.0f, static_cast<float>(kSkyLastCell));
    };
    for (auto& item : m_skyItems) {
        const auto* found = item ? row<MapComponentItem>(Item::IT_mapitem, item->getTag()) : nullptr;
        if (!found) continue;
        if (item->getBoundingBox().intersectsRect(panel)) {
            // Speed is a percentage of the map's movement: at 50, a dx of 10 moves the sprite by
            // 5, which gives the sky its depth.
            const float step = static_cast<float>(found->m_speed) / kPercent;
            item->setPosition(item->getPosition() + engine::Vec2(dx * step, dy * step));
            continue;
        }
        // A sprite that drifted out comes back from the mirrored cell, in the same place of the list.
        const engine::Vec2 old = item->getPosition();
        item->removeFromParent();
        // A sprite that left at x = -60 was in cell 0 and returns in cell 20, at 2616. item is a
        // reference into the list, so the assignment replaces the old sprite there.
        item = createMapItem({kSkyLastCell - cellOf(old.x), kSkyLastCell - cellOf(old.y)}, *found);
        // The speed is also the z-order, so faster sprites are drawn above slower ones.
        if (item) m_skyPanel->addChild(item.get(), found->m_speed);
    }
    // Sprites that could not be made again are left as null and erased here, because erasing
    // inside the loop would invalidate it.
    std::erase(m_skyItems, nullptr);
}

void BigMapLayer::randomFlip(engine::Node* panel) {
    if (!panel) return;
    auto* sky = findWidget<engine::ImageView>(panel, "img_sky");
    if (!sky) return;
    // 1 flips sideways, 2 upside down and 3 both ways, so each call changes the sky in some way.
    // The flips toggle the current state and add up over calls.
    const int way = engine::random::between(1, 3);
    if (way == 1 || way == 3) sky->setFlippedX(!sky->isFlippedX());
    if (way == 2 || way == 3) sky->setFlippedY(!sky->isFlippedY());
}
