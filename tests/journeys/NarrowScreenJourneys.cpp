// The world map on a phone narrower than the design, 480 x 800 pixels, against the local server: the launch scales
// content by 0.75 and the design is 640 points wide and taller than 960. A tap opens the tile menu for the tile
// drawn under the finger, the window of tiles covers the whole view at every zoom, no sign's counter lies under a
// neighbour's sign, and the placement frame, the
// land a guild building would claim and the city move it asks for name the tiles under the finger.
#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertLayer.h"
#include "core/util/MapMath.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ZoomScrollView.h"
#include "player/state/RoleProxy.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/TrasferCityConfimPopup.h"
#include "world/screens/TrasferCityLayer.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

namespace {

constexpr engine::Size kNarrowFrame{480, 800};
// The tile menu opens or closes by then.
constexpr auto kTapWait = 0.6s;
// The guild's main building: three tiles square, claiming the land eleven tiles round it.
constexpr int kMainBuildingRow = 20001;
// Beside the map's upper-left edge, where the land a building claims is cut at the edge.
constexpr engine::Vec2 kNearTheEdge{2, 600};

// One piece of the outline of claimed land: its tag and where it stands from the outline's centre.
struct Piece {
    int tag;
    float x;
    float y;
    auto operator<=>(const Piece&) const = default;
};

class NarrowScreen : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        reopenWindow(kNarrowFrame);
        if (HasFatalFailure()) return;
        openHud();
        enterWorldThroughHud();
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    }

    engine::TileLayer& ground() const { return *worldMap().getTiledMap()->getLayer(BigMapLayer::kGroundLayer); }

    // Whether the ground tile's picture, a diamond in its box, holds the point of the screen. The layer draws its
    // tiles' sprites itself, at their positions in the layer.
    bool drawnUnder(engine::Vec2 tile, engine::Vec2 screen) const {
        const engine::Sprite* sprite = ground().getTileAt(tile);
        if (!sprite) return false;
        const engine::Vec2 local = ground().convertToNodeSpace(screen) - sprite->getPosition();
        const engine::Size size = sprite->getContentSize();
        const float across = std::abs(local.x - size.width / 2) / (size.width / 2);
        const float up = std::abs(local.y - size.height / 2) / (size.height / 2);
        return across + up <= 1;
    }

    static bool isFree(engine::Vec2 tile) {
        engine::Rect found;
        BigMapProxy::getInstance()->findRange(tile, found);
        return found.size.width == 0 || found.size.height == 0;
    }
    // A 2 x 2 block of free tiles where a city may move, searched from `from` along x.
    static engine::Vec2 freeForCity(engine::Vec2 from) {
        for (float x = from.x; x < from.x + 12; ++x) {
            bool free = true;
            for (const engine::Vec2 step :
                 {engine::Vec2(0, 0), engine::Vec2(0, 1), engine::Vec2(1, 1), engine::Vec2(1, 0)}) {
                const engine::Vec2 at = engine::Vec2(x, from.y) + step;
                free = free && isFree(at) && Utils::isTrasferEnble(static_cast<int>(at.x), static_cast<int>(at.y));
            }
            if (free) return {x, from.y};
        }
        return {-1, -1};
    }

    // The tile the frame's outline of that tag stands on.
    engine::Vec2 outlineTile(const TrasferCityLayer& frame, int tag) const {
        const engine::Node* piece = frame.getRangeFrame()->getChildByTag(tag);
        if (!piece) return {-1, -1};
        return worldMap().screenToTile(piece->getParent()->convertToWorldSpace(piece->getPosition()));
    }
    // The four outlines of a 2 x 2 frame, above, below, left and right of its centre, on (x, y), (x + 1, y + 1),
    // (x, y + 1) and (x + 1, y).
    void expectOutlinesOn(engine::Vec2 tile) const {
        const TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
        ASSERT_TRUE(frame && frame->getRangeFrame());
        EXPECT_EQ(outlineTile(*frame, 1), tile);
        EXPECT_EQ(outlineTile(*frame, 2), tile + engine::Vec2(1, 1));
        EXPECT_EQ(outlineTile(*frame, 3), tile + engine::Vec2(0, 1));
        EXPECT_EQ(outlineTile(*frame, 4), tile + engine::Vec2(1, 0));
    }
};

TEST_F(NarrowScreen, ATapOpensTheMenuOfTheTileDrawnUnderTheFinger) {
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 0.75f);
    EXPECT_FLOAT_EQ(director().getDesignSize().width, 640);
    EXPECT_FLOAT_EQ(director().getDesignSize().height, 800 * 640 / 480.f);

    // Points across the view, clear of the HUD's buttons over the map.
    int points = 0;
    int tapped = 0;
    for (const float y : {260.f, 560.f, 820.f}) {
        for (const float x : {150.f, 320.f, 490.f}) {
            ++points;
            const engine::Vec2 point(x, y);
            const engine::Vec2 tile = worldMap().screenToTile(point);
            if (!isFree(tile)) continue;
            SCOPED_TRACE("at " + std::to_string(x) + ", " + std::to_string(y));
            ASSERT_TRUE(drawnUnder(tile, point)) << "tile " << tile.x << ", " << tile.y << " is drawn there";
            tapAndWait(point, kTapWait);
            ASSERT_TRUE(tileMenu());
            EXPECT_EQ(tileMenu()->getTile(), tile);
            EXPECT_EQ(tileMenu()->getPosition(), worldMap().getElementCenterPosition({tile, {1, 1}}));
            tapAndWait(point, kTapWait);
            EXPECT_FALSE(tileMenu());
            ++tapped;
        }
    }
    EXPECT_GT(2 * tapped, points) << "most of the points lie over free tiles";
}

// The map runs on under the chat strip down to the bottom bar: no band of sky and no flat cut above the strip.
TEST_F(NarrowScreen, TheMapReachesUnderTheChatStrip) {
    const engine::ZoomScrollView& view = *worldMap().getScrollView();
    const engine::Node& strip = *require("panel_chat_layer");
    EXPECT_LE(view.convertToWorldSpace({0, 0}).y, strip.convertToWorldSpace({0, 0}).y + 0.5f);
}

// No sign's live counter (the super field's amount) lies under the level disc or the plate of a neighbour's sign, at
// any zoom: where its own place is covered it stands over its plate.
TEST_F(NarrowScreen, NoSignsCounterLiesUnderANeighboursSign) {
    engine::ZoomScrollView& view = *worldMap().getScrollView();
    int counters = 0;
    int lifted = 0;
    for (const float zoom : {BigMapLayer::kMinZoom, BigMapLayer::kStartZoom, BigMapLayer::kMaxZoom}) {
        view.setZoomScale(zoom);
        advance(0.5s);
        std::vector<const BuildingSignLayer*> signs;
        for (const auto& child : worldMap().getTiledMap()->getChildren())
            if (const auto* sign = dynamic_cast<const BuildingSignLayer*>(child.get())) signs.push_back(sign);
        for (const BuildingSignLayer* sign : signs) {
            const std::optional<engine::Rect> counter = sign->counterBox(true);
            if (!counter) continue;
            ++counters;
            if (sign->isCounterLifted()) ++lifted;
            for (const BuildingSignLayer* other : signs) {
                if (other == sign) continue;
                for (const engine::Rect& plate : other->plateBoxes()) {
                    EXPECT_FALSE(plate.intersectsRect(*counter))
                        << "at zoom " << zoom << " a counter at " << counter->minX() << "," << counter->minY()
                        << " lies under a sign's part at " << plate.minX() << "," << plate.minY();
                }
            }
        }
    }
    EXPECT_GT(counters, 0) << "the super field's amount is on the map";
    EXPECT_GT(lifted, 0) << "the crystal vein's sign covers the super field's amount's own place";
}

TEST_F(NarrowScreen, TheWindowOfTilesCoversTheWholeViewAtEveryZoom) {
    engine::ZoomScrollView& view = *worldMap().getScrollView();
    const engine::Size design = director().getDesignSize();
    EXPECT_EQ(view.getViewSize(), engine::Size(design.width, design.height - BigMapLayer::kViewHeightMargin));
    for (const float zoom : {BigMapLayer::kMinZoom, BigMapLayer::kStartZoom, BigMapLayer::kMaxZoom}) {
        view.setZoomScale(zoom);
        advance(0.5s);
        const engine::Size size = view.getViewSize();
        for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                          engine::Vec2(size.width, size.height)}) {
            const engine::Vec2 screen = view.convertToWorldSpace(corner);
            const engine::Vec2 tile = worldMap().screenToTile(screen);
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", the corner at " + std::to_string(screen.x) + ", " +
                         std::to_string(screen.y));
            EXPECT_TRUE(worldMap().isTilePositionInDisplayRect(tile)) << tile.x << ", " << tile.y;
            EXPECT_TRUE(drawnUnder(tile, screen)) << tile.x << ", " << tile.y;
        }
    }
    view.setZoomScale(BigMapLayer::kMinZoom);
    advance(0.5s);
    savePicture("world/narrow-map.png");
}

TEST_F(NarrowScreen, ThePlacementFrameAndTheLandItWouldClaimSitOnTheTilesUnderTheFinger) {
    const engine::Vec2 start = freeForCity({616, 598});
    const engine::Vec2 target = freeForCity({620, 603});
    ASSERT_GE(start.x, 0);
    ASSERT_GE(target.x, 0);

    // The move button of the tile menu opens the frame on the tile tapped.
    worldMap().moveToPosition({start, {1, 1}}, false);
    advance(0.5s);
    tapAndWait(onScreen({start, {1, 1}}), kTapWait);
    const engine::Node* button = menuButton(DataStruct::TT_TRANSFER_CITY);
    ASSERT_TRUE(button && button->getChildByName("panel_touch"));
    tapNode(*button->getChildByName("panel_touch"));
    advance(kTapWait);
    ASSERT_TRUE(worldMap().getTrasferCityLayer()) << "the move button opens the placement frame";
    expectOutlinesOn(start);

    dragFrameTo(target);
    expectOutlinesOn(target);
    savePicture("world/narrow-placement.png");
    tap(std::string(TrasferCityConfimPopup::getKey()) + ">btn_warp");
    advance(0.5s);
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(2s);
    const auto sent = server().received<MsgProto::MsgC2SReqTrasferCity>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_pos().m_x(), static_cast<unsigned>(target.x));
    EXPECT_EQ(sent[0].m_pos().m_y(), static_cast<unsigned>(target.y));

    // Beside the map's edge the land a main building would claim is cut at the edge, round the tile tapped.
    worldMap().moveToPosition({kNearTheEdge, {1, 1}}, false);
    advance(1s);
    tapAndWait(onScreen({kNearTheEdge, {1, 1}}), kTapWait);
    tapAndWait(onScreen({kNearTheEdge, {1, 1}}), kTapWait);
    Utils::sendLayerMessage(BigMapLayer::kChannel, LayerMessage::MT_transfer_frame_add,
                            Param::createParam(static_cast<int>(TrasferCityLayer::U_new_building), kMainBuildingRow));
    advance(0.5s);
    const TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame && frame->getPreview());
    expectOutlinesOn(kNearTheEdge);
    const auto* row = ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild, kMainBuildingRow);
    ASSERT_TRUE(row);
    const auto size = static_cast<float>(row->m_Size);
    engine::Rect land;
    Utils::GetBuildPowerRect(row, land, {kNearTheEdge, {size, size}});
    EXPECT_EQ(land.origin.x, 0) << "the land reaches the edge";
    std::vector<SPowerRangeData> pieces;
    TrasferCityLayer::GetPowerPointAndShape(land, pieces);
    std::vector<Piece> wanted;
    for (const SPowerRangeData& piece : pieces) wanted.push_back({piece.tag, piece.offsetX, piece.offsetY});
    std::vector<Piece> shown;
    for (const auto& sprite : frame->getPreview()->getChildren()) {
        shown.push_back({sprite->getTag(), sprite->getPosition().x, sprite->getPosition().y});
    }
    std::sort(wanted.begin(), wanted.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, wanted) << "the outline of the land round the tile under the finger";
    savePicture("world/narrow-guild-building.png");
}

}  // namespace
