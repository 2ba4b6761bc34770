// The world map: the shared world's isometric tile map in a zoomable scroll view, with the elements the world-map
// state holds drawn over their tiles, marches drawn as lines, guild territories outlined on the map's "range" layer
// and the placement and gank frames the player drags over it. It registers itself with BigMapProxy, keeps the
// server's window in step with the view, drains its refresh queues a few entries a frame, turns taps into tiles
// and tiles into actions, and listens on the channel "BigMapLayer" for the messages other screens steer it with.
//
// One class in files by topic: set-up and the frame step (BigMapLayer.cpp), scrolling, taps and geometry
// (BigMapLayerScroll.cpp), messages (BigMapLayerMessages.cpp), march lines and time bars (BigMapLayerCampaign.cpp),
// decorations (BigMapLayerDecorations.cpp), frames (BigMapLayerFrames.cpp), territories (BigMapLayerTerritory.cpp).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"
#include "engine/ui/ZoomScrollView.h"
#include "world/screens/TerritoryOutline.h"

class BaseMessage;
class BossLayer;
class BuildingSignLayer;
class CampaignTimeLayer;
class GankLayer;
class GroundManagementHUD;
class MapComponentItem;
class Param;
class TrasferCityLayer;

namespace DataStruct {
struct BossInfo;
struct CampaignArmy;
struct CastleInfo;
struct TowerInfo;
}  // namespace DataStruct

namespace engine {
class Panel;
class SkeletonAnimation;
class TileLayer;
class TileMap;
}  // namespace engine

// One queued element refresh: the tile it was asked for and its refresh kind (RefreshKind of BigMapProxy).
struct RefreshData {
    engine::Vec2 tile;
    int kind = 0;
};

class BigMapLayer : public BaseLayer, public engine::ScrollViewDelegate {
public:
    static constexpr const char* kChannel = "BigMapLayer";
    static constexpr const char* kMapFile = "WorldMap1.tmx";
    static constexpr const char* kGroundLayer = "ground";
    static constexpr const char* kRangeLayer = "range";
    // The tile action menu hangs in the map container under this tag.
    static constexpr int kTileHudTag = 1024;
    // Refreshes performed per frame.
    static constexpr int kTilesPerFrame = 3;
    static constexpr int kMarchesPerFrame = 5;
    // The scroll view leaves this much of the root panel to the HUD bars and stands this high above its bottom: on
    // the bottom bar, so that the map runs on under the chat strip (which is see-through) and stops at no edge above
    // it.
    static constexpr float kViewHeightMargin = 184;
    static constexpr float kViewBottom = 104;
    static constexpr float kInertiaFactor = 0.3f;
    static constexpr float kMinZoom = 0.5f;
    static constexpr float kMaxZoom = 1.3f;
    static constexpr float kStartZoom = 0.7f;
    static constexpr int kTopPanelZ = 2048;
    static constexpr int kMarchLineZ = 1000;
    // The tile action menu stands over the signs and the march lines it is opened among.
    static constexpr int kTileHudZ = kMarchLineZ + 1;
    // Signs stand over the element's own art, its fire and its shield, so that the name stays legible; the glow that
    // marks the tapped tile lies under them, over the art.
    static constexpr int kSignZ = 1;
    static constexpr int kTileGlowZ = kSignZ - 1;
    static constexpr int kPlanetZ = -10000;
    // The window is this many tiles across at zoom 1.
    static constexpr float kWindowTilesAtZoom1 = 23;
    // March time bars stack this far below the HUD node's origin.
    static constexpr float kTimeBarTop = 40;
    // Node-animation bounds: points per tile of the element's rectangle.
    static constexpr float kBoundsTileWidth = 256;
    static constexpr float kBoundsTileHeight = 128;
    static constexpr float kDegreesPerRadian = 57.29578f;

    static const std::string& getKey();

    BigMapLayer();
    ~BigMapLayer() override;

    // ---- Set-up and the frame step (BigMapLayer.cpp) ----
    bool init() override;
    void onExit() override;
    void update(float dt) override;
    // Draws, updates or removes the element at a tile by refresh kind.
    void refreshMapElement(int kind, engine::Vec2 tile);
    // The "ground" layer's window hook (leftWindow true) and the removal of refresh kind 7 (false).
    void removeTile(engine::TileLayer& layer, engine::Vec2 tile, bool leftWindow);
    // Queues a tile refresh: a queued draw keeps its first kind, but a removal replaces it.
    void addrefreshNodes(int kind, engine::Vec2 tile);
    // Queues a march redraw unless the id is queued.
    void addRefreshCampaign(int armyId);
    // The sky decorations; the set-up adds none.
    void initMapBckgroudItem();
    // Null when the row's image cannot be made.
    engine::Ref<engine::Node> createMapItem(engine::Vec2 cell, const MapComponentItem& row);
    void moveMapGroundItem(float dx, float dy);
    void randomFlip(engine::Node* panel);

    // ---- Scrolling, taps and geometry (BigMapLayerScroll.cpp) ----
    void scrollViewDidScroll(engine::ZoomScrollView* view) override;
    void scrollViewDidZoom(engine::ZoomScrollView* view) override;
    void srcrollViewDidEnd(engine::ZoomScrollView* view) override;
    // Centres the view on the own city, asks for the first window and binds the window hook.
    void initializeCastlePosition(const engine::Rect& cityRect);
    // Centres the view on a tile rectangle; ends following a march.
    void moveToPosition(const engine::Rect& rect, bool animated);
    // Scrolls the view by a distance in map points, at once.
    void scrollMapBy(engine::Vec2 by);
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    // The tap on a tile, in map points.
    void addGroundManagementHUD(engine::Vec2 point);
    // Scrolling is off while the newbie guide runs.
    void switchNewGuideState(bool guideActive);
    engine::Vec2 getTilePositionAt(engine::Vec2 point) const;
    engine::Vec2 getPositionAt(engine::Vec2 tile) const;
    int getZ(engine::Vec2 tile) const;
    int getZ(const engine::Rect& rect) const;
    engine::Rect getMapCurrentRect() const;
    bool isTilePositionInDisplayRect(engine::Vec2 tile) const;
    // How many tiles the window hook has looked at, as it cleared the hidden tiles of elements leaving the window:
    // the measure of its work.
    std::uint64_t getTilesLookedAtByWindowHook() const { return m_tilesLookedAtByWindowHook; }
    engine::Vec2 getElementCenterPosition(const engine::Rect& rect) const;
    engine::Vec2 getMapCenterPosition() const;
    // Whether a map point lies beyond the map's edge.
    bool checkTouchIsOut(engine::Vec2 point) const;
    // The registered element rectangle holding the tile; `out` stays as it is when none does.
    void findRange(engine::Vec2 tile, engine::Rect& out) const;
    // The tile under a point of the world (screen) space.
    engine::Vec2 screenToTile(engine::Vec2 screen) const;

    // ---- Messages (BigMapLayerMessages.cpp) ----
    void handleEvent(BaseMessage& message) override;
    bool closeMenuOnBackKey() override;

    // ---- March lines and time bars (BigMapLayerCampaign.cpp) ----
    void refreshCampaign(int armyId);
    void checkRelicCampaignArmy(DataStruct::CampaignArmy& march);
    static void showSoundEffectByState(int state);
    // Adds, refreshes or drops the march's time bar.
    void addCampaignTime(const DataStruct::CampaignArmy& march);
    // The turret shot at the boss.
    void attackBoss(DataStruct::TowerInfo& tower, DataStruct::BossInfo& boss);

    // ===== Decorations (BigMapLayerDecorations.cpp) =====
    void addMapNodeAnimation(int pictureId, int key, const engine::Rect& rect, float scale, int zOrder);
    void removeMapNodeAnimation(const engine::Rect& rect);
    engine::Node* getMapNodeAnimationByRange(const engine::Rect& rect) const;
    void addBuildingSign(const engine::Rect& rect);
    // The scale of the signs over the map's elements at the map's zoom.
    float signScale() const;
    void removeBuildingSign(const engine::Rect& rect);
    BuildingSignLayer* getBuildingSign(const engine::Rect& rect) const;
    BuildingSignLayer* getBuildingSignByRange(const engine::Rect& rect) const;
    void addCityCoverAnimation(const DataStruct::CastleInfo& city);
    void removeCityCoverAnimation(const engine::Rect& rect);
    engine::Node* getCityCoverAnimationByRange(const engine::Rect& rect) const;
    void addFireAnimation(const DataStruct::CastleInfo& city);
    void removeFireAnimation(const engine::Rect& rect);
    void addGankAnimation(const DataStruct::CastleInfo& city);
    void removeGankAnimation(const engine::Rect& rect);
    // Stands the gank mark of the element's key beside its sign's plates, at the height of the element's centre.
    void placeGankMark(int key);
    // The fire and the gank mark of the city at the rectangle, or null (readers for the tests).
    engine::Node* getFireAnimationByRange(const engine::Rect& rect) const;
    engine::Node* getGankAnimationByRange(const engine::Rect& rect) const;
    // A territory source under the key; a second one under the same key changes nothing.
    void addBuildRange(int key, const engine::Rect& rect);
    void removeBuildRange(const engine::Rect& rect);
    // Shows the element animations whose bounds meet the view (map points) and hides the others, and their signs
    // with them.
    void showDecorationsInView(const engine::Rect& view);
    // ===== end of decorations =====

    // ===== Placement and gank frames (BigMapLayerFrames.cpp) =====
    void addTrasferCityAnimation(engine::Vec2 containerPoint, int use, int rowId, int buildingId);
    void updateTrasferCityMove(engine::Vec2 finger, engine::Vec2 scrollStep);
    void RefreshBuildTrasfer();
    void removeTrasferCityAnimation();
    // Confirms the pending guild-building placement held by BigMapProxy.
    void BuildguildBuildHandle();
    void addGankRangeFrame(engine::Vec2 containerPoint);
    void updateGankRangeFrameMove(engine::Vec2 finger, engine::Vec2 scrollStep);
    void removeGankRangeFrame();
    // (0, 0, width, height) of the root panel: where the frames may be dragged.
    engine::Rect rootPanelRect() const;
    // ===== end of frames =====

    // ===== Territory outlines (BigMapLayerTerritory.cpp) =====
    // The merging is TerritoryOutline's; these read the world-map state and write the "range" layer.
    void refreshBuildRange(const std::vector<engine::Vec2>& origins, int guildId);
    // Clears the territory of the guild building at the tile and outlines the rest of its guild again.
    void removeRange(engine::Vec2 tile);
    void drawRangeNode(const TerritoryOutline::DrawSet& draw);
    // A tile without a sprite keeps no number, so that the window does not bring it back.
    void deleteRangeNode(const TerritoryOutline::ClearSet& clear);
    // ===== end of territory outlines =====

    // ---- Readers ----
    engine::TileMap* getTiledMap() const { return m_tiledMap.get(); }
    engine::ZoomScrollView* getScrollView() const { return m_scrollView.get(); }
    engine::Node* getTimePanel() const { return m_timePanel; }
    int getOpenReason() const { return m_openReason; }
    bool isMapReady() const { return m_mapReady; }
    const std::map<int, RefreshData>& getRefreshQueue() const { return m_refreshNodes; }
    const std::list<int>& getCampaignQueue() const { return m_refreshCampaigns; }
    const std::map<int, engine::Ref<CampaignTimeLayer>>& getTimeBars() const { return m_campaignTimes; }
    const std::unordered_map<int, engine::Ref<BossLayer>>& getBossPanels() const { return m_bossLayers; }
    const std::map<int, engine::Rect>& getBuildRanges() const { return m_buildRanges; }
    TrasferCityLayer* getTrasferCityLayer() const { return m_trasferCityLayer.get(); }
    GankLayer* getGankLayer() const { return m_gankLayer.get(); }

private:
    // Set-up helpers.
    void applyOpenReason();
    // Shows the placement frame from BigMapProxy's pending parameter; `atSetUp` takes the set-up's forms.
    void openPlacementFrame(bool atSetUp);
    void openWorldSearch();
    // One element drawn: its animation, sign and territory source.
    void drawElement(int graphic, const engine::Rect& rect, float scale = 1.0f, int zOrder = 0);
    void drawCity(const DataStruct::CastleInfo& city, bool popIn);
    void popInCity(const engine::Rect& rect);
    void refreshBossPanel(DataStruct::BossInfo& boss);
    // The drawn rectangle holding the tile, else the one the world-map state holds for it.
    engine::Rect elementRange(engine::Vec2 tile) const;
    void removeMarchesOutsideWindow();
    void removeTileHud();
    // The tile action menu over a tile rectangle.
    void openTileMenu(const engine::Rect& rect);
    // Moves the map by the least way that puts every button of the open tile menu off the HUD and the march bars;
    // where the map is at its end and cannot move so, the menu stands off its tile by the least way instead.
    void keepTileMenuClear(GroundManagementHUD& menu);
    // What is drawn over the map: the main HUD and the march bars under the top bar (screen rectangles).
    std::vector<engine::Rect> coversOverTheMap() const;
    // Hides the signs of other elements that the open tile menu's names and plates would run into, and shows them
    // again once the menu is gone.
    void hideSignsUnderTileMenu(const GroundManagementHUD& menu);
    // Hides the sign of the element under the key while the open tile menu's names would run into it: a sign the
    // map fills or brings while the menu is open stands aside too.
    void keepSignClearOfTileMenu(int key, BuildingSignLayer& sign);
    // A sign's live counter that the level disc or plate of another shown sign would cover stands over its own
    // plate instead; every other counter stands where the layout puts it.
    void keepSignCountersClear();
    void keepSignClearOfTileMenu(int key, BuildingSignLayer& sign, const GroundManagementHUD& menu);
    void showSignsUnderTileMenu();
    // The rectangle of the element whose picture is drawn at the map point (not clear there), the front-most
    // first; an empty one where no picture is.
    engine::Rect pickDrawnElement(engine::Vec2 point) const;
    // The tile under a map point, not clamped to the map.
    engine::Vec2 tileAtUnclamped(engine::Vec2 point) const;

    // Message helpers.
    void handleMapAction(int action, const engine::Rect& rect, int id);
    void handleLayerMessage(int type, Param* param);
    void restackTimeBars();
    void useGankSkill(engine::Vec2 screen);
    void confirmGuildBuilding(engine::Vec2 screen, int buildingId);

    // ---- The map and the view ----
    engine::Ref<engine::TileMap> m_tiledMap;
    engine::Ref<engine::ZoomScrollView> m_scrollView;
    // The march time bars hang here ("panel_time").
    engine::Node* m_timePanel = nullptr;
    // The last tap, in map points.
    engine::Vec2 m_touchPoint;
    // False until the own city has been placed: scrolls before that ask for no window.
    bool m_mapReady = false;
    // A second finger touched since the last touch end.
    bool m_multiTouch = false;
    // The fingers on the screen now: a touch that begins while one is down makes a gesture of two.
    int m_fingers = 0;
    // While the scroll callback rebuilds the window: the element rectangles the window hook has met in this rebuild.
    bool m_rebuildingWindow = false;
    std::vector<engine::Rect> m_elementsMetInRebuild;
    std::uint64_t m_tilesLookedAtByWindowHook = 0;
    // What the scroll callback saw last.
    engine::Vec2 m_lastContainerPosition;
    float m_lastZoom = 0;

    // ---- Decorations, by tile key of the element's origin (time bars by army id) ----
    std::unordered_map<int, engine::Ref<BuildingSignLayer>> m_buildingSigns;
    // The keys of the signs hidden under the open tile menu.
    std::vector<int> m_signsUnderMenu;
    std::map<int, engine::Rect> m_buildRanges;
    std::map<int, engine::Ref<CampaignTimeLayer>> m_campaignTimes;
    std::unordered_map<int, engine::Ref<BossLayer>> m_bossLayers;
    std::unordered_map<int, engine::Ref<engine::Node>> m_mapNodeAnimations;
    std::unordered_map<int, engine::Ref<engine::Node>> m_cityCoverAnimations;
    std::unordered_map<int, engine::Ref<engine::Node>> m_fireAnimations;
    std::unordered_map<int, engine::Ref<engine::Node>> m_gankAnimations;
    // The boxes of the elements' pictures, side by side so that a drag's look at all of them is quick, with the
    // place of each key.
    struct ElementBounds {
        int key = 0;
        engine::Rect rect;  // in map points
        // Whether the view last showed or hid the element's picture and sign; unknown once either is new.
        std::optional<bool> shown;
    };
    std::vector<ElementBounds> m_mapNodeBounds;
    std::unordered_map<int, std::size_t> m_mapNodeBoundsIndex;
    ElementBounds* findElementBounds(int key);
    void setElementBounds(int key, const engine::Rect& rect);
    void eraseElementBounds(int key);

    // ---- Refresh queues ----
    std::map<int, RefreshData> m_refreshNodes;
    std::list<int> m_refreshCampaigns;

    // ---- Frames ----
    engine::Ref<TrasferCityLayer> m_trasferCityLayer;
    // The tile menu last opened, so that a scroll finds it without looking through the map's children.
    engine::WeakRef<engine::Node> m_tileHud;
    engine::Ref<GankLayer> m_gankLayer;

    // ---- Open reason and sky ----
    int m_openReason = 0;
    engine::Vec2 m_openPosition;
    std::vector<engine::Ref<engine::Node>> m_skyItems;
    engine::Panel* m_skyPanel = nullptr;
};
