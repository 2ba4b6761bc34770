// March lines from the built resources, in a plain container node, ticked by the march registry: clipping, the
// arrow strips, the ship's speed, heading and arrival, and following.
#include "world/screens/CampaignLineLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Protocol/tables/aircraft.pb.h"
#include "config/ItemManager.h"
#include "config/rows/MotherShipItem.h"
#include "core/EventManager.h"
#include "core/message/LayerMessage.h"
#include "engine/BuiltResources.h"
#include "engine/SceneFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "world/screens/MarchArrowSprite.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignArmy.h"
#include "world/state/CampaignManager.h"

namespace {

using Line = CampaignLineLayer;
using March = DataStruct::CampaignArmy;

// The whole world map in pixels: 1200 x 1200 tiles of 256 x 128.
const engine::Size kMapSize{307200, 153600};

class CampaignLineLayerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        m_res.emplace();
        ItemManager::getInstance()->removeAllItem();
        addShip(1, false, "NoSuchShip");
        addShip(2, true, "Mothership_2");
        manager->clear();
        proxy->m_viewRect = engine::Rect(1000, 1000, 1000, 1000);
        runScene()->addChild(container);
        m_log = engine::observeLog([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::warning) warnings.push_back(line);
        });
        // The world map's part: an arrived line is taken off the map, and following scrolls it.
        m_map = EventManager::getInstance()->listen(Line::kMapChannel, [this](BaseMessage& message) {
            const auto* layer = message.as<LayerMessage>();
            if (!layer) return;
            if (layer->type == LayerMessage::MT_march_line_remove) {
                int id = 0;
                ASSERT_TRUE(layer->param && layer->param->getParam(id));
                removed.push_back(id);
                manager->removeCampaignLine(id);
            } else if (layer->type == LayerMessage::MT_world_map_scroll_by) {
                engine::Vec2 by;
                ASSERT_TRUE(layer->param && layer->param->getParam(by));
                scrolls.push_back(by);
            }
        });
    }
    void TearDown() override {
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        m_map.cancel();
        m_log.cancel();
        manager->clear();
        proxy->m_viewRect = {};
        ItemManager::getInstance()->removeAllItem();
        m_res.reset();
        SceneFixture::TearDown();
    }

    static void addShip(int id, bool given, const std::string& name) {
        TableProto::aircraft record;
        record.set_m_id(id);
        record.set_m_isgive(given ? 1 : 0);
        record.set_m_worldimg(name);
        ItemManager::getInstance()->insertItem(Item::IT_aircraft, std::make_unique<MotherShipItem>(record), false);
    }

    // A march of `seconds` left whose ship starts `share` of the way along.
    static March march(int id, std::uint32_t seconds, double share = 0, int moveType = March::mt_fight) {
        March army;
        army.m_armyId = id;
        army.m_leftSecond = seconds;
        army.m_moveLength = 10;
        // share = 1 - speed / 3600 x left / length
        army.m_moveSpeed = seconds == 0 ? 0 : static_cast<std::uint32_t>((1 - share) * 10 * 3600 / seconds);
        army.m_moveType = moveType;
        army.m_aircraftId = 7;
        return army;
    }

    // The line as the world map creates it: placed on the start, in the container, registered.
    Line* draw(const engine::Vec2& start, const engine::Vec2& end, const March& army, int relation = 1) {
        auto line = engine::make<Line>();
        EXPECT_TRUE(line->initLayer());
        line->setAnchorPoint({0, 0.5f});
        line->setPosition(start);
        container->addChild(line, 1000);
        line->addLine(start, end, kMapSize, relation);
        line->addCampaignAnimation(army, 0);
        manager->addCampaignLine(static_cast<int>(army.m_armyId), line.get());
        return line.get();
    }

    static std::vector<float> runWidths(const engine::Node* strip) {
        std::vector<float> widths;
        for (const auto& child : strip->getChildren()) {
            widths.push_back(dynamic_cast<const MarchArrowSprite&>(*child).getRunWidth());
        }
        return widths;
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) manager->update(CampaignManager::kTickInterval);
    }

    std::shared_ptr<CampaignManager> manager = CampaignManager::getInstance();
    std::shared_ptr<BigMapProxy> proxy = BigMapProxy::getInstance();
    engine::Ref<engine::Node> container = engine::Node::create();
    std::vector<std::string> warnings;
    std::vector<int> removed;
    std::vector<engine::Vec2> scrolls;

private:
    std::optional<BuiltResources> m_res;
    engine::Subscription m_log;
    engine::Subscription m_map;
};

TEST(CampaignLineClip, SegmentsAreClippedOrRejectedAndTheLoopEnds) {
    const Line::Rectangle rect(engine::Rect(0, 0, 100, 100));
    struct Case {
        double x0, y0, x1, y1;
        bool meets;
        double cx0, cy0, cx1, cy1;
    };
    const Case cases[] = {
        // Crossing segments: the classic results.
        {-50, 50, 150, 50, true, 0, 50, 100, 50},
        {-50, -50, 150, 150, true, 0, 0, 100, 100},
        // From beyond a corner: the top edge is met first.
        {-50, 150, 50, 50, true, 0, 100, 50, 50},
        // Upright: no division by the zero run across.
        {50, 50, 50, 150, true, 50, 50, 50, 100},
        {10, 20, 30, 40, true, 10, 20, 30, 40},
        // Beside the rectangle: both ends left of it (this one looped for ever with one side per point).
        {-40, 200, -50, -100, false, -40, 200, -50, -100},
        // Past the top-left corner: after one cut both ends lie above it.
        {-60, 50, 50, 160, false, 0, 110, 50, 160},
        // Flat beyond the top: no division by the zero rise.
        {-10, 120, 150, 120, false, -10, 120, 150, 120},
    };
    for (const Case& c : cases) {
        double x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        EXPECT_EQ(Line::CohenSutherlandLineClip(x0, y0, x1, y1, rect), c.meets) << c.x0 << "," << c.y0;
        EXPECT_NEAR(x0, c.cx0, 1e-9);
        EXPECT_NEAR(y0, c.cy0, 1e-9);
        EXPECT_NEAR(x1, c.cx1, 1e-9);
        EXPECT_NEAR(y1, c.cy1, 1e-9);
    }

    // Whole pixels: truncated, at map scale too.
    const Line::Rectangle cut(engine::Rect(0.7f, 1.5f, 99.9f, 100.25f));
    EXPECT_EQ(cut.left, 0);
    EXPECT_EQ(cut.bottom, 1);
    EXPECT_EQ(cut.right, 100);
    EXPECT_EQ(cut.top, 101);
    const Line::Rectangle far(engine::Rect(306000, 150000, 1200, 3600));
    EXPECT_EQ(far.right, 307200);
    EXPECT_EQ(far.top, 153600);
}

TEST_F(CampaignLineLayerTest, TheWidenedRectangleStaysInTheMap) {
    Line* line = draw({1500, 1500}, {1600, 1500}, march(1, 60));
    struct Case {
        engine::Rect view;
        engine::Rect widened;
    };
    const Case cases[] = {
        {{1000, 1000, 1000, 1000}, {940, 940, 1060, 1060}},
        // At the origin it only grows.
        {{0, 30, 1000, 1000}, {0, 30, 1060, 1060}},
        // At the far edges it only moves.
        {{306200, 152600, 1000, 1000}, {306140, 152540, 1000, 1000}},
    };
    for (const Case& c : cases) {
        proxy->m_viewRect = c.view;
        EXPECT_EQ(line->getCampaignRect(), c.widened);
    }
}

TEST_F(CampaignLineLayerTest, OnlyTheVisiblePartIsLaidOut) {
    // Through the view [1000, 2000] x [1000, 2000], from outside to outside.
    Line* through = draw({500, 1500}, {2500, 1500}, march(1, 60), 3);
    ASSERT_NE(through->getStripA(), nullptr);
    EXPECT_EQ(through->getClippedStart(), (Line::Point{1000, 1500}));
    EXPECT_EQ(through->getClippedEnd(), (Line::Point{2000, 1500}));
    EXPECT_EQ(through->getVisibleLength(), 1000);
    EXPECT_FLOAT_EQ(through->getRootPanel()->getPosition().x, 500);
    EXPECT_FLOAT_EQ(through->getRootPanel()->getContentSize().width, 1000);
    EXPECT_EQ(runWidths(through->getStripA()), std::vector<float>{1000});
    EXPECT_FLOAT_EQ(through->getStripB()->getPosition().x, -1000);

    // Shorter than one arrow: nothing to draw, one empty run a strip.
    Line* stub = draw({990, 1200}, {1010, 1200}, march(2, 60));
    EXPECT_EQ(stub->getVisibleLength(), 0);
    EXPECT_EQ(runWidths(stub->getStripA()), std::vector<float>{0});
    EXPECT_EQ(runWidths(stub->getStripB()), std::vector<float>{0});

    // Outside the view: no strips, and the line hides until the view comes onto it.
    Line* beside = draw({500, 500}, {2500, 500}, march(3, 600));
    EXPECT_EQ(beside->getStripA(), nullptr);
    tick();
    EXPECT_FALSE(beside->isVisible());
    EXPECT_EQ(beside->getStripA(), nullptr);
    proxy->m_viewRect = engine::Rect(1000, 0, 1000, 1000);
    tick();
    EXPECT_TRUE(beside->isVisible());
    ASSERT_NE(beside->getStripA(), nullptr);

    // More than one run of arrows: 125 arrows make a full run and one of 23.
    proxy->m_viewRect = engine::Rect(0, 0, 3000, 600);
    Line* longLine = draw({0, 300}, {2500, 300}, march(4, 600));
    EXPECT_EQ(runWidths(longLine->getStripA()), (std::vector<float>{2040, 460}));
    EXPECT_FLOAT_EQ(longLine->getStripA()->getChildren()[1]->getPosition().x, 2040);
    // Its start lies in the widened view: the panel reaches from there to the clipped end.
    EXPECT_FLOAT_EQ(longLine->getRootPanel()->getContentSize().width, 2500);
}

TEST_F(CampaignLineLayerTest, ScrollingReLaysTheStripsOneLengthApart) {
    Line* line = draw({500, 1500}, {2500, 1500}, march(1, 600));
    tick(3);
    const auto apart = [line] {
        return std::abs(line->getStripA()->getPosition().x - line->getStripB()->getPosition().x);
    };
    EXPECT_NEAR(apart(), line->getVisibleLength(), 0.01);

    // A scroll by a fraction of a pixel lays nothing out again; one to a narrower view further on does.
    proxy->m_viewRect = engine::Rect(1000.4f, 1000, 1000, 1000);
    const Line::Point before = line->getClippedStart();
    tick();
    EXPECT_EQ(line->getClippedStart(), before);
    proxy->m_viewRect = engine::Rect(1300.5f, 1000, 600, 1000);
    tick();
    EXPECT_EQ(line->getClippedStart(), (Line::Point{1240, 1500}));
    EXPECT_EQ(line->getClippedEnd(), (Line::Point{1900, 1500}));
    EXPECT_EQ(line->getVisibleLength(), 660);
    EXPECT_EQ(runWidths(line->getStripB()), std::vector<float>{660});
    EXPECT_NEAR(apart(), 660, 0.01);
}

TEST_F(CampaignLineLayerTest, TheShipArrivesWhenTheTimeRunsOut) {
    struct Case {
        March army;
        double step;
        double scroll;
        double travelled;
        int arrivalTick;
    };
    // 500 px east; a march of 4 s from the start, of 100 s from half-way, and two that have nothing to divide by.
    March noLength = march(13, 30);
    noLength.m_moveLength = 0;
    const Case cases[] = {
        // 10 px a tick, so the arrows' 13 are capped at 11; 50 ticks bring it exactly to the end, the 51st past.
        {march(10, 4), 10, 11, 0, 51},
        {march(11, 100, 0.5), 0.2, 0.26, 250, 1251},
        {march(12, 0), 1, 1.3, 500, 1},
        {noLength, 1, 1.3, 500, 1},
    };
    for (const Case& c : cases) {
        removed.clear();
        Line* line = draw({1200, 1500}, {1700, 1500}, c.army);
        EXPECT_NEAR(line->getShipStep(), c.step, 1e-6) << c.army.m_armyId;
        EXPECT_NEAR(line->getArrowScroll(), c.scroll, 1e-6);
        EXPECT_NEAR(line->getCampaignDistance(), c.travelled, 1e-3);
        EXPECT_NEAR(line->getArmyPosition().x, 1200 + c.travelled, 1e-2);

        const engine::Ref<Line> hold(line);
        int ticks = 0;
        while (removed.empty() && ticks < 2000) {
            tick();
            ++ticks;
        }
        EXPECT_NEAR(ticks, c.arrivalTick, 1) << c.army.m_armyId;
        tick(3);
        EXPECT_EQ(removed, std::vector<int>{static_cast<int>(c.army.m_armyId)}) << "one report of the arrival";
        EXPECT_EQ(line->getShip(), nullptr);
        EXPECT_EQ(line->getParent(), nullptr) << "the world map took it off";
        EXPECT_EQ(manager->getCampaignLineLayer(static_cast<int>(c.army.m_armyId)), nullptr);
    }
}

TEST_F(CampaignLineLayerTest, SpeedUpsAndTimeAwayMoveTheShipFromWhereItIs) {
    Line* line = draw({1200, 1500}, {1700, 1500}, march(1, 100));
    EXPECT_NEAR(line->getShipStep(), 0.4, 1e-9);
    tick(125);  // 10 s: 50 px
    EXPECT_NEAR(line->getCampaignDistance(), 50, 1e-6);

    // A speed-up leaves 30 s for the remaining 450 px.
    March faster = march(1, 30);
    line->updateSpeed(faster);
    EXPECT_NEAR(line->getShipStep(), 450.0 / 30 / 12.5, 1e-9);
    // 6 s in the background: 90 px more.
    manager->updateCampaignPosition(6);
    EXPECT_NEAR(line->getCampaignDistance(), 140, 1e-6);
}

TEST_F(CampaignLineLayerTest, TheShipFacesItsHeading) {
    struct Case {
        double rotation;
        bool flipped;
        float turn;
    };
    // Rotations just past whole degrees, so that their floor is the degree named.
    const Case cases[] = {
        {10.5, true, 10},    {45.5, true, 0},    {80.5, false, -10}, {100.5, false, 10},  {135.5, false, 0},
        {170.5, false, -10}, {190.5, false, 10}, {225.5, false, 0},  {260.5, false, -10}, {280.5, false, 10},
        {315.5, true, 0},    {350.5, true, 350}, {0.5, true, 0},
    };
    int id = 1;
    for (const Case& c : cases) {
        // The root turns by 360 - angle: a heading of `rotation` degrees clockwise from east.
        const double radians = c.rotation / 57.29578;
        const engine::Vec2 start(1500, 1500);
        const engine::Vec2 end(static_cast<float>(1500 + 400 * std::cos(radians)),
                               static_cast<float>(1500 - 400 * std::sin(radians)));
        Line* line = draw(start, end, march(id++, 600));
        auto* skeleton = line->getShip()->getChildByName("march_ship_skeleton");
        ASSERT_NE(skeleton, nullptr) << c.rotation;
        EXPECT_FLOAT_EQ(skeleton->getScaleX(), c.flipped ? -1 : 1) << c.rotation;
        EXPECT_FLOAT_EQ(skeleton->getRotation(), c.turn) << c.rotation;
        EXPECT_NEAR(skeleton->getPosition().x, Line::kShipSize / 2, 1e-6);
    }
    // A scout is drawn as a scout; a march with no ship row of its own flies the first ship every player has
    // (here ship 2: ship 1's files do not exist, and a missing file would warn).
    Line* scout = draw({1500, 1500}, {1900, 1500}, march(id++, 600, 0, March::mt_touch));
    EXPECT_NE(scout->getShip()->getChildByName("march_ship_skeleton"), nullptr);
}

TEST_F(CampaignLineLayerTest, AFollowedLineScrollsTheMapWithItsShip) {
    // Down and to the right at 45 degrees, 0.4 px a tick.
    const double side = 400 / std::sqrt(2.0);
    Line* line = draw({1200, 1800}, {static_cast<float>(1200 + side), static_cast<float>(1800 - side)}, march(5, 80));
    tick();
    EXPECT_TRUE(scrolls.empty());
    manager->openFollowCampaign(5);
    EXPECT_TRUE(line->isFollowed());
    tick(2);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_NEAR(scrolls[0].x, 0.4 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(scrolls[0].y, -0.4 / std::sqrt(2.0), 1e-4);
    manager->closeCurrentFollowCampaign();
    tick();
    EXPECT_EQ(scrolls.size(), 2u);
}

TEST_F(CampaignLineLayerTest, FollowingInAnyDirectionMovesTheViewAsFarAsTheShipAndNoFurther) {
    // Whichever way a line runs, the scrolls of a followed trip add up to the line itself: the view ends on the
    // end of the line, however the ship's last step overshoots it.
    const engine::Vec2 start{2400, 2400};
    const engine::Vec2 ways[] = {{300, 200}, {300, -200}, {-300, -200}, {-300, 200}};
    int id = 20;
    for (const engine::Vec2 way : ways) {
        SCOPED_TRACE(testing::Message() << "towards (" << way.x << ", " << way.y << ")");
        scrolls.clear();
        draw(start, start + way, march(id, 2));
        manager->openFollowCampaign(id);
        tick(40);
        engine::Vec2 total;
        for (const engine::Vec2 by : scrolls) total += by;
        EXPECT_NEAR(total.x, way.x, 1);
        EXPECT_NEAR(total.y, way.y, 1);
        manager->closeCurrentFollowCampaign();
        manager->removeCampaignLine(id++);
    }
}

}  // namespace
