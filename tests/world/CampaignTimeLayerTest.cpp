// The march time bar from the built layout: what it shows and offers in each state, its countdown, and where its
// buttons lead.
#include "world/screens/CampaignTimeLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "engine/BuiltResources.h"
#include "engine/SceneFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "world/WorldTestSupport.h"
#include "world/state/CampaignManager.h"

namespace {

using March = DataStruct::CampaignArmy;

// The timer key "1_42" written out in the tests below ends in this number, so the two have to
// change together.
constexpr int kArmy = 42;
// shownButtons looks at these names alone: a button that is not listed here could appear in any
// state without a test noticing.
const char* const kButtons[] = {"btn_end", "btn_accelerate", "btn_accelerate_2", "btn_inspire", "goto_groupfight_btn"};

// Runs a time bar against the real singletons, which are emptied before and after each test so
// that no timer, text or followed march leaks into the next one. What the bar sends out is copied
// into pushes, actions and notices, and the tests read those lists instead of needing a world map
// or a popup layer to answer.
class CampaignTimeLayerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        m_res.emplace();
        timers->clear();
        CampaignManager::getInstance()->clear();
        auto texts = Localization::getInstance();
        texts->clear();
        // Only these three texts are loaded. A key without a text is shown as the key itself,
        // which is why the state table expects strings such as "Collection.common" and
        // "explore.common".
        texts->addLocalization("toCoordinate.march", "To X:%d Y:%d");
        texts->addLocalization("back.common", "Returning");
        texts->addLocalization("AccMarch.layerTitle", "March speed-up");
        // Warnings are only gathered here and judged in TearDown, so one raised at any point of a
        // test body fails that test.
        m_log = engine::observeLog([this](engine::LogLevel level, const std::string& line) {
            // The click sound reads the settings, which live in memory here.
            if (level == engine::LogLevel::warning && line.find("no writable path") == std::string::npos) {
                warnings.push_back(line);
            }
        });
        auto events = EventManager::getInstance();
        m_ui = events->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            if (const auto* push = message.as<LayerPush>()) pushes.push_back(*push);
        });
        // Both message types travel on this one channel. The cast gives null for the type that
        // does not match, so each message lands in the list of its own type.
        m_map = events->listen(CampaignTimeLayer::kMapChannel, [this](BaseMessage& message) {
            if (const auto* action = message.as<BigMapAction>()) actions.push_back(*action);
            if (const auto* layer = message.as<LayerMessage>()) notices.push_back(*layer);
        });
    }
    void TearDown() override {
        // The streamed part is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        // The listeners capture this fixture and write into its lists, so they are cancelled
        // before it is torn down.
        m_ui.cancel();
        m_map.cancel();
        m_log.cancel();
        timers->clear();
        Localization::getInstance()->clear();
        CampaignManager::getInstance()->clear();
        m_res.reset();
        SceneFixture::TearDown();
    }

    // The record has 450 of 600 seconds left, so 150 are done: 25 percent. Start and target
    // rectangles differ in every number, so a jump to the wrong end shows up in a comparison.
    static March march(int state, int moveType = March::mt_fight) {
        March army;
        army.m_armyId = kArmy;
        army.m_state = state;
        army.m_moveType = moveType;
        army.m_leftSecond = 450;
        army.m_sumSecond = 600;
        army.m_viewFrom = engine::Rect(100, 200, 2, 2);
        army.m_viewTo = engine::Rect(12, 34, 1, 1);
        return army;
    }

    void startTimer(double seconds, double total) const {
        DataStruct::TimerItem item;
        item.m_time = seconds;
        item.m_total = total;
        // The fraction is cut off and one added: 300 seconds give 301, so the value starts out
        // different from the whole second the timer stands at.
        item.m_lastSecond = static_cast<int>(seconds) + 1;
        timers->addTimer("1_42", item);
    }

    // The bar is not put into the scene. The returned reference is what keeps it alive, and the
    // countdown test relies on that to make a bar go away.
    engine::Ref<CampaignTimeLayer> bar() {
        auto layer = engine::make<CampaignTimeLayer>();
        // An ASSERT would not compile here, because it returns without a value and this function
        // has to return the layer.
        EXPECT_TRUE(layer->initLayer());
        return layer;
    }

    static std::set<std::string> shownButtons(CampaignTimeLayer& layer) {
        std::set<std::string> shown;
        for (const char* name : kButtons) {
            if (layer.widget(name).isVisible()) shown.insert(name);
        }
        return shown;
    }

    std::shared_ptr<TimerManager> timers = TimerManager::getInstance();
    std::vector<std::string> warnings;
    std::vector<LayerPush> pushes;
    std::vector<BigMapAction> actions;
    std::vector<LayerMessage> notices;

private:
    // Optional, so that the resources can be created after the scene is set up and released before
    // it is torn down, whatever the order of the members.
    std::optional<BuiltResources> m_res;
    engine::Subscription m_log;
    engine::Subscription m_ui;
    engine::Subscription m_map;
};

TEST_F(CampaignTimeLayerTest, EachStateShowsItsTextsAndButtons) {
    // 300 seconds read as 00:05:00, while the record's own 450 would read as 00:07:30: the
    // countdown in the table can only have come from the timer.
    startTimer(300, 600);
    struct Case {
        int state;
        int moveType;
        std::set<std::string> buttons;
        std::string coordinate;
        std::string time;
        // The expected result of updateInfo: false for the states in which the march gets no bar.
        bool kept;
    };
    const std::string target = "To X:12 Y:34";
    const std::string countdown = "00:05:00";
    const Case cases[] = {
        {March::E_MoveTo, March::mt_fight, {"btn_end", "btn_accelerate", "btn_accelerate_2"}, target, countdown, true},
        // Who joined a team fight cannot recall the fleet alone.
        {March::E_MoveTo, March::mt_join_teamfight, {"btn_end", "btn_accelerate"}, target, countdown, true},
        {March::E_BackCity, March::mt_fight, {"btn_end", "btn_accelerate"}, "Returning", countdown, true},
        {March::E_GetMine, March::mt_get, {"btn_end", "btn_accelerate_2"}, "Collection.common", countdown, true},
        // Holding a tower has no countdown on the bar: the time text names the target.
        {March::E_HoldTower, March::mt_fight, {"btn_end", "btn_accelerate_2"}, "Occupy.common", target, true},
        {March::E_WaitTeamFight, March::mt_teamfight, {"btn_end"}, target, countdown, true},
        {March::E_DoingRelic, March::mt_join_teamfight, {"btn_end", "btn_inspire"}, "inspire.common", target, true},
        {March::E_GetSuperMine, March::mt_get, {"btn_end", "btn_accelerate_2"}, target, countdown, true},
        {March::E_ExplorePlanet, March::mt_planet_explore, {"btn_end"}, "explore.common", countdown, true},
        // Fighting and home: no bar.
        {March::E_Fight, March::mt_fight, {}, "", countdown, false},
        {March::E_ArriveHome, March::mt_fight, {}, "", countdown, false},
    };
    for (const Case& c : cases) {
        // A new bar for each row, so that a button or text left over from the state before cannot
        // satisfy the next one.
        engine::Ref<CampaignTimeLayer> layer = bar();
        EXPECT_EQ(layer->updateInfo(march(c.state, c.moveType)), c.kept) << c.state;
        EXPECT_EQ(shownButtons(*layer), c.buttons) << c.state << "/" << c.moveType;
        EXPECT_EQ(layer->widget<engine::Text>("word_coordinate").getString(), c.coordinate) << c.state;
        EXPECT_EQ(layer->widget<engine::Text>("word_time").getString(), c.time) << c.state;
    }

    // A march of a team fight offers its room, whose id the button carries.
    March rally = march(March::E_JoinTeamFightMove, March::mt_join_teamfight);
    rally.m_teamFightId = 77;
    engine::Ref<CampaignTimeLayer> layer = bar();
    layer->updateInfo(rally);
    EXPECT_EQ(shownButtons(*layer), (std::set<std::string>{"btn_end", "goto_groupfight_btn"}));
    layer->gotoGroupFight(&layer->widget("goto_groupfight_btn"));
    // Stops the test if nothing was pushed; going on would index into an empty list.
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].key, "csd/GroupFightLayer.csb");
    int room = 0;
    ASSERT_TRUE(pushes[0].param && pushes[0].param->getParam(room));
    EXPECT_EQ(room, 77);
}

TEST_F(CampaignTimeLayerTest, TheProgressComesFromTheRecordThenTheTimer) {
    auto percent = [](CampaignTimeLayer& layer) { return layer.widget<engine::LoadingBar>("bar_march").getPercent(); };
    engine::Ref<CampaignTimeLayer> layer = bar();
    // No timer: the record's 150 of 600 s.
    layer->updateInfo(march(March::E_MoveTo));
    EXPECT_FLOAT_EQ(percent(*layer), 25);
    // A record without a total shows nothing done, not a division by zero.
    March blank = march(March::E_MoveTo);
    blank.m_sumSecond = 0;
    layer->updateInfo(blank);
    // The same bar stood at 25 just before, so this also shows that the old value is overwritten
    // and not merely left alone.
    EXPECT_FLOAT_EQ(percent(*layer), 0);
    EXPECT_EQ(CampaignTimeLayer::percentOf(0, 0), 0);
    // A relic fight shows an empty bar whatever the record says.
    layer->updateInfo(march(March::E_DoingRelic));
    EXPECT_FLOAT_EQ(percent(*layer), 0);

    // With the timer: 120 of 600 s left.
    startTimer(120, 600);
    layer->updateInfo(march(March::E_MoveTo));
    // 480 of 600 seconds are done, which is 80 percent. The record still says 450 left, or 25
    // percent, so the timer takes precedence over it.
    EXPECT_FLOAT_EQ(percent(*layer), 80);
    EXPECT_EQ(layer->widget<engine::Text>("word_time").getString(), "00:02:00");
}

TEST_F(CampaignTimeLayerTest, TheCountdownEndsTheBarUnlessTheMarchHolds) {
    struct Case {
        int state;
        bool reported;
    };
    const Case cases[] = {{March::E_MoveTo, true}, {March::E_GetMine, true}, {March::E_HoldTower, false}};
    for (const Case& c : cases) {
        notices.clear();
        timers->clear();
        startTimer(2, 600);
        engine::Ref<CampaignTimeLayer> layer = bar();
        layer->updateInfo(march(c.state));
        timers->update(1.0f);
        EXPECT_TRUE(notices.empty());
        // The tower's time text names its target and not a countdown, as in the state table, so
        // there is no second to compare.
        if (c.state != March::E_HoldTower) {
            EXPECT_EQ(layer->widget<engine::Text>("word_time").getString(), "00:00:01");
        }
        // One second was left, so this step runs past the end. The short one after it gives a
        // finished timer another chance to report, and the count below still allows a single
        // notice.
        timers->update(1.5f);
        timers->update(0.1f);
        // A holding march is not counted down by its bar, and even a finished timer's call leaves it standing.
        if (!c.reported) {
            DataStruct::TimerItem finished;
            layer->updateTime(finished);
        }
        ASSERT_EQ(notices.size(), c.reported ? 1u : 0u) << c.state;
        if (c.reported) {
            EXPECT_EQ(notices[0].type, LayerMessage::MT_march_time_update);
            int id = 0;
            ASSERT_TRUE(notices[0].param && notices[0].param->getParam(id));
            EXPECT_EQ(id, kArmy);
        }
    }

    // A bar that goes takes its callback off the timer.
    timers->clear();
    // Five seconds outlast the one-second tick below, so the timer is still running when its
    // callback map is read again.
    startTimer(5, 600);
    {
        // Holds the only reference to the bar, which is therefore destroyed at the end of this
        // block.
        engine::Ref<CampaignTimeLayer> layer = bar();
        layer->updateInfo(march(March::E_MoveTo));
        EXPECT_EQ(timers->getTimerItem("1_42")->m_callBackMap.size(), 1u);
    }
    timers->update(1.0f);
    EXPECT_TRUE(timers->getTimerItem("1_42")->m_callBackMap.empty());
}

TEST_F(CampaignTimeLayerTest, TheButtonsJumpFollowRecallAndSpeedUp) {
    world_test::RequestCatcher requests;
    engine::Ref<CampaignTimeLayer> layer = bar();

    // Moving out: a tap jumps to the march and follows it; the end button goes to the target.
    layer->updateInfo(march(March::E_MoveTo));
    layer->timeBarClick();
    layer->moveToEnd();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].action, BigMapAction::A_centre_march);
    EXPECT_EQ(actions[0].id, kArmy);
    // No march line is registered in this test, so following does no more than remember the id.
    EXPECT_EQ(CampaignManager::getInstance()->getFollowCampaignId(), kArmy);
    EXPECT_EQ(actions[1].action, BigMapAction::A_centre);
    EXPECT_EQ(actions[1].rect, engine::Rect(12, 34, 1, 1));

    // Recalling it on its way out takes the recall popup; speeding it up the speed-up popup, each with the march
    // and its timer.
    layer->retrieveCampaign();
    layer->accelerateCampaign();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].key, "csd/UseLiftingSpeedLayer.csb2");
    EXPECT_EQ(pushes[1].key, "csd/UseLiftingSpeedLayer.csb1");
    EXPECT_EQ(pushes[1].title, "March speed-up");
    for (const LayerPush& push : pushes) {
        EXPECT_TRUE(push.showBanner);
        EXPECT_FALSE(push.closeOnOutsideTouch);
        EXPECT_EQ(push.mode, LayerPush::M_popup);
        int id = 0;
        std::string timer;
        // Both values are read in one call, in the order in which the popup gets them: the march
        // first, then the key of its timer.
        ASSERT_TRUE(push.param && push.param->getParam(id, timer));
        EXPECT_EQ(id, kArmy);
        EXPECT_EQ(timer, "1_42");
    }
    // For a march on its way out the recall has only opened a popup; nothing has gone to the
    // server yet, unlike the gathering march below.
    EXPECT_TRUE(requests.sent.empty());

    // Returning: the end is home; gathering: a tap jumps to the mine, the recall goes to the server at once.
    CampaignManager::getInstance()->closeCurrentFollowCampaign();
    actions.clear();
    layer->updateInfo(march(March::E_BackCity));
    layer->moveToEnd();
    layer->updateInfo(march(March::E_GetMine, March::mt_get));
    layer->timeBarClick();
    layer->retrieveCampaign();
    ASSERT_EQ(actions.size(), 2u);
    // On the way back the end is the rectangle the march set out from, not its target.
    EXPECT_EQ(actions[0].rect, engine::Rect(100, 200, 2, 2));
    EXPECT_EQ(actions[1].action, BigMapAction::A_centre);
    EXPECT_EQ(actions[1].rect, engine::Rect(12, 34, 1, 1));
    EXPECT_EQ(CampaignManager::getInstance()->getFollowCampaignId(), 0);
    const auto* recall = requests.last<MsgProto::MsgC2SReqArmyBackHome>();
    ASSERT_NE(recall, nullptr);
    // The cast keeps the comparison between unsigned numbers, as the message field is unsigned.
    EXPECT_EQ(recall->m_armyid(), static_cast<unsigned>(kArmy));
    EXPECT_FALSE(recall->has_m_pos_cur());

    // A scout is found, not followed; the inspiration is a bare popup.
    layer->updateInfo(march(March::E_MoveTo, March::mt_touch));
    // Following was off before this tap, and a scout has to leave it off although it is moving out
    // like the march at the top.
    layer->timeBarClick();
    EXPECT_EQ(CampaignManager::getInstance()->getFollowCampaignId(), 0);
    pushes.clear();
    layer->openInspiteHandler();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].key, "csd/RelicInspireLayer.csb");
    // Both flags are the reverse of those on the recall and speed-up popups: no banner, and a
    // touch outside closes it.
    EXPECT_FALSE(pushes[0].showBanner);
    EXPECT_TRUE(pushes[0].closeOnOutsideTouch);
}

}  // namespace
