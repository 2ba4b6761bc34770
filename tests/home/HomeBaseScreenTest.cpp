// The rules of the home-base screen and its widgets that need no window: the zoom limits, how far a building is
// moved into view, the gauge's turn, the slot's states, the collect offer and the hired builder's countdown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "core/message/ProtoSend.h"
#include "core/util/StringUtils.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "home/HomeFixture.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/BuildComponentResource.h"
#include "home/screens/BuildProcessComponent.h"
#include "home/screens/CastleLayer.h"

namespace {

using DataStruct::BuildInfo;

TEST(CastleLayerRules, ZoomLimitsFollowTheCityAndTheWindow) {
    struct Case {
        engine::Size window;
        engine::Size city;
        float minimum;
        float start;
    };
    const Case cases[] = {
        // fit = max(0.48, 0.4267) = 0.48: minimum 0.56, start 0.598.
        {{960, 640}, {2000, 1500}, 0.56f, 0.598f},
        // The sample city on the design window: fit 0.48 again, from the height.
        {{640, 960}, {1600, 2000}, 0.56f, 0.598f},
        // A city smaller than the window starts at the top zoom.
        {{640, 960}, {500, 500}, 2.0f, 1.1f},
    };
    for (const Case& c : cases) {
        const auto limits = CastleLayer::zoomLimits(c.window, c.city);
        EXPECT_NEAR(limits.minimum, c.minimum, 1e-4);
        EXPECT_FLOAT_EQ(limits.maximum, 1.1f);
        EXPECT_NEAR(limits.start, c.start, 1e-4);
    }
}

TEST(CastleLayerRules, ABuildingIsMovedIntoViewCentredOrOnlyAsFarAsNeeded) {
    const engine::Rect screen({0, 0}, {960, 640});
    struct Case {
        engine::Rect building;
        bool centre;
        engine::Vec2 delta;
    };
    const Case cases[] = {
        // Centred: the building's middle goes to the screen's.
        {{{100, 100}, {200, 100}}, true, {280, 170}},
        // Inside the screen: nothing moves.
        {{{100, 100}, {200, 100}}, false, {0, 0}},
        // Cut off at the bottom only: a vertical shift.
        {{{400, -50}, {200, 100}}, false, {0, 50}},
        // Hidden to the right: left until the right edge meets the screen's.
        {{{900, 300}, {200, 100}}, false, {-140, 0}},
        // Wider than the screen, out on both sides: the smaller of the two shifts wins.
        {{{-100, 300}, {1200, 100}}, false, {100, 0}},
        {{{-200, 300}, {1200, 100}}, false, {-40, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 delta = CastleLayer::visibleDelta(screen, c.building, c.centre);
        EXPECT_FLOAT_EQ(delta.x, c.delta.x);
        EXPECT_FLOAT_EQ(delta.y, c.delta.y);
    }
}

TEST(BuildBarRules, TheGaugeTurnsAwayByWhatIsLeft) {
    const auto sprite = engine::Node::create();
    struct Case {
        float progress;
        bool reversed;
        float rotation;
    };
    const Case cases[] = {
        // 480 of 600 s done on the level bar (reversed): -(1 - 0.8) x 82.
        {480.0f / 600.0f, true, -16.4f},
        {0.0f, false, 82.0f},
        {1.0f, true, 0.0f},
        // Out of range is clamped.
        {-0.5f, false, 82.0f},
        {1.5f, false, 0.0f},
    };
    for (const Case& c : cases) {
        setSpriteBar(sprite.get(), c.progress, c.reversed);
        EXPECT_NEAR(sprite->getRotation(), c.rotation, 1e-4) << c.progress;
    }
}

// A slot made the way the layout makes it: the level, its back, the lock and, for producers, the collect icon.
class BuildWidgets : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        network = events->listen("network", [this](BaseMessage& message) {
            if (auto* send = message.as<ProtoSend>()) {
                if (auto* collect = dynamic_cast<MsgProto::MsgC2SReqBuildGetRes*>(send->message.get())) {
                    collects.push_back(collect->m_buildid());
                }
            }
        });
    }
    void TearDown() override {
        network = engine::Subscription();
        HomeFixture::TearDown();
    }

    engine::Ref<engine::Widget> makeSlot(int type, bool producer) {
        auto slot = engine::Widget::create();
        slot->setTag(type);
        slot->setContentSize({160, 160});
        auto level = engine::Text::create();
        level->setName("word_lv");
        slot->addChild(level.get());
        for (const char* name : {"img_nameback", "anime_lock"}) {
            auto part = engine::Widget::create();
            part->setName(name);
            slot->addChild(part.get());
        }
        if (producer) {
            auto icon = engine::Widget::create();
            icon->setName("panel_icon");
            icon->setVisible(false);
            slot->addChild(icon.get());
        }
        return slot;
    }

    BuildInfo& addBuilding(int type, int level, int state) {
        BuildInfo info;
        info.m_buildId = static_cast<std::uint32_t>(type * 100 + level);
        info.m_type = type;
        info.m_level = level;
        info.m_state = state;
        return city().m_builds.insert_or_assign(type, std::move(info)).first->second;
    }

    // A farm of type 117 at work, 3600 an hour into a storage of 10000; its production timer.
    DataStruct::TimerItem* addWorkingFarm() {
        addBuild(11701, 117, 1, 104, 3600, 107, 10000);
        BuildInfo& farm = addBuilding(117, 1, BuildInfo::S_operate);
        farm.m_funRes = std::make_unique<DataStruct::BuildFunRes>();
        farm.m_funRes->state = DataStruct::BuildFunRes::S_work;
        castle->updateBuildFun(farm, false);
        return timer(TimerKeys::work(117));
    }

    static std::string levelText(engine::Widget& slot) {
        return dynamic_cast<engine::Text*>(slot.getChildByName("word_lv"))->getString();
    }
    static bool shown(engine::Widget& slot, const char* name) { return slot.getChildByName(name)->isVisible(); }

    engine::Subscription network;
    std::vector<std::uint32_t> collects;
};

TEST_F(BuildWidgets, ASlotShowsItsLevelOrItsLockAndIsActiveWhenItMayBeBuilt) {
    addBuild(10005, 100, 5);
    addBuild(11201, 112, 1);
    addBuilding(100, 5, BuildInfo::S_operate);
    // The science building is locked behind the main base at level 6, which does not exist yet.
    addBuilding(112, 1, BuildInfo::S_lock);

    const auto base = makeSlot(100, false);
    BuildComponent baseWidget;
    baseWidget.setBuildComponent(base.get());
    baseWidget.updateBuildInfo();
    EXPECT_TRUE(baseWidget.isActive());
    EXPECT_FALSE(baseWidget.isLocked());
    EXPECT_EQ(levelText(*base), "5");
    EXPECT_TRUE(shown(*base, "img_nameback"));
    EXPECT_FALSE(shown(*base, "anime_lock"));

    // A locked slot whose row has no conditions may be built now.
    const auto science = makeSlot(112, false);
    BuildComponent scienceWidget;
    scienceWidget.setBuildComponent(science.get());
    scienceWidget.updateBuildInfo();
    EXPECT_TRUE(scienceWidget.isActive());
    EXPECT_TRUE(scienceWidget.isLocked());
    EXPECT_FALSE(shown(*science, "word_lv"));
    EXPECT_TRUE(shown(*science, "anime_lock"));

    // A slot whose type has no building stays locked, inactive and silent.
    const auto empty = makeSlot(113, false);
    BuildComponent emptyWidget;
    emptyWidget.setBuildComponent(empty.get());
    emptyWidget.updateBuildInfo();
    EXPECT_FALSE(emptyWidget.isActive());
    EXPECT_TRUE(emptyWidget.getConditionMessage().empty());
}

TEST_F(BuildWidgets, AProducerOffersCollectingFromOnePercentAndSendsOneRequestPerCollect) {
    // 3600 an hour (one a second) into a storage of 10000.
    DataStruct::TimerItem* production = addWorkingFarm();
    ASSERT_NE(production, nullptr);

    const auto slot = makeSlot(117, true);
    BuildComponentResource widget;
    widget.setBuildComponent(slot.get());
    widget.updateBuildInfo();
    ASSERT_TRUE(widget.isRegistered());
    EXPECT_EQ(widget.getProductIcon()->getTag(), 117);

    // An empty storage collects nothing.
    widget.pickUpProduction();
    EXPECT_TRUE(collects.empty());
    // 99 of 10000 is 0.99 %: nothing offered yet.
    production->m_time = 99;
    widget.output(*production);
    EXPECT_FALSE(widget.isSuggestPickUp());
    production->m_time = 100;
    widget.output(*production);
    EXPECT_TRUE(widget.isSuggestPickUp());

    widget.pickUpProduction();
    EXPECT_EQ(collects, std::vector<std::uint32_t>{11701});
    EXPECT_FALSE(widget.getProductIcon()->isVisible());
    EXPECT_FALSE(widget.isRegistered());
    // Hidden after the collect until the next production update, so the screen offers nothing more.
    EXPECT_FALSE(widget.isSuggestPickUp());
}

// The server may change a producer's record or take it away while its slot follows the production timer: the
// slot that goes takes its callback off the timer it added it to, not off the one its record names by then.
TEST_F(BuildWidgets, AProducerThatGoesLeavesNoCallbackOnItsTimerWhateverItsRecordBecame) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"another kind", [this] { city().m_builds.at(117).m_type = 118; }},
        {"taken away", [this] { city().m_builds.erase(117); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        DataStruct::TimerItem* production = addWorkingFarm();
        ASSERT_NE(production, nullptr);
        std::string name;
        {
            const auto slot = makeSlot(117, true);
            BuildComponentResource widget;
            widget.setBuildComponent(slot.get());
            widget.updateBuildInfo();
            ASSERT_TRUE(widget.isRegistered());
            name = Utils::getMemoryAddress(&widget);
            change();
        }
        const auto left = production->m_callBackMap.find(name);
        EXPECT_TRUE(left == production->m_callBackMap.end() || !left->second) << "the callback outlives its slot";
    }
}

TEST_F(BuildWidgets, TheHiredBuilderKeepsItsCountdownAndLosesItWhenTheHireEnds) {
    const auto row = engine::Widget::create();
    BuildProcessComponent builder(row.get());
    DataStruct::BuildProcess hired;
    hired.m_state = BuildProcessComponent::WS_idle;
    hired.m_isUnlock = true;
    hired.m_leftSecond = 3600;
    hired.m_sumSecond = 7200;
    builder.updateBuildProcess(hired);
    const std::string key = TimerKeys::of(TK_hired_worker, 0);
    ASSERT_NE(timer(key), nullptr);
    EXPECT_DOUBLE_EQ(timer(key)->m_time, 3600);
    EXPECT_FALSE(timer(key)->m_isCountUp);

    // A second update refreshes the same timer and makes it tick at once.
    hired.m_leftSecond = 1800;
    builder.updateBuildProcess(hired);
    EXPECT_DOUBLE_EQ(timer(key)->m_time, 1800);
    EXPECT_EQ(timer(key)->m_lastSecond, 1801);

    // The hire ended: the timer is asked to go (it runs out on the next update).
    hired.m_isUnlock = false;
    builder.updateBuildProcess(hired);
    timers->update(0);
    EXPECT_EQ(timer(key), nullptr);
}

}  // namespace
