// The intro battle. On its own scene, on the stepped clock with the random numbers set: a stage is built only by
// its name and only once a layer; stage 1 plays untouched to its end and sends the player home; stage 2 holds at
// the cannon and at the warp prompt until each is tapped (a tap on a dialog only hides it); a signal raised early
// waits in the list, another wait's signal releases nothing; the skip test's groups, their events and the skip
// button. Against the local server under the main HUD, as the guide starts it: message 71 opens the intro
// scene, each stage on a fresh layer returns to the home base, and the guide's step is reported at the end.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Protocol/tables/task.pb.h"
#include "battle/screens/FightAniGuideLayer.h"
#include "config/ItemManager.h"
#include "config/rows/TaskItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/data/FromTypes.h"
#include "core/data/SceneLocation.h"
#include "core/message/LayerMessage.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "home/screens/CastleLayer.h"
#include "net/ScriptedHost.h"
#include "progress/screens/GuidanceLayer.h"
#include "progress/screens/GuideStepCatalogue.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskRecords.h"
#include "support/IntroStageChecks.h"
#include "support/SceneRequests.h"
#include "support/WorldJourney.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kKey = FightAniGuideLayer::getKey();

// What the layer tells the rest of the game: the scene requests it broadcasts and the game events it reports.
class Heard {
public:
    // The game events reported to the channel, by name.
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        constexpr std::string_view kEvent = "event ";
        for (const std::string& call : m_host->calls) {
            if (call.starts_with(kEvent)) names.push_back(call.substr(kEvent.size()));
        }
        return names;
    }
    std::vector<int> scenes() const { return m_scenes.scenes(); }

private:
    SceneRequests m_scenes{"intro-journey"};
    ScriptedHost::Installed m_host;
};

using intro_test::expectOverlayAside;
using intro_test::promptWaits;

template <typename Base>
class IntroSteps : public Base {
protected:
    // Steps frame by frame until the condition holds, for at most that long.
    bool stepUntil(const std::function<bool()>& condition, double seconds) {
        for (double waited = 0; waited < seconds; waited += Journey::kFrameSeconds) {
            if (condition()) return true;
            Base::frames(1);
        }
        return condition();
    }
};

class IntroBattle : public IntroSteps<Journey> {
protected:
    // A fresh layer on a scene of its own, on a device of that skip-test group (0: none drawn yet).
    FightAniGuideLayer& openStage(int group) {
        auto& settings = engine::Settings::shared();
        if (group == 0) {
            settings.remove(FightAniGuideLayer::kSkipTestKey);
        } else {
            settings.setInt(FightAniGuideLayer::kSkipTestKey, group);
        }
        transfer(std::string(kKey));
        m_layer = dynamic_cast<FightAniGuideLayer*>(require(kKey));
        EXPECT_NE(m_layer, nullptr);
        return *m_layer;
    }
    std::size_t waitIndex(int signal) const {
        const auto& events = m_layer->getEvents();
        for (std::size_t index = 0; index < events.size(); ++index) {
            if (events[index]->m_kind == GAE_wait && guideValueInt(events[index]->m_value) == signal) return index;
        }
        ADD_FAILURE() << "no wait for " << signal;
        return 0;
    }
    bool promptWaits() const { return intro_test::promptWaits(*m_layer); }
    bool dialogShown() const { return m_layer->widget("panel_dialog").isVisible(); }

    Heard heard;
    FightAniGuideLayer* m_layer = nullptr;
};

TEST_F(IntroBattle, AStageIsBuiltOnlyByItsNameAndOnlyOnceALayer) {
    FightAniGuideLayer& layer = openStage(2);
    layer.playEventAni("stage3");
    layer.playEventAni("");
    advance(1s);
    EXPECT_TRUE(layer.getEvents().empty());
    EXPECT_EQ(layer.getClock(), 0) << "the update has not started";
    EXPECT_EQ(layer.getStageName(), "");

    layer.playEventAni("stage1");
    const std::size_t built = layer.getEvents().size();
    EXPECT_EQ(built, 21u);
    EXPECT_TRUE(std::none_of(layer.getEvents().begin(), layer.getEvents().end(), [](const auto& event) {
        return event->m_kind == GAE_wait;
    })) << "stage 1 is one batch";
    EXPECT_EQ(layer.getEvents().back()->m_kind, GAE_finish);
    advance(2s);
    const std::size_t reached = layer.getNextIndex();
    layer.playEventAni("stage2");
    layer.playEventAni("stage1");
    EXPECT_EQ(layer.getEvents().size(), built) << "a layer plays one stage";
    EXPECT_EQ(layer.getStageName(), "stage1");
    EXPECT_EQ(layer.getNextIndex(), reached) << "nor starts it again";
    EXPECT_GT(layer.getClock(), 1.9f);
}

TEST_F(IntroBattle, StageOnePlaysUntouchedToItsEndAndSendsThePlayerHome) {
    FightAniGuideLayer& layer = openStage(2);
    EXPECT_FALSE(layer.widget("panel_skip").isVisible());
    layer.playEventAni("stage1");
    const engine::Vec2 heading = layer.getDirection();
    EXPECT_GT(heading.x, 0);
    EXPECT_LT(heading.y, 0);

    // The first planet moves its step a frame along the heading, in front of the flagship (spawn point 100).
    const auto& events = layer.getEvents();
    const auto planet = std::find_if(events.begin(), events.end(), [](const auto& event) {
        return event->m_kind == GAE_flyer && guideValueText(event->m_value) == "newGuide/xingqiu01.png";
    });
    ASSERT_NE(planet, events.end());
    EXPECT_EQ((*planet)->m_vector, heading * 5);
    advance(1.1s);
    engine::Node* flyer = layer.getRootPanel()->getChildByTag(static_cast<int>(planet - events.begin()));
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(flyer->getLocalZOrder(), 3);
    const engine::Vec2 from = flyer->getPosition();
    frames(12);
    EXPECT_NEAR(flyer->getPosition().x - from.x, 12 * (*planet)->m_vector.x, 1e-3);
    EXPECT_NEAR(flyer->getPosition().y - from.y, 12 * (*planet)->m_vector.y, 1e-3);
    advance(1.9s);
    savePicture("intro/stage1-planets.png");
    advance(2s);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(textOf("word_des"), "All ships, hold formation. Our new home lies beyond this belt.");
    EXPECT_EQ(textOf("txt_name"), "Commander");
    EXPECT_EQ(layer.widget("img_back").getScaleX(), -1) << "the commander speaks from the right";
    EXPECT_EQ(layer.widget("word_des").getScaleX(), -1) << "and the text reads left to right";
    advance(2.2s);
    EXPECT_EQ(textOf("txt_name"), "Adjutant");
    EXPECT_EQ(layer.widget("img_back").getScaleX(), 1);
    savePicture("intro/stage1-dialog.png");
    advance(5s);
    EXPECT_TRUE(isShown("warningSpine"));
    savePicture("intro/stage1-warning.png");

    advance(6.4s);
    EXPECT_TRUE(heard.scenes().empty()) << "nothing ends the stage before 19 s";
    EXPECT_EQ(layer.getNextIndex(), layer.getEvents().size() - 1);
    advance(0.3s);
    EXPECT_EQ(heard.scenes(), std::vector<int>{DataStruct::SL_castle});
    const engine::Node& background = layer.widget("img_bg");
    EXPECT_EQ(background.getPosition(),
              engine::Vec2(background.getContentSize().width,
                           director().getVisibleSize().height - background.getContentSize().height))
        << "scrolled to its end";
    advance(2s);
    EXPECT_EQ(heard.scenes().size(), 1u) << "the timeline has nothing more to do";
}

TEST_F(IntroBattle, StageTwoHoldsAtEachPromptUntilItIsTapped) {
    FightAniGuideLayer& layer = openStage(2);
    layer.playEventAni("stage2");
    advance(3.5s);
    EXPECT_TRUE(layer.isAttackMode());
    EXPECT_EQ(layer.widget("panel_groupAtker").getChildrenCount(), 1u)
        << "the five broke away and the swarm stays: a second attack finds too few to send";
    savePicture("intro/stage2-attack.png");
    ASSERT_TRUE(stepUntil([&] { return promptWaits(); }, 3));
    advance(10s);
    EXPECT_EQ(layer.getNextIndex(), waitIndex(FightAniGuideLayer::kSignalCannon)) << "held at the cannon";
    EXPECT_TRUE(promptWaits());

    tap(FightAniGuideLayer::kTouchPromptName);
    ASSERT_TRUE(stepUntil([&] { return layer.getNextIndex() > waitIndex(FightAniGuideLayer::kSignalCannon); }, 1));
    EXPECT_TRUE(layer.getRaisedSignals().empty());
    EXPECT_LT(layer.getClock(), 0.1f) << "the released wait starts the clock again";
    advance(1s);
    savePicture("intro/stage2-volley.png");

    // The warp prompt comes while the adjutant speaks: the first tap only hides the dialog.
    ASSERT_TRUE(stepUntil([&] { return promptWaits(); }, 20));
    ASSERT_TRUE(dialogShown());
    EXPECT_NE(layer.getSecondShip(), nullptr);
    savePicture("intro/stage2-warp-prompt.png");
    tap(FightAniGuideLayer::kTouchPromptName);
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(promptWaits()) << "the tap went to the dialog";
    advance(10s);
    EXPECT_EQ(layer.getNextIndex(), waitIndex(FightAniGuideLayer::kSignalWarp)) << "held at the warp prompt";
    EXPECT_TRUE(heard.scenes().empty());

    tap(FightAniGuideLayer::kTouchPromptName);
    ASSERT_TRUE(stepUntil([&] { return layer.getNextIndex() > waitIndex(FightAniGuideLayer::kSignalFlash); }, 5));
    advance(2s);
    savePicture("intro/stage2-arrival.png");
    ASSERT_TRUE(stepUntil([&] { return !heard.scenes().empty(); }, 5));
    EXPECT_EQ(heard.scenes(), std::vector<int>{DataStruct::SL_castle});
}

TEST_F(IntroBattle, AnEarlySignalWaitsInTheListAndAnotherWaitsSignalReleasesNothing) {
    FightAniGuideLayer& layer = openStage(2);
    layer.playEventAni("stage2");
    const std::size_t cannon = waitIndex(FightAniGuideLayer::kSignalCannon);
    advance(1s);
    layer.readyForResetEvtTime(FightAniGuideLayer::kSignalVolley);
    advance(8s);
    EXPECT_EQ(layer.getNextIndex(), cannon) << "11 does not release the wait for 10";
    EXPECT_EQ(layer.getRaisedSignals(), std::vector<int>{FightAniGuideLayer::kSignalVolley});
    layer.readyForResetEvtTime(FightAniGuideLayer::kSignalCannon);
    frames(1);
    EXPECT_EQ(layer.getNextIndex(), cannon + 1);
    EXPECT_TRUE(layer.getRaisedSignals().empty()) << "both are cleared";
    advance(1s);
    EXPECT_EQ(layer.getNextIndex(), waitIndex(FightAniGuideLayer::kSignalVolley))
        << "the early 11 went with the release: the volley's own is awaited";

    // On a fresh layer the prompt's signal comes before its wait is reached: the wait passes in that frame.
    FightAniGuideLayer& fresh = openStage(2);
    fresh.playEventAni("stage2");
    advance(2s);
    fresh.readyForResetEvtTime(FightAniGuideLayer::kSignalCannon);
    ASSERT_TRUE(stepUntil([&] { return fresh.getNextIndex() > cannon; }, 3));
    EXPECT_LT(fresh.getClock(), 0.02f) << "passed in the frame the prompt was shown";
    EXPECT_TRUE(fresh.getRaisedSignals().empty());
}

TEST_F(IntroBattle, GroupOneSkipsAtOnceGroupTwoNeverSeesTheButton) {
    FightAniGuideLayer& skipping = openStage(1);
    ASSERT_TRUE(skipping.widget("panel_skip").isVisible());
    skipping.playEventAni("stage2");
    advance(2s);
    tap("panel_skip");
    EXPECT_EQ(heard.scenes(), std::vector<int>{DataStruct::SL_castle}) << "at once";
    EXPECT_EQ(heard.events(), std::vector<std::string>{"Guidetest_B_skip2"});
    const float stopped = skipping.getClock();
    advance(1s);
    EXPECT_EQ(skipping.getClock(), stopped) << "the timeline stops";
    tap("panel_skip");
    EXPECT_EQ(heard.scenes().size(), 1u) << "the button takes no second tap";

    FightAniGuideLayer& first = openStage(1);
    first.playEventAni("stage1");
    advance(1s);
    tap("panel_skip");
    EXPECT_EQ(heard.events().back(), "Guidetest_B_skip1");
    EXPECT_EQ(heard.scenes().size(), 2u);

    FightAniGuideLayer& plain = openStage(2);
    plain.playEventAni("stage1");
    for (int second = 0; second < 19; ++second) {
        EXPECT_FALSE(plain.widget("panel_skip").isVisible()) << second;
        advance(1s);
    }
}

TEST_F(IntroBattle, ADeviceDrawsItsGroupOnceAndReportsIt) {
    FightAniGuideLayer& layer = openStage(0);
    const int group = layer.getSkipGroup();
    ASSERT_TRUE(group == 1 || group == 2) << group;
    EXPECT_EQ(engine::Settings::shared().getInt(FightAniGuideLayer::kSkipTestKey), group);
    EXPECT_EQ(layer.widget("panel_skip").isVisible(), group == 1);
    EXPECT_EQ(heard.events(), std::vector<std::string>{group == 1 ? "Guidetest_B" : "Guidetest_A"});

    transfer(std::string(kKey));
    auto* again = dynamic_cast<FightAniGuideLayer*>(require(kKey));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getSkipGroup(), group) << "kept for good";
    EXPECT_EQ(heard.events().size(), 1u) << "reported once";
}

// ---- Under the main HUD, as the guide starts it ----

class IntroBattleOnline : public IntroSteps<WorldJourney> {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        engine::Settings::shared().setInt(FightAniGuideLayer::kSkipTestKey, 2);
        for (int task : {GuideStepCatalogue::kIntroStage1Task, GuideStepCatalogue::kIntroStage2Task})
            addGuideTask(task);
        NewGuideProxy::getInstance()->setCatalogue(std::make_shared<GuideStepCatalogue>());
        openHud();
        transferUnderHud(std::string(CastleLayer::getKey()));
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }
    void TearDown() override {
        NewGuideProxy::getInstance()->clear();
        NewGuideProxy::getInstance()->setCatalogue(nullptr);
        WorldJourney::TearDown();
    }

    // The intro's guide tasks come with the task rows; until then the journey says where they start.
    static void addGuideTask(int id) {
        if (ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, id)) return;
        TableProto::task task;
        task.set_m_id(static_cast<unsigned>(id));
        task.set_m_type(DataStruct::Task::TT_newer_guide);
        task.set_m_location(DataStruct::SL_fight_guide);
        ItemManager::getInstance()->insertItem(Item::IT_task, std::make_unique<TaskItem>(task), false);
    }
    // The guide task asks the HUD for the intro scene, and starts there.
    FightAniGuideLayer* startStage(int task) {
        NewGuideProxy::getInstance()->addGuideTaskId(task, true);
        advance(kSettle);
        EXPECT_EQ(UIManager::getInstance()->getCurSceneLocal(), DataStruct::SL_fight_guide);
        NewGuideProxy::getInstance()->checkNewTaskGuide();
        auto* layer = dynamic_cast<FightAniGuideLayer*>(find(FightAniGuideLayer::getKey()));
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    bool atHome() {
        return UIManager::getInstance()->getCurSceneLocal() == DataStruct::SL_castle && isShown(CastleLayer::getKey());
    }
};

TEST_F(IntroBattleOnline, EachStagePlaysOnAFreshLayerAndTheHomeBaseReturns) {
    FightAniGuideLayer* first = startStage(GuideStepCatalogue::kIntroStage1Task);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getStageName(), "stage1") << "the guide's step started it";
    EXPECT_EQ(NewGuideProxy::getInstance()->getCurGuideStepKey(), FightAniGuideLayer::kGuideStepKey);
    expectOverlayAside();
    advance(5s);
    expectOverlayAside();
    advance(14.5s);
    EXPECT_NE(NewGuideProxy::getInstance()->getCurGuideStepKey(), FightAniGuideLayer::kGuideStepKey)
        << "the end reported the step";
    advance(kSettle);
    EXPECT_TRUE(atHome());

    FightAniGuideLayer* second = startStage(GuideStepCatalogue::kIntroStage2Task);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getStageName(), "stage2");
    expectOverlayAside();
    ASSERT_TRUE(stepUntil([&] { return promptWaits(*second); }, 6));
    tap(FightAniGuideLayer::kTouchPromptName);
    advance(1s);
    ASSERT_TRUE(stepUntil([&] { return promptWaits(*second); }, 20)) << "the warp prompt";
    // The adjutant still speaks: the first tap hides the dialog, the second reaches the prompt.
    tap(FightAniGuideLayer::kTouchPromptName);
    tap(FightAniGuideLayer::kTouchPromptName);
    ASSERT_TRUE(stepUntil([&] { return atHome(); }, 20));
    EXPECT_TRUE(atHome());
    EXPECT_FALSE(NewGuideProxy::getInstance()->isNewGuideActive());
}

}  // namespace
