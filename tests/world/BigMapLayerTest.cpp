// The world-map screen over the built resources and tables: its refresh queues, what a queued removal does to a
// waiting draw, the window hook, taps near the map's edge, the window requests of a scroll, the march redraw under
// following, and the messages that steer it.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "config/ItemManager.h"
#include "config/rows/ResourceItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/UIFactory.h"
#include "core/data/FromTypes.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "engine/SceneFixture.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ImageView.h"
#include "guild/state/GuildProxy.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "world/WorldTestSupport.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/CampaignLineLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignManager.h"
#include "world/state/WorldRecords.h"

using namespace world_test;

namespace {

using March = DataStruct::CampaignArmy;

// The role id that the fixture gives the player. worldCity compares against it to choose the owner
// kind, and worldArmy puts it on its marches, so those belong to the player.
constexpr std::uint32_t kSelf = 7;
constexpr std::uint32_t kOther = 8;
constexpr std::uint32_t kGuild = 31;
// Covers tiles 600 and 601 on both axes. The screen centres here when it opens without another
// position.
const engine::Rect kOwnCity(600, 600, 2, 2);

// Writes a rectangle as two corner tiles that both belong to it, hence the minus one: {600, 600,
// 2, 2} becomes (600, 600) to (601, 601), and a 1 by 1 rectangle names the same tile twice. The
// coordinates must not be negative, since they are cast to unsigned.
void setView(MsgProto::WorldView* view, engine::Rect rect) {
    const auto x = static_cast<std::uint32_t>(rect.origin.x);
    const auto y = static_cast<std::uint32_t>(rect.origin.y);
    view->mutable_m_pos_from()->set_m_x(x);
    view->mutable_m_pos_from()->set_m_y(y);
    view->mutable_m_pos_to()->set_m_x(x + static_cast<std::uint32_t>(rect.size.width) - 1);
    view->mutable_m_pos_to()->set_m_y(y + static_cast<std::uint32_t>(rect.size.height) - 1);
}

// The city id follows from the role, so role 8 gives 80 and two cities with the default role share
// an id. Tests that place two of them tell them apart by their rectangles. A role other than kSelf
// makes the city an enemy's.
MsgProto::WorldCity worldCity(engine::Rect rect, std::uint32_t role = kOther) {
    MsgProto::WorldCity city;
    setView(city.mutable_m_pos(), rect);
    city.set_m_uroleid(role);
    city.set_m_ucityid(role * 10);
    city.set_m_slevel(5);
    city.set_m_utableid(5);
    city.set_m_owner(role == kSelf ? MsgProto::E_self : MsgProto::E_enermy);
    return city;
}

// A city as a server may describe it: from one corner to the other, either way round, past the map's edge too.
MsgProto::WorldCity worldCityFromTo(std::uint32_t from, std::uint32_t to) {
    // The plain city supplies the ids and level, and its corners are then overwritten. They are
    // written raw and not through setView, so that from may exceed to and both may reach the top
    // of the 32-bit range. Each corner has equal x and y.
    MsgProto::WorldCity city = worldCity({0, 0, 1, 1});
    MsgProto::WorldView& view = *city.mutable_m_pos();
    view.mutable_m_pos_from()->set_m_x(from);
    view.mutable_m_pos_from()->set_m_y(from);
    view.mutable_m_pos_to()->set_m_x(to);
    view.mutable_m_pos_to()->set_m_y(to);
    return city;
}

// The state comes in as an int because the tests pass March's values, and the cast relies on both
// enums using the same numbers. Start and target are one tile each.
MsgProto::WorldArmy worldArmy(std::uint32_t id, int state, engine::Vec2 from, engine::Vec2 to) {
    MsgProto::WorldArmy march;
    march.set_m_uarmyid(id);
    march.set_m_uroleid(kSelf);
    march.set_m_estate(static_cast<MsgProto::WorldArmy::EState>(state));
    setView(march.mutable_m_view_from(), {from, {1, 1}});
    setView(march.mutable_m_view_to(), {to, {1, 1}});
    march.mutable_m_time()->set_m_leftsecond(600);
    march.set_m_umovespeed(60);
    return march;
}

// Runs the screen on the built tables with no server. open() builds the layer, window() and node()
// push serialized answers through the message tables into the proxies, and frame() or drain() lets
// the queues act. A city therefore shows up in two stages: at once in BigMapProxy, and as a range
// on the map after its queued draw has run. An own march on the move has its line right after the
// answer. Check the stage a test is about.
class BigMapLayerTest : public SceneFixture {
protected:
    // The tables are loaded once and shared by the suite. SetUp does not load them again, so a
    // test that removes rows would change the tests after it.
    static void SetUpTestSuite() {
        engine::FileUtils::shared().setSearchPaths({"res"});
        ItemManager::getInstance()->loadData();
    }
    static void TearDownTestSuite() { ItemManager::getInstance()->removeAllItem(); }

    void SetUp() override {
        SceneFixture::SetUp();
        // The search path is shared by the whole process, so it is set again here and not taken
        // over from whatever ran before.
        engine::FileUtils::shared().setSearchPaths({"res"});
        engine::LayoutLoader::shared().purge();
        // Observing starts before a screen exists, so warnings from opening one are collected as
        // well. Other log levels are dropped.
        m_log = engine::observeLog([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::warning) warnings.push_back(line);
        });
        // Emptied before the screen table goes in, so that registrations and listeners of an
        // earlier test play no part in this one.
        UIFactory::getInstance()->clear();
        registerScreenTable(*UIFactory::getInstance());
        EventManager::getInstance()->clear();
        BigMapProxy::getInstance()->clear();
        CampaignManager::getInstance()->clear();
        GuildProxy::getInstance()->clear();
        auto& role = RoleProxy::getInstance()->m_roleInfo;
        role = DataStruct::RoleInfo();
        role.m_roleId = kSelf;
        // Must be in place before open(), which centres the view on this rectangle.
        role.m_castle.m_rect = kOwnCity;
        scene = runScene();
    }
    void TearDown() override {
        // The screen leaves the scene and loses its reference before the singletons it works with
        // are cleared. A test may have dropped it already, hence the check.
        if (screen) screen->removeFromParent();
        screen = nullptr;
        BigMapProxy::getInstance()->clear();
        CampaignManager::getInstance()->clear();
        GuildProxy::getInstance()->clear();
        RoleProxy::getInstance()->m_roleInfo = DataStruct::RoleInfo();
        UIFactory::getInstance()->clear();
        EventManager::getInstance()->clear();
        // The observer's lambda writes into this fixture, so it is cancelled before the fixture
        // goes, but late enough to catch warnings from taking the screen down.
        m_log.cancel();
        SceneFixture::TearDown();
    }

    // The parameter has to be set before initLayer, and the layer joins the scene once that has
    // succeeded. A failed ASSERT returns from this helper alone, not from the test, which then
    // goes on with a screen outside the scene.
    void open(engine::Ref<Param> param = nullptr) {
        screen = engine::make<BigMapLayer>();
        screen->setParam(std::move(param));
        ASSERT_TRUE(screen->initLayer());
        scene->addChild(screen.get());
    }
    // One frame of the screen's own step.
    void frame() const { screen->update(1.0f / 60); }
    // Steps until both queues are empty and runs no frame if they already are. There is no limit
    // on the frames, so a queue that stopped shrinking would hang the test.
    void drain() const {
        while (!screen->getRefreshQueue().empty() || !screen->getCampaignQueue().empty()) frame();
    }

    // The answer goes in as bytes under its message id, so decoding and the handlers take part in
    // the test.
    void window(const MsgProto::MsgS2CAckDstView& answer) {
        feed.feed(MsgProto::MSG_MsgS2CAckDstView, bytesOf(answer));
    }
    // Fills the reason into a copy, so the caller's message stays unchanged and can be sent again
    // with another reason.
    void node(int reason, const MsgProto::MsgS2CNewNode& base) {
        MsgProto::MsgS2CNewNode notice = base;
        notice.set_m_reson(static_cast<MsgProto::MsgS2CNewNode::ChgReson>(reason));
        feed.feed(MsgProto::MSG_MsgS2CNewNode, bytesOf(notice));
    }
    // A tile of the window, some way in from its corner.
    engine::Vec2 inWindow(float dx = 4, float dy = 4) const {
        // Measured from the window of the moment: after a scroll the same offsets name other
        // tiles. At the opening size of 32 tiles a side, offsets from 0 to 31 lie inside.
        const engine::Rect shown = screen->getMapCurrentRect();
        return {shown.origin.x + dx, shown.origin.y + dy};
    }
    // Ranges are keyed by the number getZ gives an element's origin, so pass the origin and not
    // another tile of the element.
    bool hasRange(engine::Vec2 origin) const { return screen->getBuildRanges().contains(screen->getZ(origin)); }
    // The gank marks are the only plain pictures hanging in the map itself.
    int gankMarks() const {
        int count = 0;
        // Looks at the map's direct children alone, and the cast also accepts classes derived from
        // ImageView. Another picture hung straight into the map would be counted as a mark.
        for (const auto& child : screen->getTiledMap()->getChildren()) {
            if (dynamic_cast<const engine::ImageView*>(child.get())) ++count;
        }
        return count;
    }

    engine::Scene* scene = nullptr;
    engine::Ref<BigMapLayer> screen;
    MessageTableFeed feed;
    std::vector<std::string> warnings;

private:
    engine::Subscription m_log;
};

TEST_F(BigMapLayerTest, OpeningCentresOnTheOwnCityAndAsksForItsWindowOnce) {
    // Made before open(), because the opening itself sends the request to be checked.
    RequestCatcher sent;
    open();
    ASSERT_TRUE(screen->isMapReady());
    const auto* request = sent.last<MsgProto::MsgC2SReqDstView>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(sent.sent.size(), 1u);
    // There is no earlier window to come from, so source and target name the same point.
    EXPECT_EQ(request->m_src_x(), request->m_dst_x());
    EXPECT_EQ(request->m_src_y(), request->m_dst_y());
    EXPECT_TRUE(screen->isTilePositionInDisplayRect(kOwnCity.origin));
    EXPECT_EQ(BigMapProxy::getInstance()->m_mapSize, screen->getTiledMap()->getMapSize());
    // At zoom 0.7 the window is (int)(23 / 0.7) tiles a side.
    EXPECT_EQ(screen->getMapCurrentRect().size, engine::Size(32, 32));
}

TEST_F(BigMapLayerTest, AScrollAsksForAWindowOnlyWhenTheWindowsOriginMoves) {
    open();
    // Made after open(), so the request of the opening is not counted.
    RequestCatcher sent;
    auto* view = screen->getScrollView();
    const engine::Vec2 start = view->getContentOffset();
    view->setContentOffset(start + engine::Vec2(1, 0));
    EXPECT_TRUE(sent.sent.empty()) << "less than a tile";
    // Crosses many tiles in one call and still gives one request, as the origin is compared once
    // for a change of offset and not tile by tile.
    view->setContentOffset(start + engine::Vec2(-2000, 1000));
    ASSERT_EQ(sent.sent.size(), 1u);
    const auto* request = sent.last<MsgProto::MsgC2SReqDstView>();
    const engine::Rect shown = screen->getMapCurrentRect();
    EXPECT_EQ(request->m_dst_x(), static_cast<std::uint32_t>(shown.origin.x));
    EXPECT_EQ(request->m_dst_y(), static_cast<std::uint32_t>(shown.origin.y));
    // Folds x and y into one number, so that a move on either axis counts. (600, 598) becomes
    // 6000598, which is unambiguous while y stays below 10000.
    EXPECT_NE(request->m_src_x() * 10000 + request->m_src_y(), request->m_dst_x() * 10000 + request->m_dst_y());
}

TEST_F(BigMapLayerTest, TheQueuesDrainThreeTilesAndFiveMarchesAFrame) {
    open();
    auto& map = *BigMapProxy::getInstance();
    for (int i = 0; i < 7; ++i) map.onRefreshNode(3, inWindow(static_cast<float>(i), 0));
    // A repeat of the first tile. Like march 4 below, it finds its entry waiting and adds nothing,
    // so the sizes stay at 7 and 12.
    map.onRefreshNode(3, inWindow(0, 0));
    for (int id = 1; id <= 12; ++id) map.onQueueCampaign(id);
    map.onQueueCampaign(4);
    EXPECT_EQ(screen->getRefreshQueue().size(), 7u);
    EXPECT_EQ(screen->getCampaignQueue().size(), 12u);
    // What is left after each frame: 7 tiles go to 4, 1 and 0, and 12 marches to 7, 2 and 0. The
    // last frame takes a short batch of one tile and two marches.
    const std::vector<std::pair<std::size_t, std::size_t>> left = {{4, 7}, {1, 2}, {0, 0}};
    for (const auto& [tiles, marches] : left) {
        frame();
        EXPECT_EQ(screen->getRefreshQueue().size(), tiles);
        EXPECT_EQ(screen->getCampaignQueue().size(), marches);
    }
}

// A tile is queued once: a draw keeps its first kind, a removal replaces a waiting draw, and a waiting removal
// stays whatever comes after it.
TEST_F(BigMapLayerTest, AQueuedRemovalReplacesAWaitingDrawAndIsNeverReplaced) {
    open();
    struct Case {
        int first;
        int second;
        int queued;
    };
    const Case cases[] = {
        {RK_city, RK_city_changed, RK_city},
        {RK_mine, RK_remove, RK_remove},
        {RK_city, RK_city_removed, RK_city_removed},
        {RK_guild_building, RK_guild_building_removed, RK_guild_building_removed},
        {RK_remove, RK_mine, RK_remove},
        {RK_guild_building_removed, RK_guild_building, RK_guild_building_removed},
        {RK_city_removed, RK_remove, RK_city_removed},
    };
    // Each case gets a row of its own. The queue is not drained between cases, so on a shared tile
    // the entry of one case would decide the next.
    float row = 0;
    for (const Case& one : cases) {
        const engine::Vec2 tile = inWindow(2, row++);
        screen->addrefreshNodes(one.first, tile);
        screen->addrefreshNodes(one.second, tile);
        const auto& queue = screen->getRefreshQueue();
        // Stops the test here if the tile is missing, before at() is asked for it below.
        ASSERT_TRUE(queue.contains(screen->getZ(tile)));
        EXPECT_EQ(queue.at(screen->getZ(tile)).kind, one.queued) << one.first << " then " << one.second;
    }
}

TEST_F(BigMapLayerTest, ACityRemovedBeforeItWasDrawnLeavesTheModel) {
    open();
    const engine::Rect rect(inWindow(), {2, 2});
    MsgProto::MsgS2CAckDstView answer;
    *answer.add_m_citys() = worldCity(rect);
    window(answer);
    MsgProto::MsgS2CNewNode gone;
    *gone.mutable_m_city() = worldCity(rect);
    // No frame has run since the window answer, so the city's draw is still waiting and the
    // removal takes its place. The removal must then clear the model although no range was ever
    // built.
    node(MsgProto::MsgS2CNewNode::cr_city_del, gone);
    drain();
    EXPECT_EQ(BigMapProxy::getInstance()->getMapElement(rect.origin), nullptr);
    EXPECT_FALSE(hasRange(rect.origin));
    engine::Rect kept;
    // kept starts out empty, so a size that is still zero after the call shows that no range was
    // found.
    BigMapProxy::getInstance()->findRange(rect.origin, kept);
    EXPECT_EQ(kept.size, engine::Size());
}

TEST_F(BigMapLayerTest, ARemovedCityTakesItsGankMarkWithIt) {
    GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_gid = kGuild;
    open();
    const engine::Rect rect(inWindow(), {2, 2});
    MsgProto::MsgS2CAckDstView answer;
    auto city = worldCity(rect);
    city.set_m_is_team_fired(true);
    *answer.add_m_citys() = city;
    window(answer);
    drain();
    // Checked before the removal, so that the zero count and the missing range afterwards prove
    // that something was taken away.
    ASSERT_TRUE(hasRange(rect.origin));
    ASSERT_EQ(gankMarks(), 1);
    MsgProto::MsgS2CNewNode gone;
    *gone.mutable_m_city() = city;
    node(MsgProto::MsgS2CNewNode::cr_city_del, gone);
    drain();
    EXPECT_EQ(gankMarks(), 0);
    EXPECT_FALSE(hasRange(rect.origin));
    EXPECT_EQ(BigMapProxy::getInstance()->getMapElement(rect.origin), nullptr);
}

TEST_F(BigMapLayerTest, ARefreshOutsideTheWindowForgetsTheElementExceptKindThree) {
    open();
    const engine::Rect shown = screen->getMapCurrentRect();
    // Five tiles past the window's right side: with a width of 32 the city starts 37 tiles from
    // the window's origin and shows no tile.
    const engine::Rect far(shown.origin.x + shown.size.width + 5, shown.origin.y, 2, 2);
    MsgProto::MsgS2CAckDstView answer;
    *answer.add_m_citys() = worldCity(far);
    window(answer);
    // The direct call with kind 3 leaves the element in the model. The draw queued by the window
    // answer has another kind, and it is that one which forgets the element in drain().
    screen->refreshMapElement(3, far.origin);
    EXPECT_NE(BigMapProxy::getInstance()->getMapElement(far.origin), nullptr);
    drain();
    EXPECT_EQ(BigMapProxy::getInstance()->getMapElement(far.origin), nullptr);
    EXPECT_FALSE(hasRange(far.origin));
}

TEST_F(BigMapLayerTest, AnElementStaysWhileOneOfItsTilesIsInTheWindow) {
    open();
    engine::TileLayer* ground = screen->getTiledMap()->getLayer(BigMapLayer::kGroundLayer);
    const engine::Rect shown = screen->getMapCurrentRect();
    // Starts one column left of the window and is two wide, so its second column is the window's
    // first. The other city covers the columns at -4 and -3 and shows nothing.
    const engine::Rect edge(shown.origin.x - 1, shown.origin.y + 3, 2, 2);
    const engine::Rect outside(shown.origin.x - 4, shown.origin.y + 8, 2, 2);
    MsgProto::MsgS2CAckDstView answer;
    *answer.add_m_citys() = worldCity(edge);
    *answer.add_m_citys() = worldCity(outside);
    window(answer);
    // Drawn as if they had been in the window when they arrived.
    screen->addBuildRange(screen->getZ(edge), edge);
    screen->addBuildRange(screen->getZ(outside), outside);

    // True spares an element that still has a tile in the window. The same call with false,
    // further down, takes this very city away.
    screen->removeTile(*ground, edge.origin, true);
    EXPECT_TRUE(hasRange(edge.origin));
    EXPECT_NE(BigMapProxy::getInstance()->getMapElement(edge.origin), nullptr);
    screen->removeTile(*ground, outside.origin, true);
    EXPECT_FALSE(hasRange(outside.origin));
    EXPECT_EQ(BigMapProxy::getInstance()->getMapElement(outside.origin), nullptr);
    // A removal (kind 7) goes whatever is still shown; another layer is not handled at all.
    screen->removeTile(*screen->getTiledMap()->getLayer(BigMapLayer::kRangeLayer), edge.origin, false);
    EXPECT_TRUE(hasRange(edge.origin));
    screen->removeTile(*ground, edge.origin, false);
    EXPECT_FALSE(hasRange(edge.origin));
    EXPECT_EQ(BigMapProxy::getInstance()->getMapElement(edge.origin), nullptr);
}

// An element as large as the map, or one reaching far past its edge, is looked at once per window change and only
// where it lies on the map: each tile leaving the window used to walk the whole rectangle, and a jump took minutes.
TEST_F(BigMapLayerTest, AJumpPastAnElementAsLargeAsTheMapWalksItOnce) {
    struct Case {
        const char* what;
        std::uint32_t from;
        std::uint32_t to;
        // Whether the element still reaches into the window after the jumps. One that covers the
        // map does so at any target.
        bool staysShown;
    };
    // The largest 32-bit value, so a corner given this way lies far past the map's edge and has to
    // be brought back onto the map.
    constexpr std::uint32_t kFar = 0xffffffffu;
    const Case cases[] = {
        {"the whole map", 0, kFar, true},
        {"from the last tile back to the first", kFar, 0, false},
    };
    for (const Case& one : cases) {
        open();
        const engine::TileLayer& ground = *screen->getTiledMap()->getLayer(BigMapLayer::kGroundLayer);
        const engine::Size map = ground.getLayerSize();
        const auto mapTiles = static_cast<std::uint64_t>(map.width) * static_cast<std::uint64_t>(map.height);
        // Where the element's origin is expected: tile 0, or the last tile when from lies past the
        // edge. The width serves for both axes, so the map is taken to be square.
        const float corner = one.from == 0 ? 0 : map.width - 1;
        const engine::Vec2 origin(corner, corner);
        // Brings the origin into the window first. Outside it, the queued draw would forget the
        // city and not draw it.
        screen->moveToPosition({origin, {1, 1}}, false);
        MsgProto::MsgS2CAckDstView answer;
        *answer.add_m_citys() = worldCityFromTo(one.from, one.to);
        window(answer);
        drain();
        ASSERT_TRUE(hasRange(origin)) << one.what;
        // The tile must have a number now, or the zero expected after the jumps would prove
        // nothing.
        ASSERT_NE(ground.getTileGIDAt(origin), 0u) << one.what;

        for (const engine::Vec2 target : {engine::Vec2(map.width / 2, map.height / 2), engine::Vec2(map.width - 1, 0),
                                          engine::Vec2(0, map.height / 3)}) {
            // The counter keeps running over the jumps, so the cost of one jump is the difference
            // around it.
            const std::uint64_t before = screen->getTilesLookedAtByWindowHook();
            screen->moveToPosition({target, {1, 1}}, false);
            const std::uint64_t walked = screen->getTilesLookedAtByWindowHook() - before;
            // The element once, where it lies on the map, and then each tile leaving the window once: a walk of the
            // whole element for each tile leaving came to a thousand times the map.
            EXPECT_LT(walked, 2 * mapTiles) << one.what << " to " << target.x;
            EXPECT_TRUE(screen->isTilePositionInDisplayRect(target)) << one.what;
        }
        // Ranges and model must agree: the element is either in both or in neither.
        EXPECT_EQ(hasRange(origin), one.staysShown) << one.what;
        EXPECT_EQ(BigMapProxy::getInstance()->getMapElement(origin) != nullptr, one.staysShown) << one.what;
        // A tile of the element that left the window keeps no number, so the window does not bring it back.
        EXPECT_EQ(ground.getTileGIDAt(origin), 0u) << one.what;
        // The next case opens a new screen. The model outlives the screen, so it is cleared as
        // well, or the first city would be waiting in the second case.
        screen->removeFromParent();
        screen = nullptr;
        BigMapProxy::getInstance()->clear();
    }
}

TEST_F(BigMapLayerTest, ATapBeyondTheMapsEdgeIsNoTapOnTheEdgeTile) {
    open();
    const engine::TileLayer* ground = screen->getTiledMap()->getLayer(BigMapLayer::kGroundLayer);
    auto& map = *BigMapProxy::getInstance();
    const engine::Size tile = screen->getTiledMap()->getTileSize();
    const engine::Vec2 corner = ground->getPositionAt({0, 0});
    // getPositionAt gives a corner of the tile's box, and half a tile on both axes leads from
    // there to its centre.
    const engine::Vec2 topCentre(corner.x + tile.width / 2, corner.y + tile.height / 2);
    // A value no tile has. If it is still there after a tap, the tap selected nothing.
    map.m_selectedOrigin = {-1, -1};
    // y grows upwards, so adding three tile heights leaves the map at its top corner. The last tap
    // subtracts two to leave it at the bottom.
    screen->addGroundManagementHUD(topCentre + engine::Vec2(0, tile.height * 3));
    EXPECT_EQ(map.m_selectedOrigin, engine::Vec2(-1, -1)) << "above the top corner";
    screen->addGroundManagementHUD(topCentre);
    EXPECT_EQ(map.m_selectedOrigin, engine::Vec2(0, 0));
    const engine::Size size = screen->getTiledMap()->getMapSize();
    const engine::Vec2 last = ground->getPositionAt({size.width - 1, size.height - 1});
    map.m_selectedOrigin = {-1, -1};
    screen->addGroundManagementHUD({last.x + tile.width / 2, last.y - tile.height * 2});
    EXPECT_EQ(map.m_selectedOrigin, engine::Vec2(-1, -1)) << "below the bottom corner";
}

TEST_F(BigMapLayerTest, RedrawingTheFollowedMarchKeepsFollowingIt) {
    open();
    const engine::Vec2 from = inWindow(2, 2);
    const engine::Vec2 to = inWindow(12, 9);
    MsgProto::MsgS2CAckDstView answer;
    *answer.add_m_armys() = worldArmy(5, March::E_MoveTo, from, to);
    window(answer);
    auto& lines = *CampaignManager::getInstance();
    ASSERT_NE(lines.getCampaignLineLayer(5), nullptr);
    lines.openFollowCampaign(5);
    // Every window answer redraws the own marches.
    window(answer);
    // Following is kept by march id, so replacing the line must leave that id in place as well as
    // give the march a line again.
    EXPECT_EQ(lines.getFollowCampaignId(), 5);
    ASSERT_NE(lines.getCampaignLineLayer(5), nullptr);
    // A march holding its target has no line; one that came home is forgotten.
    MsgProto::MsgS2CNewNode change;
    *change.mutable_m_army() = worldArmy(5, March::E_GetMine, from, to);
    // The same reason carries both changes, so the march's state alone decides what goes: here the
    // line, and with the later one the march in the model too.
    node(MsgProto::MsgS2CNewNode::cr_army_new, change);
    EXPECT_EQ(lines.getCampaignLineLayer(5), nullptr);
    EXPECT_NE(BigMapProxy::getInstance()->getCampaignArmy(5), nullptr);
    *change.mutable_m_army() = worldArmy(5, March::E_ArriveHome, from, to);
    node(MsgProto::MsgS2CNewNode::cr_army_new, change);
    EXPECT_EQ(BigMapProxy::getInstance()->getCampaignArmy(5), nullptr);
}

TEST_F(BigMapLayerTest, AGuideTargetIsDrawnAtOnceAndOnlyOnce) {
    open();
    const engine::Rect rect(inWindow(), {2, 2});
    MsgProto::MsgS2CAckDstView answer;
    *answer.add_m_citys() = worldCity(rect);
    window(answer);
    // The window answer has put the city in the model and queued its draw, but no frame has run.
    ASSERT_FALSE(hasRange(rect.origin));
    Utils::sendLayerMessage(BigMapLayer::kChannel, LayerMessage::MT_guide_world_target,
                            Param::createParam(rect.origin));
    EXPECT_TRUE(hasRange(rect.origin));
    // Still no frame has run, so the message drew the tile itself and also took the waiting draw
    // out of the queue.
    EXPECT_TRUE(screen->getRefreshQueue().empty());
    // A tile drawn already: nothing is queued, nothing happens.
    Utils::sendLayerMessage(BigMapLayer::kChannel, LayerMessage::MT_guide_world_target,
                            Param::createParam(rect.origin));
    EXPECT_TRUE(hasRange(rect.origin));
}

TEST_F(BigMapLayerTest, MessagesScrollTheViewAndRecallOnlyOwnMarches) {
    open();
    auto* view = screen->getScrollView();
    view->setZoomScale(0.5f);
    const engine::Vec2 before = view->getContentOffset();
    Utils::sendLayerMessage(BigMapLayer::kChannel, LayerMessage::MT_world_map_scroll_by,
                            Param::createParam(engine::Vec2(10, 0)));
    // The distance is scaled by the zoom, 10 * 0.5 = 5, and subtracted, because the content shifts
    // left when the view moves right.
    EXPECT_FLOAT_EQ(view->getContentOffset().x, before.x - 5);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, before.y);

    RequestCatcher sent;
    BigMapAction recall;
    recall.action = BigMapAction::A_army_home;
    recall.id = 9;
    EventManager::getInstance()->dipatcherEvent(BigMapLayer::kChannel, recall);
    // March 9 is not among the castle's armies yet, so the recall is dropped without a request.
    // Once it is entered below, the same message goes through.
    EXPECT_TRUE(sent.sent.empty());
    RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies[9].m_armyId = 9;
    EventManager::getInstance()->dipatcherEvent(BigMapLayer::kChannel, recall);
    const auto* home = sent.last<MsgProto::MsgC2SReqArmyBackHome>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->m_armyid(), 9u);
}

// The view's centre tile after opening with a reason and a position, and the reason the screen keeps.
TEST_F(BigMapLayerTest, TheOpenReasonMovesTheViewAndIsThenForgotten) {
    struct Case {
        DataStruct::fromTypes reason;
        engine::Vec2 position;
        engine::Vec2 centre;
        int kept;
        bool searches;
    };
    const engine::Vec2 own = kOwnCity.origin;
    const Case cases[] = {
        {DataStruct::FT_goto_position, {640, 570}, {640, 570}, 0, false},
        {DataStruct::FT_world_search, {550, 610}, {550, 610}, 0, true},
        {DataStruct::FT_speed_up_list, {620, 630}, {620, 630}, 0, false},
        // At the own city's origin the view stays where the city put it.
        {DataStruct::FT_none, own, own, 0, false},
        {DataStruct::FT_bag, {700, 700}, own, DataStruct::FT_bag, false},
    };
    for (const Case& one : cases) {
        std::vector<std::string> pushed;
        // Listening starts before open(), as the opening may push a layer. Being declared after
        // pushed, the subscription ends before the vector its lambda writes to, and a new case
        // starts with an empty list.
        const auto ui = EventManager::getInstance()->listen(EventManager::kUiChannel, [&pushed](BaseMessage& message) {
            if (const auto* push = message.as<LayerPush>()) pushed.push_back(push->key);
        });
        open(Param::createParam(one.reason, one.position));
        const engine::Vec2 centre = screen->getTilePositionAt(screen->getMapCenterPosition());
        // One tile of tolerance, since the view's middle need not fall exactly on the wanted tile.
        EXPECT_NEAR(centre.x, one.centre.x, 1) << one.reason;
        EXPECT_NEAR(centre.y, one.centre.y, 1) << one.reason;
        // A reason that was acted on falls back to 0. FT_bag does not move the view: its position
        // (700, 700) is ignored, the own city stays in the centre and the reason is kept.
        EXPECT_EQ(screen->getOpenReason(), one.kept) << one.reason;
        EXPECT_EQ(std::count(pushed.begin(), pushed.end(), "csd/Velmara_Layer.csb"), one.searches ? 1 : 0);
        screen->removeFromParent();
        screen = nullptr;
    }
}

TEST_F(BigMapLayerTest, TimeBarsStackUnderTheHudAndCloseUpWhenOneGoes) {
    open();
    auto& map = *BigMapProxy::getInstance();
    for (int id : {11, 12, 13}) {
        March march;
        march.m_armyId = static_cast<std::uint32_t>(id);
        march.m_state = March::E_MoveTo;
        march.m_leftSecond = 300;
        march.m_sumSecond = 600;
        march.m_viewFrom = kOwnCity;
        march.m_viewTo = engine::Rect(610, 590, 1, 1);
        // Goes through the proxy and not straight to the screen, so the path between the two is
        // tested as well.
        map.onCampaignTime(march);
    }
    // Refers to the screen's own container, so the checks below see removals without fetching it
    // again.
    const auto& bars = screen->getTimeBars();
    ASSERT_EQ(bars.size(), 3u);
    const float height = bars.at(11)->getContentSize().height;
    // Bar 13 is the third and has two bars above it, hence two heights below the top margin. The
    // height is read from the first bar and taken as the same for the others.
    EXPECT_FLOAT_EQ(bars.at(13)->getPosition().y, -2 * height - BigMapLayer::kTimeBarTop);
    // Carries the march id as its parameter. The bar goes during the dispatch, with no frame in
    // between.
    Utils::sendLayerMessage(BigMapLayer::kChannel, LayerMessage::MT_march_time_update, Param::createParam(12));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars.at(11)->getPosition().y, -BigMapLayer::kTimeBarTop);
    // With 12 gone there is one bar above 13, so it moves up from two heights to one, while 11
    // keeps its place.
    EXPECT_FLOAT_EQ(bars.at(13)->getPosition().y, -height - BigMapLayer::kTimeBarTop);
    // A march that fights or came home takes its bar away.
    March home;
    home.m_armyId = 11;
    home.m_state = March::E_ArriveHome;
    // Id and state are enough to take a bar away, and the other fields stay at their defaults. Bar
    // 13 then moves up to the top place.
    map.onCampaignTime(home);
    EXPECT_FALSE(bars.contains(11));
    EXPECT_FLOAT_EQ(bars.at(13)->getPosition().y, -BigMapLayer::kTimeBarTop);
}

}  // namespace
