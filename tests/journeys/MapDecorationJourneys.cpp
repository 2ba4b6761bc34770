// The world map's decorations against the local server: the two linked guild buildings of the player's guild
// outlined as one territory on the "range" layer, and the other's outline left whole when the server removes one;
// element animations and their signs shown only while they meet the view; a burning city under a group attack
// carrying its fire and its gank mark, a shielded one its shield; the placement frame marking the tiles a city or
// guild building may not take, and the gank frame turning green over an enemy's city only.
#include <algorithm>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "core/data/ItemBuffInfo.h"
#include "core/util/CoverClearance.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ZoomScrollView.h"
#include "guild/state/GuildProxy.h"
#include "player/state/CastleInfo.h"
#include "server/ServerState.h"
#include "server/WorldModel.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GankLayer.h"
#include "world/screens/TrasferCityLayer.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

namespace {

// The sample world's guild buildings: a fortress (range 11) and an outpost (range 5) linked to each other.
constexpr std::uint32_t kFortressId = 1;
constexpr std::uint32_t kOutpostId = 2;
// Their territories: the fortress's from (584, 602) to (594, 612), the outpost's from (593, 607) to (597, 611).
const engine::Vec2 kFortressCorner{584, 602};
const engine::Vec2 kFortressEdgeOutside{594, 604};
const engine::Vec2 kFortressEdgeInside{594, 608};
const engine::Vec2 kOutpostEdgeInside{593, 609};
const engine::Vec2 kOutpostEdgeOutside{597, 609};
const engine::Vec2 kOutpostTop{595, 607};
const engine::Vec2 kOutpostCorner{597, 611};
// Pieces of the own guild's active look (offsets in the range sheet).
constexpr int kEmpty = -1;
constexpr int kCornerMinMin = 6;
constexpr int kCornerMaxMax = 7;
constexpr int kEdgeMaxX = 1;
constexpr int kEdgeMinY = 3;
constexpr int kEdgeMinX = 2;

class MapDecorations : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        advance(0.5s);
        transfer(BigMapLayer::getKey());
        // The first window's answer comes at the end of a step; the next draws what it holds.
        advance(2s);
        advance(1s);
        ASSERT_NE(worldMap().getTiledMap(), nullptr);
    }

    void TearDown() override {
        GuildProxy::getInstance()->clear();
        WorldJourney::TearDown();
    }

    // The piece on the range layer at the tile, as an offset in its sheet; kEmpty for none.
    int pieceAt(engine::Vec2 tile) const {
        const engine::TileLayer* range = worldMap().getTiledMap()->getLayer(BigMapLayer::kRangeLayer);
        if (!range) return kEmpty - 1;
        const std::uint32_t gid = range->getTileGIDAt(tile);
        return gid == 0 ? kEmpty : static_cast<int>(gid - range->getFirstGid());
    }

    // Where the finger stands, in screen points, to be over the tile.
    engine::Vec2 fingerOver(engine::Vec2 tile) const {
        const engine::Size size = worldMap().getTiledMap()->getTileSize();
        const engine::Vec2 corner = worldMap().getPositionAt(tile);
        return worldMap().getTiledMap()->convertToWorldSpace(corner + engine::Vec2(size.width / 2, size.height / 2));
    }
    // The view on the tile, with the window there answered and drawn.
    void lookAt(engine::Vec2 tile) {
        worldMap().moveToPosition(engine::Rect(tile, engine::Size(1, 1)), false);
        advance(1s);
        advance(1s);
    }
    // Which of the placement frame's four tiles are marked, in the frame's order, as "0101".
    std::string marks(engine::Vec2 tile) {
        worldMap().updateTrasferCityMove(fingerOver(tile), engine::Vec2());
        std::string out;
        const TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
        for (int index = 0; index < 4; ++index) out += frame && frame->isRangeFrameOut(index) ? '1' : '0';
        return out;
    }

    // Takes an element out of the server's world and tells the client as the server does.
    template <typename Element>
    Element takeFromServer(std::vector<Element> sample::World::* list, auto matches) {
        auto lock = server().server().lock();
        auto& elements = server().server().state().world.get()->*list;
        const auto found = std::find_if(elements.begin(), elements.end(), matches);
        EXPECT_NE(found, elements.end());
        if (found == elements.end()) return {};
        Element element = *found;
        elements.erase(found);
        return element;
    }

    // Each drawn element's animation is shown exactly while its box (256 x 128 points a tile, round the element's
    // centre) meets the view, and its sign with it. Gives how many are shown and hidden.
    std::pair<int, int> checkShownWithTheView() const {
        const auto proxy = BigMapProxy::getInstance();
        int shown = 0;
        int hidden = 0;
        for (const auto& [key, rect] : proxy->rects()) {
            engine::Node* animation = worldMap().getMapNodeAnimationByRange(rect);
            if (!animation) continue;
            const engine::Vec2 centre = worldMap().getElementCenterPosition(rect);
            const engine::Size box(rect.size.width * BigMapLayer::kBoundsTileWidth,
                                   rect.size.height * BigMapLayer::kBoundsTileHeight);
            const bool meets = engine::Rect(centre - box.center(), box).intersectsRect(proxy->m_viewRect);
            EXPECT_EQ(animation->isVisible(), meets) << "the element at " << rect.origin.x << ", " << rect.origin.y;
            if (const BuildingSignLayer* sign = worldMap().getBuildingSignByRange(rect)) {
                EXPECT_EQ(sign->isVisible(), meets) << "the sign at " << rect.origin.x << ", " << rect.origin.y;
            }
            ++(meets ? shown : hidden);
        }
        return {shown, hidden};
    }
};

TEST_F(MapDecorations, LinkedGuildBuildingsShareOneOutlineAndKeepTheirOwnWhenOneGoes) {
    // Both buildings in the window: an element outside it is forgotten as soon as it is drawn.
    worldMap().moveToPosition(engine::Rect(592, 608, 1, 1), false);
    advance(1s);
    advance(1s);
    ASSERT_TRUE(worldMap().isTilePositionInDisplayRect({588, 606}));
    ASSERT_TRUE(worldMap().isTilePositionInDisplayRect({595, 609}));

    // One territory: where the rectangles overlap, neither border runs inside the other.
    EXPECT_EQ(pieceAt(kFortressCorner), kCornerMinMin);
    EXPECT_EQ(pieceAt(kFortressEdgeOutside), kEdgeMaxX);
    EXPECT_EQ(pieceAt(kFortressEdgeInside), kEmpty);
    EXPECT_EQ(pieceAt(kOutpostEdgeInside), kEmpty);
    EXPECT_EQ(pieceAt(kOutpostEdgeOutside), kEdgeMaxX);
    EXPECT_EQ(pieceAt(kOutpostTop), kEdgeMinY);
    EXPECT_EQ(pieceAt(kOutpostCorner), kCornerMaxMax);
    savePicture("world/territory-merged.png");

    MsgProto::MsgS2CNewNode removal;
    removal.set_m_reson(MsgProto::MsgS2CNewNode::cr_build_del);
    *removal.mutable_m_build() = takeFromServer(
        &sample::World::builds, [](const MsgProto::WorldBuild& one) { return one.m_bid() == kOutpostId; });
    ASSERT_TRUE(server().push(removal));
    advance(1s);

    // The fortress's own border runs on where the outpost's territory was, and nothing of the outpost's is left.
    EXPECT_EQ(BigMapProxy::getInstance()->GetZByNodeid(kOutpostId), nullptr);
    ASSERT_NE(BigMapProxy::getInstance()->GetZByNodeid(kFortressId), nullptr);
    EXPECT_EQ(pieceAt(kFortressCorner), kCornerMinMin);
    EXPECT_EQ(pieceAt(kFortressEdgeOutside), kEdgeMaxX);
    EXPECT_EQ(pieceAt(kFortressEdgeInside), kEdgeMaxX);
    for (const engine::Vec2 gone : {kOutpostEdgeOutside, kOutpostTop, kOutpostCorner}) {
        EXPECT_EQ(pieceAt(gone), kEmpty) << gone.x << ", " << gone.y;
    }
    EXPECT_EQ(pieceAt({584, 608}), kEdgeMinX);
    savePicture("world/territory-after-removal.png");
}

TEST_F(MapDecorations, ElementsAndTheirSignsShowOnlyWhileTheyMeetTheView) {
    const auto [shown, hidden] = checkShownWithTheView();
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0) << "the window reaches beyond the view, so some drawn elements wait hidden";

    // Scrolled by half a view, before the next window is answered: the elements drawn so far follow the view at
    // once, their signs with them.
    engine::ZoomScrollView* view = worldMap().getScrollView();
    view->setContentOffset(view->getContentOffset() + engine::Vec2(-view->getViewSize().width / 2, 0));
    const auto [shownAtOnce, hiddenAtOnce] = checkShownWithTheView();
    EXPECT_GT(shownAtOnce, 0);
    EXPECT_GT(hiddenAtOnce, 0);
    advance(1s);
    advance(1s);
    const auto [shownAfter, hiddenAfter] = checkShownWithTheView();
    EXPECT_GT(shownAfter, 0);
    EXPECT_GT(hiddenAfter, 0);
}

TEST_F(MapDecorations, ABurningCityUnderAGroupAttackCarriesItsFireAndGankMark) {
    // The player's guild is that of the sample world's guild buildings; the enemy's city is of another.
    GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_gid = sample::SampleWorld::kGuildId;
    auto city = takeFromServer(&sample::World::cities, [](const MsgProto::WorldCity& one) {
        return one.m_ucityid() == sample::SampleWorld::kEnemyCityId;
    });
    city.set_m_is_fire(true);
    city.set_m_is_team_fired(true);
    MsgProto::MsgS2CNewNode change;
    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_city_new);
    *change.mutable_m_city() = city;
    ASSERT_TRUE(server().push(change));
    advance(1s);

    const engine::Vec2 origin(city.m_pos().m_pos_from().m_x(), city.m_pos().m_pos_from().m_y());
    const auto* record = BigMapProxy::getInstance()->getMapElement<DataStruct::CastleInfo>(origin);
    ASSERT_NE(record, nullptr);
    const engine::Rect rect = record->m_rect;
    EXPECT_NE(worldMap().getMapNodeAnimationByRange(rect), nullptr);
    EXPECT_NE(worldMap().getBuildingSignByRange(rect), nullptr);
    // No shield buff: no shield. A city of a foreign guild takes the crossed arrows.
    EXPECT_EQ(worldMap().getCityCoverAnimationByRange(rect), nullptr);
    EXPECT_NE(dynamic_cast<engine::SkeletonAnimation*>(worldMap().getFireAnimationByRange(rect)), nullptr);
    const auto* mark = dynamic_cast<engine::ImageView*>(worldMap().getGankAnimationByRange(rect));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getImageName(), "world/class_ranger_crossbowman.png");
    EXPECT_EQ(mark->getPosition().y, worldMap().getElementCenterPosition(rect).y);
    worldMap().moveToPosition(rect, false);
    frames(2);
    // Beside the city's name and level, on none of them, at the zoom the map opens at and zoomed out, where the sign
    // keeps its size over the smaller map.
    const auto clearOfTheSign = [&] {
        const BuildingSignLayer* sign = worldMap().getBuildingSignByRange(rect);
        ASSERT_NE(sign, nullptr);
        const engine::Rect drawn = mark->getWorldBoundingBox();
        for (const engine::Rect& plate : Utils::coveringAreas(*sign)) {
            EXPECT_FALSE(plate.intersectsRect(drawn))
                << "the mark at " << drawn.minX() << "," << drawn.minY() << " to " << drawn.maxX() << ","
                << drawn.maxY() << " lies on the sign's " << plate.minX() << "," << plate.minY() << " to "
                << plate.maxX() << "," << plate.maxY();
        }
    };
    clearOfTheSign();
    savePicture("world/city-fire-gank.png");
    engine::ZoomScrollView& view = *worldMap().getScrollView();
    const float zoom = view.getZoomScale();
    view.setZoomScale(zoom * 0.7f);
    frames(2);
    clearOfTheSign();
    view.setZoomScale(zoom);
    frames(2);

    // Put out, the fire goes; the gank mark stays while the attack lasts, and goes when the player leaves the guild.
    city.set_m_is_fire(false);
    *change.mutable_m_city() = city;
    ASSERT_TRUE(server().push(change));
    advance(1s);
    EXPECT_EQ(worldMap().getFireAnimationByRange(rect), nullptr);
    EXPECT_NE(worldMap().getGankAnimationByRange(rect), nullptr);

    GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_gid = 0;
    ASSERT_TRUE(server().push(change));
    advance(1s);
    EXPECT_EQ(worldMap().getGankAnimationByRange(rect), nullptr);
    EXPECT_NE(worldMap().getMapNodeAnimationByRange(rect), nullptr);
}

TEST_F(MapDecorations, AShieldedCityCarriesItsShieldUntilItIsLifted) {
    auto city = takeFromServer(&sample::World::cities, [](const MsgProto::WorldCity& one) {
        return one.m_ucityid() == sample::SampleWorld::kEnemyCityId;
    });
    auto* shield = city.mutable_m_item_special_buffs()->add_m_datas();
    shield->set_m_fun_type(DataStruct::ItemBuffInfo::kShieldFunType);
    shield->set_m_finish_time(server().server().clock().unixNow() + 3600);
    MsgProto::MsgS2CNewNode change;
    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_city_new);
    *change.mutable_m_city() = city;
    ASSERT_TRUE(server().push(change));
    advance(1s);

    const engine::Vec2 origin(city.m_pos().m_pos_from().m_x(), city.m_pos().m_pos_from().m_y());
    const engine::Rect rect = BigMapProxy::getInstance()->getMapElement<DataStruct::CastleInfo>(origin)->m_rect;
    const auto* cover = dynamic_cast<engine::SkeletonAnimation*>(worldMap().getCityCoverAnimationByRange(rect));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getPosition(), worldMap().getElementCenterPosition(rect));
    EXPECT_EQ(worldMap().getFireAnimationByRange(rect), nullptr);

    // Redrawn without the buff, the city stands without its shield.
    city.clear_m_item_special_buffs();
    *change.mutable_m_city() = city;
    ASSERT_TRUE(server().push(change));
    advance(1s);
    EXPECT_EQ(worldMap().getCityCoverAnimationByRange(rect), nullptr);
    EXPECT_NE(worldMap().getMapNodeAnimationByRange(rect), nullptr);
}

TEST_F(MapDecorations, ThePlacementFrameMarksTheTilesACityOrBuildingMayNotTake) {
    // East of the own city, at (621, 601), a mine; south of it, from (620, 620), the land closed to moving cities.
    lookAt({621, 601});
    worldMap().addTrasferCityAnimation(worldMap().getTiledMap()->convertToNodeSpace(fingerOver({624, 600})),
                                       TrasferCityLayer::U_city, 0, 0);
    const TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
    ASSERT_NE(frame, nullptr);
    // The frame and its confirmation are drawn over every element, also one that arrives after the frame.
    lookAt({624, 604});
    for (const auto& child : worldMap().getTiledMap()->getChildren()) {
        if (child.get() != frame) EXPECT_LT(child->getLocalZOrder(), frame->getLocalZOrder()) << child->getName();
    }
    EXPECT_EQ(marks({624, 600}), "0000") << "free tiles outside the closed land";
    // Tiles (620, 600), (620, 601), (621, 601), (621, 600): only the mine's.
    EXPECT_EQ(marks({620, 600}), "0010");
    // Tiles (620, 619), (620, 620), (621, 620), (621, 619).
    EXPECT_EQ(marks({620, 619}), "0110") << "(620, 620) and (621, 620) lie in the closed land";
    savePicture("world/placement-city.png");

    // A guild building's territory may not reach into the closed land, though its own tiles are free.
    worldMap().addTrasferCityAnimation(worldMap().getTiledMap()->convertToNodeSpace(fingerOver({630, 600})),
                                       TrasferCityLayer::U_new_building, 20601, 0);
    EXPECT_EQ(marks({630, 600}), "0000");
    EXPECT_EQ(marks({625, 616}), "0000") << "its land ends a row short of the closed land";
    EXPECT_EQ(marks({625, 617}), "1111");

    // One placement at a time: the guild building's frame took the city's place.
    const auto& children = worldMap().getTiledMap()->getChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const auto& child) { return dynamic_cast<TrasferCityLayer*>(child.get()); }),
              1);

    // A finger beyond the map's top corner hands the drag back to the frame, which ends the placement at once.
    const engine::Size mapPoints = worldMap().getTiledMap()->getContentSize();
    worldMap().updateTrasferCityMove(
        worldMap().getTiledMap()->convertToWorldSpace({mapPoints.width / 2, mapPoints.height + 1000}), engine::Vec2());
    EXPECT_EQ(worldMap().getTrasferCityLayer(), nullptr);
    worldMap().addTrasferCityAnimation(worldMap().getTiledMap()->convertToNodeSpace(fingerOver({630, 600})),
                                       TrasferCityLayer::U_new_building, 20601, 0);

    // The confirmation builds the pending building and ends the placement.
    BigMapProxy::getInstance()->m_pendingGuildBuild = Param::createParam(20601, engine::Vec2(630, 600));
    worldMap().BuildguildBuildHandle();
    advance(0.5s);
    EXPECT_EQ(worldMap().getTrasferCityLayer(), nullptr);
    const auto sent = server().received<MsgProto::MsgC2SReqGuildBuildNew>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().m_tableid(), 20601u);
}

TEST_F(MapDecorations, TheGankFrameTurnsGreenOverAnEnemysCityOnly) {
    // The enemy's city covers (607, 597) to (608, 598); the own city (600, 600) to (601, 601).
    const engine::Vec2 enemy(607, 597);
    worldMap().addGankRangeFrame(worldMap().getTiledMap()->convertToNodeSpace(fingerOver(enemy)));
    GankLayer* frame = worldMap().getGankLayer();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->getRangeFrame(), nullptr);
    const auto colour = [&] { return frame->getRangeFrame()->getChildByTag(1)->getColor(); };
    EXPECT_EQ(colour(), engine::Color(0, 255, 0));

    // Opening it again only moves the frame shown.
    worldMap().addGankRangeFrame(worldMap().getTiledMap()->convertToNodeSpace(fingerOver({600, 600})));
    EXPECT_EQ(worldMap().getGankLayer(), frame);
    EXPECT_EQ(colour(), engine::Color(255, 255, 255)) << "the own city is no target";
    worldMap().updateGankRangeFrameMove(fingerOver({608, 597}), engine::Vec2());
    EXPECT_EQ(colour(), engine::Color(255, 255, 255)) << "half over the enemy's city, half over free tiles";
    worldMap().updateGankRangeFrameMove(fingerOver(enemy), engine::Vec2());
    EXPECT_EQ(colour(), engine::Color(0, 255, 0));
    savePicture("world/gank-frame.png");

    worldMap().removeGankRangeFrame();
    EXPECT_EQ(worldMap().getGankLayer(), nullptr);
}

}  // namespace
