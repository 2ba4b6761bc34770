// The newbie guide's overlay and steps against the local server under the main HUD, on the real step lists and
// the sample rows: claiming the first main task on the home base's task panel brings guide 51000, whose dialog waits
// for its continue marker, whose hole leads over the first farm's locked slot to its ring button and its build
// button, and the building's update ends it with nothing left dark; the intro battle's stages follow, the first
// played untouched, the second after the branch task's claim with its prompts taking their taps. Main task 10136's
// go leads through the profile and the talent tree to a study and the tips popup "talent". A tap outside the target
// of a row that says so ends the guide; the dialog of 10105 gives way to the tips popup "res"; the overlay's hole,
// ring and touch area on a target of its own, its mask hidden by a row and its fall back when the target's screen
// closes; the tips popup's buttons.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/tables/guidestep.pb.h"
#include "Protocol/tables/task.pb.h"
#include "app/AppHooks.h"
#include "base/ResourceNames.h"
#include "battle/screens/FightAniGuideLayer.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "config/rows/GuideStepItem.h"
#include "config/rows/TaskItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/data/FromTypes.h"
#include "core/data/SceneLocation.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertLayer.h"
#include "core/widget/TabGuideHook.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TableView.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/BuildUpgradeLayer.h"
#include "home/screens/CastleLayer.h"
#include "net/connection/NetworkManager.h"
#include "player/screens/PlayerInfoLayer.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/FocusClipCtl.h"
#include "progress/screens/GuidanceLayer.h"
#include "progress/screens/GuideStepCatalogue.h"
#include "progress/screens/GuideTipsLayer.h"
#include "progress/screens/TalentLayer.h"
#include "progress/screens/TalentUpPopupLayer.h"
#include "progress/screens/TaskLayer.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskProxy.h"
#include "progress/state/TaskRecords.h"
#include "sample/server/ServerState.h"
#include "support/IntroStageChecks.h"
#include "support/SceneRequests.h"
#include "support/WorldJourney.h"

using namespace std::chrono_literals;

namespace {

// The first farm, whose slot the sample home base holds locked for the guide to build.
constexpr int kFarmType = 117;
// A guide-step row of the journey's own, for the help guide that the sample rows leave out.
constexpr unsigned kHelpRow = 90001;
// The skip test's group that never offers the intro's skip button.
constexpr int kNoSkipGroup = 2;
constexpr const char* kCardUnderTest = "card_under_test";

class GuideOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        plugHooks();
        // Task 51007 belongs to the world map's search; until its row comes the journey names where it starts.
        ensureTaskRow(51007);
        openHud();
        transferUnderHud(std::string(CastleLayer::getKey()));
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }
    void TearDown() override {
        NewGuideProxy::getInstance()->clear();
        NewGuideProxy::getInstance()->setCatalogue(nullptr);
        TabGuideHook::getInstance()->clear();
        WorldJourney::TearDown();
    }

    static void ensureTaskRow(int id) {
        if (ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, id)) return;
        TableProto::task task;
        task.set_m_id(static_cast<unsigned>(id));
        task.set_m_type(id > 50000 ? DataStruct::Task::TT_newer_guide : 1);
        task.set_m_location(DataStruct::SL_castle);
        ItemManager::getInstance()->insertItem(Item::IT_task, std::make_unique<TaskItem>(task), false);
    }

    static NewGuideProxy& guide() { return *NewGuideProxy::getInstance(); }
    static GuidanceLayer* overlay() {
        GuideStepCtl* controller = guide().getStepCtl();
        return controller ? dynamic_cast<GuidanceLayer*>(controller->getGuidanceLayer()) : nullptr;
    }
    static bool overlayAttached() {
        GuidanceLayer* layer = overlay();
        return layer && layer->getRootNode()->getParent() == UIManager::getInstance()->getCurrentScene();
    }
    static std::string text(const std::string& key) { return Localization::getInstance()->getLocalization(key); }
    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // The hole of the mask stands over the node's middle.
    static void expectHoleOver(const engine::Node& node) {
        GuidanceLayer* layer = overlay();
        ASSERT_TRUE(layer && layer->getFocusClip());
        const engine::Vec2 hole = layer->getFocusClip()->getHoleSprite()->getPosition();
        const engine::Vec2 middle = layer->getRootNode()->convertToNodeSpace(centreOf(node));
        EXPECT_NEAR(hole.x, middle.x, 1);
        EXPECT_NEAR(hole.y, middle.y, 1);
        EXPECT_TRUE(layer->getFocusRing()->isVisible());
    }
    // Past the dialog step: its continue marker shows after the row's stay time, and only then a tap goes on.
    void passDialog(double staySeconds) {
        ASSERT_EQ(guide().getCurGuideStepKey(), GuideStepCtl::kDialogKey);
        const int index = guide().getStepCtl()->getCurIndex();
        advance(staySeconds - 0.5);
        EXPECT_FALSE(overlay()->getNextMarker()->isVisible());
        tapAt({320, 480});
        EXPECT_EQ(guide().getStepCtl()->getCurIndex(), index) << "a tap before the marker does nothing";
        advance(0.6s);
        EXPECT_TRUE(overlay()->getNextMarker()->isVisible());
        tapAt({320, 480});
        advance(0.2s);
    }

    // Steps frame by frame until the condition holds, for at most that long.
    bool advanceUntil(const std::function<bool()>& condition, double seconds) {
        for (double waited = 0; waited < seconds; waited += kFrameSeconds) {
            if (condition()) return true;
            frames(1);
        }
        return condition();
    }
    static bool atHome() {
        return UIManager::getInstance()->getCurSceneLocal() == DataStruct::SL_castle &&
               UIManager::getInstance()->getCurrentScene()->findDescendant(CastleLayer::getKey()) != nullptr;
    }
    // Opens the task screen from the HUD and taps a button of the task's card in the main list.
    void tapTaskCard(int taskId, const std::string& button) {
        tap("btn_quest");
        advance(1s);
        auto* tasks = dynamic_cast<TaskLayer*>(require(TaskLayer::getKey()));
        ASSERT_NE(tasks, nullptr);
        const auto* list = TaskProxy::getInstance()->getTaskList(DataStruct::Task::TT_main);
        ASSERT_NE(list, nullptr);
        const auto held = std::find_if(list->begin(), list->end(),
                                       [taskId](const DataStruct::Task& task) { return task.taskId == taskId; });
        ASSERT_NE(held, list->end()) << taskId;
        const auto row = held - list->begin();
        engine::TableView* table = tasks->getTableView();
        const float view = table->getViewSize().height;
        const float content = static_cast<float>(tasks->getCellCount()) * TaskLayer::kCellHeight;
        table->setContentOffset({0, std::clamp(view - content + static_cast<float>(row) * TaskLayer::kCellHeight,
                                               std::min(0.f, view - content), 0.f)});
        frames(2);
        engine::TableViewCell* cell = table->cellAtIndex(row);
        ASSERT_NE(cell, nullptr);
        cell->setName(kCardUnderTest);
        tap(std::string(kCardUnderTest) + ">" + button);
        advance(1s);
    }
};

TEST_F(GuideOnline, ClaimingTheFirstMainTaskOnTheHomeBaseLeadsToTheFarmAndThenToTheIntroBattle) {
    engine::Settings::shared().setInt(FightAniGuideLayer::kSkipTestKey, kNoSkipGroup);
    auto& castle = *dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
    BuildComponent* farm = castle.findBuildComponentByBuildType(kFarmType);
    ASSERT_NE(farm, nullptr);
    ASSERT_EQ(farm->getBuildInfo()->m_state, DataStruct::BuildInfo::S_lock) << "the first farm is still to be built";

    // The task panel shows the finished first main task; a tap claims it, and the server's guide task starts.
    ASSERT_TRUE(isShown("panel_quest"));
    advance(2s);
    ASSERT_TRUE(isShown("panel_quest>panel_complete"));
    EXPECT_EQ(textOf("panel_complete>word_quest"), text("name_1001.task"));
    savePicture("guide/home-task-panel.png");
    tap("panel_quest>panel_complete");
    // The answer is in before the time runs on, however busy the machine: the dialog's stay time, and the turns of
    // the reward's goods that fly in later over the ring, run from there.
    ASSERT_TRUE(server().settle());
    advance(0.2s);
    const auto claims = server().received<MsgProto::MsgC2SReqTaskReward>();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].m_taskid(), 1001u);
    ASSERT_TRUE(guide().isNewGuideActive());
    EXPECT_EQ(guide().getCurGuideTaskId(), 51000);
    EXPECT_FALSE(isShown("panel_quest")) << "the panel steps aside while the guide runs";
    ASSERT_TRUE(overlayAttached());
    EXPECT_EQ(overlay()->getRootNode()->getLocalZOrder(), GuidanceLayer::kSceneZOrder);
    EXPECT_TRUE(overlay()->getTipPanel()->isVisible());
    EXPECT_EQ(textOf("word_des"), text("g51000_1.guidestep"));
    EXPECT_EQ(overlay()->getTargetNode(), nullptr);
    EXPECT_FALSE(overlay()->getFocusRing()->isVisible()) << "a dialog has no target";
    savePicture("guide/home-dialog.png");
    // The goods of the task's reward wait while the dialog is up: none flies over its text.
    advance(0.8s);
    ASSERT_TRUE(isShown(std::string(Res::path_ItemUseLayer))) << "the reward's goods are granted";
    EXPECT_TRUE(require(std::string(Res::path_ItemUseLayer) + ">Panel_init")->getChildren().empty());
    savePicture("guide/home-dialog-reward.png");
    passDialog(0.7);

    // The farm's slot: the view turns to it, and the hole, the ring and the touch area stand over it.
    ASSERT_EQ(guide().getCurGuideStepKey(), 1101);
    ASSERT_EQ(overlay()->getTargetNode(), farm->getSlot());
    EXPECT_FALSE(overlay()->getTouchWidget()->isTouchExceptArea()) << "only taps outside the target are taken";
    advance(1s);
    expectHoleOver(*farm->getSlot());
    EXPECT_EQ(textOf("word_des"), text("g51000_2.guidestep"));
    savePicture("guide/home-farm.png");

    // Its ring offers the build button, then the build screen its build button.
    tapNode(*farm->getSlot());
    advance(1s);
    ASSERT_EQ(castle.getRingMenuType(), kFarmType);
    ASSERT_EQ(guide().getCurGuideStepKey(), 5101);
    engine::Node* ringButton = overlay()->getTargetNode();
    ASSERT_NE(ringButton, nullptr);
    EXPECT_EQ(ringButton->getParent()->getTag(), ArchitectureKeyHUD::AFT_UNLOCK);
    expectHoleOver(*ringButton);
    savePicture("guide/home-ring.png");
    tapNode(*ringButton);
    advance(1s);
    ASSERT_TRUE(isShown(BuildUpgradeLayer::getKey()));
    ASSERT_EQ(guide().getCurGuideStepKey(), 5201);
    engine::Node* build = overlay()->getTargetNode();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->getName(), "btn_train");
    tapNode(*build);
    advance(1s);

    // The server starts the building; its update ends the guide, and the overlay is gone.
    const auto builds = server().received<MsgProto::MsgC2SReqBuildUnlock>();
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].m_buildid(), static_cast<unsigned>(kFarmType * 100 + 1));
    EXPECT_EQ(guide().getLastFinishTaskId(), 51000);
    EXPECT_NE(guide().getCurGuideTaskId(), 51000);
    EXPECT_FALSE(isShown(BuildUpgradeLayer::getKey()));

    // The first stage of the intro came with the same update: the HUD takes the player to the battle, which plays
    // with the overlay aside and returns home.
    advance(kSettle);
    ASSERT_EQ(UIManager::getInstance()->getCurSceneLocal(), DataStruct::SL_fight_guide);
    auto* first = dynamic_cast<FightAniGuideLayer*>(find(FightAniGuideLayer::getKey()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getStageName(), "stage1");
    EXPECT_EQ(guide().getCurGuideTaskId(), GuideStepCatalogue::kIntroStage1Task);
    intro_test::expectOverlayAside();
    ASSERT_TRUE(advanceUntil([] { return atHome(); }, 30));
    EXPECT_FALSE(guide().isNewGuideActive());
    EXPECT_FALSE(overlayAttached()) << "nothing stays dark";
    dismissNotices();

    // The building job finished the branch task; its claim on the task screen brings the second stage, whose
    // prompts take their taps under the running guide.
    tapTaskCard(2006, "btn_confirm");
    advance(kSettle);
    ASSERT_EQ(UIManager::getInstance()->getCurSceneLocal(), DataStruct::SL_fight_guide);
    auto* second = dynamic_cast<FightAniGuideLayer*>(find(FightAniGuideLayer::getKey()));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a fresh layer";
    EXPECT_EQ(second->getStageName(), "stage2");
    intro_test::expectOverlayAside();
    ASSERT_TRUE(advanceUntil([second] { return intro_test::promptWaits(*second); }, 6)) << "the cannon prompt";
    tap(FightAniGuideLayer::kTouchPromptName);
    advance(1s);
    ASSERT_TRUE(advanceUntil([second] { return intro_test::promptWaits(*second); }, 20)) << "the warp prompt";
    // The adjutant still speaks: the first tap hides the dialog, the second reaches the prompt.
    tap(FightAniGuideLayer::kTouchPromptName);
    tap(FightAniGuideLayer::kTouchPromptName);
    ASSERT_TRUE(advanceUntil([] { return atHome(); }, 20));
    EXPECT_FALSE(guide().isNewGuideActive());
    EXPECT_FALSE(overlayAttached());
}

// A guide step cannot be taken up again on a new connection: a loss while one runs asks the player to log in
// anew or leave, on the top layer, and the game does not reconnect by itself meanwhile.
TEST_F(GuideOnline, ALossOfTheConnectionDuringAGuideStepAsksToLogInAgainAndDoesNotReconnect) {
    advance(2s);
    tap("panel_quest>panel_complete");
    advance(0.2s);
    ASSERT_TRUE(guide().isNewGuideActive());
    const std::size_t logins = server().received<MsgProto::MsgC2SReqRoleInfo>().size();
    const int connections = server().server().connectionCount();

    server().drop();
    ASSERT_TRUE(advanceUntil([] { return !NetworkManager::getInstance()->isConnect(); }, 10));
    advance(3s);
    const auto* alert = dynamic_cast<AlertLayer*>(find(AlertLayer::getKey()));
    ASSERT_NE(alert, nullptr) << "no alert";
    EXPECT_EQ(alert->getAlertData().m_type, DataStruct::AlertData::AT_relogin_exit);
    EXPECT_EQ(alert->getAlertData().m_content, text("networkfail.login"));
    EXPECT_EQ(alert->getParent(), UIManager::getInstance()->getTopLayer());
    EXPECT_EQ(countShown(AlertLayer::getKey()), 1);
    EXPECT_EQ(server().server().connectionCount(), connections) << "the game connected again by itself";
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqRoleInfo>().size(), logins);
}

TEST_F(GuideOnline, ClaimingTheFirstMainTaskOnTheTaskListBringsThePlayerBackToTheBaseForTheFarm) {
    auto& castle = *dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
    BuildComponent* farm = castle.findBuildComponentByBuildType(kFarmType);
    ASSERT_NE(farm, nullptr);
    tapTaskCard(1001, "btn_confirm");
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqTaskReward>().size(), 1u);
    ASSERT_TRUE(guide().isNewGuideActive());
    EXPECT_EQ(guide().getCurGuideTaskId(), 51000);
    ASSERT_EQ(guide().getCurGuideStepKey(), GuideStepCtl::kDialogKey);
    // The dialog may stand over the task list.
    ASSERT_TRUE(advanceUntil([] { return overlay()->getNextMarker()->isVisible(); }, 3));
    tapAt({320, 480});
    advance(1s);

    // The farm's step is for the base: the task list has given way, and the hole stands over the farm's slot.
    ASSERT_EQ(guide().getCurGuideStepKey(), 1101);
    EXPECT_FALSE(isShown(TaskLayer::getKey()));
    EXPECT_TRUE(atHome());
    ASSERT_TRUE(overlayAttached());
    ASSERT_EQ(overlay()->getTargetNode(), farm->getSlot());
    expectHoleOver(*farm->getSlot());
    EXPECT_EQ(textOf("word_des"), text("g51000_2.guidestep"));
    savePicture("guide/farm-after-the-task-list.png");
    tapNode(*farm->getSlot());
    advance(1s);
    EXPECT_EQ(castle.getRingMenuType(), kFarmType);
    EXPECT_EQ(guide().getCurGuideStepKey(), 5101);
}

TEST_F(GuideOnline, TheOverlayOverTheHomeBaseInChinese) {
    // The game starts again in the language chosen: the HUD and the home base come up in Chinese.
    chooseLanguage(LocalizationManager::LANG_chinese);
    ensureTaskRow(51007);
    UIManager::getInstance()->clear();
    openHud();
    transferUnderHud(std::string(CastleLayer::getKey()));
    guide().addGuideTaskId(51000, true);
    // A word joiner keeps 一座 on one line.
    EXPECT_EQ(textOf("word_des"), "指挥官，基地需要粮食。我们来建造一\u2060座农场吧。");
    advance(1.6s);
    savePicture("guide/zh/home-dialog.png");
    tapAt({320, 480});
    advance(1s);
    ASSERT_EQ(guide().getCurGuideStepKey(), 1101);
    savePicture("guide/zh/home-plot.png");
}

TEST_F(GuideOnline, ATapOutsideTheTargetEndsTheGuideWhenItsRowSaysSo) {
    guide().addGuideTaskId(51000, true);
    passDialog(1.5);
    ASSERT_EQ(guide().getCurGuideStepKey(), 1101);
    // A tap on the overlay away from the mine: the row's m_operate ends the guide.
    tapAt({8, 8});
    EXPECT_FALSE(guide().isNewGuideActive());
    EXPECT_FALSE(overlayAttached());
    EXPECT_EQ(guide().getLastFinishTaskId(), 0) << "ended, not finished";
}

TEST_F(GuideOnline, Guide51007WaitsDarkAtKey251AndATapEndsIt) {
    guide().addGuideTaskId(51007, true);
    passDialog(1.5);
    ASSERT_EQ(guide().getCurGuideStepKey(), 251);
    EXPECT_FALSE(overlay()->getTipPanel()->isVisible()) << "a row with tip 0";
    EXPECT_TRUE(overlay()->canJumpToNext());
    EXPECT_TRUE(overlay()->getFocusClip()->getMaskTexture()->isVisible()) << "dark all over";
    EXPECT_TRUE(overlay()->getTouchWidget()->isTouchExceptArea()) << "every tap to the controller";
    tapAt({320, 480});
    EXPECT_FALSE(guide().isNewGuideActive());
}

TEST_F(GuideOnline, Guide10105EndsInTheTipsPopupOfGathering) {
    guide().addGuideTaskId(10105, true);
    EXPECT_EQ(textOf("word_des"), text("g10105_1.guidestep"));
    passDialog(1.5);
    EXPECT_FALSE(guide().isNewGuideActive()) << "105 was the last step";
    EXPECT_EQ(guide().getLastFinishTaskId(), 10105);
    auto* tips = dynamic_cast<GuideTipsLayer*>(require(GuideTipsLayer::getKey()));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getKind(), "res");
    EXPECT_TRUE(isShown("panel_gatherRes"));
    EXPECT_FALSE(isShown("panel_talent"));
    EXPECT_EQ(textOf("txt_res"), "Food Lv.1");
    savePicture("guide/tips-res.png");
}

// The talent guide from main task 10136's go button: the profile's talent button, a dialog, talent 1101's cell and
// the study button, whose level the server confirms, then the tips popup "talent". At each target, taps elsewhere
// do nothing.
TEST_F(GuideOnline, Guide10136LeadsThroughTheProfileAndTheTalentTreeToAStudy) {
    const auto tapsElsewhereDoNothing = [this](int key, const std::string& screen) {
        for (const engine::Vec2 elsewhere : {engine::Vec2(8, 8), engine::Vec2(320, 900), engine::Vec2(600, 100)}) {
            tapAt(elsewhere);
            advance(0.2s);
            EXPECT_EQ(guide().getCurGuideStepKey(), key);
            EXPECT_TRUE(isShown(screen));
        }
    };
    tapTaskCard(10136, "btn_jump");
    ASSERT_TRUE(guide().isNewGuideActive());
    EXPECT_EQ(guide().getCurGuideTaskId(), 10136);
    advance(kSettle);
    ASSERT_TRUE(isShown(PlayerInfoLayer::getKey())) << "the go button leads to the profile";
    ASSERT_EQ(guide().getCurGuideStepKey(), 5901);
    ASSERT_TRUE(overlayAttached()) << "put back over the new scene";
    EXPECT_EQ(textOf("word_des"), text("g10136_1.guidestep"));
    engine::Node* button = overlay()->getTargetNode();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getName(), "btn_talent");
    expectHoleOver(*button);
    savePicture("guide/profile-talent.png");
    tapsElsewhereDoNothing(5901, PlayerInfoLayer::getKey());

    tapNode(*button);
    advance(0.2s);
    ASSERT_TRUE(isShown(TalentLayer::getKey()));
    EXPECT_EQ(textOf("word_des"), text("g10136_2.guidestep"));
    passDialog(1.3);

    // Talent 1101's cell, offered by the tree once the dialog is passed.
    ASSERT_EQ(guide().getCurGuideStepKey(), 6201);
    advance(1s);
    engine::Node* cell = overlay()->getTargetNode();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getName(), "panel_tech_1101");
    expectHoleOver(*cell);
    EXPECT_EQ(textOf("word_des"), text("g10136_3.guidestep"));
    savePicture("guide/talent-cell.png");
    tapsElsewhereDoNothing(6201, TalentLayer::getKey());
    EXPECT_FALSE(isShown(TalentUpPopupLayer::getKey()));

    tapNode(*cell);
    advance(1s);
    ASSERT_TRUE(isShown(TalentUpPopupLayer::getKey()));
    ASSERT_EQ(guide().getCurGuideStepKey(), 6301);
    engine::Node* study = overlay()->getTargetNode();
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->getName(), "btn_study");
    expectHoleOver(*study);
    savePicture("guide/talent-study.png");
    tapsElsewhereDoNothing(6301, TalentUpPopupLayer::getKey());
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqUpdateTalent>().empty());

    // The study goes out; the server's new level ends the guide in the tips popup of talents.
    tapNode(*study);
    advance(1s);
    const auto studies = server().received<MsgProto::MsgC2SReqUpdateTalent>();
    ASSERT_EQ(studies.size(), 1u);
    ASSERT_EQ(studies[0].m_tid_size(), 1);
    EXPECT_EQ(studies[0].m_tid(0) / 100, 1101u);
    EXPECT_FALSE(guide().isNewGuideActive());
    EXPECT_EQ(guide().getLastFinishTaskId(), 10136);
    auto* tips = dynamic_cast<GuideTipsLayer*>(require(GuideTipsLayer::getKey()));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getKind(), "talent");
    EXPECT_FALSE(overlayAttached());
    savePicture("guide/tips-talent.png");
}

// The guide of the first kill as the controller presents its self-presenting steps: with no march to follow, 102
// goes on at once to the HUD's world button; after the dialog, the quest button; the tab step waits for a tab bar,
// and the last step's back button is not found while its screen is closed.
TEST_F(GuideOnline, Guide51009PresentsTheHudButtonsItselfAndSkipsTheMarchItCannotFollow) {
    ensureTaskRow(51009);
    guide().addGuideTaskId(51009, true);
    ASSERT_EQ(guide().getCurGuideStepKey(), 6501);
    EXPECT_EQ(overlay()->getTargetNode(), nullptr);
    guide().startNextStep(6501);
    ASSERT_EQ(guide().getCurGuideStepKey(), 6502) << "a screen's step waits";
    ASSERT_EQ(RoleProxy::getInstance()->getCampaignArmyByAction(RoleProxy::getInstance()->m_roleInfo.m_roleId, 0),
              nullptr);
    guide().startNextStep(6502);
    ASSERT_EQ(guide().getCurGuideStepKey(), 1001) << "no march: 102 went on at once";
    ASSERT_NE(overlay()->getTargetNode(), nullptr);
    EXPECT_EQ(overlay()->getTargetNode()->getName(), "btn_world");
    guide().startNextStep(1001);
    ASSERT_EQ(guide().getCurGuideStepKey(), GuideStepCtl::kDialogKey);
    EXPECT_TRUE(overlay()->canJumpToNext()) << "a step without a row shows no tip";
    tapAt({320, 480});
    ASSERT_EQ(guide().getCurGuideStepKey(), 1005);
    ASSERT_NE(overlay()->getTargetNode(), nullptr);
    EXPECT_EQ(overlay()->getTargetNode()->getName(), "btn_quest");
    guide().startNextStep(1005);
    ASSERT_EQ(guide().getCurGuideStepKey(), TabGuideHook::kTabStepKey);
    TabGuideHook::getInstance()->tabClicked();
    ASSERT_EQ(guide().getCurGuideStepKey(), 5502) << "the tab bar's click reached the guide";
    guide().startNextStep(5502);
    tapAt({320, 480});
    ASSERT_EQ(guide().getCurGuideStepKey(), 1401);
    EXPECT_EQ(overlay()->getTargetNode(), nullptr) << "the daily board is not open";
}

// The help step sends its request and goes on by itself; a back button is found under the screen its step names.
TEST_F(GuideOnline, TheHelpStepSendsItsRequestAndABackStepFindsTheNamedScreensBackButton) {
    ensureTaskRow(51011);
    if (ItemManager::getInstance()->getTableWithId(Item::IT_guidestep).count(kHelpRow) == 0) {
        TableProto::guidestep record;
        record.set_m_guideid(kHelpRow);
        record.set_m_taskid(51011);
        record.set_m_step(1);
        record.set_m_language("0");
        ItemManager::getInstance()->insertItem(Item::IT_guidestep, std::make_unique<GuideStepItem>(record), false);
    }
    guide().addGuideTaskId(51011, true);
    advance(0.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqHelpShit>().size(), 1u);
    EXPECT_FALSE(guide().isNewGuideActive());
    EXPECT_EQ(guide().getLastFinishTaskId(), 51011);

    open(PlayerInfoLayer::getKey(), nullptr, LayerPush::M_new_scene);
    advance(kSettle);
    GuideStepCtl* controller = guide().getStepCtl();
    ASSERT_NE(controller, nullptr) << "the idle controller stays until the next look for a guide";
    GuideStepCatalogue catalogue;
    catalogue.showGuide(*controller, GuideStep(1401, false, PlayerInfoLayer::getKey()), nullptr);
    engine::Node* back = overlay()->getTargetNode();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getName(), "btn_back");
    catalogue.showGuide(*controller, GuideStep(1401, false, "csd/TrainingLayer.csb"), nullptr);
    EXPECT_EQ(overlay()->getTargetNode(), nullptr) << "that screen is not open";
}

TEST_F(GuideOnline, TheTalentTipsGoButtonAsksTheHudForTheWorldSearchAndStays) {
    SceneRequests requests("guide-journey");
    open(GuideTipsLayer::getKey(), Param::createParam(std::string("talent")));
    advance(1s);
    EXPECT_FALSE(isShown("panel_gatherRes"));
    ASSERT_TRUE(isShown("panel_talent"));
    EXPECT_EQ(textOf("panel_worm>txt_des"), text("tianfu2.GuideUIinfo"));
    EXPECT_EQ(find("panel_task>btn_goto")->getTag(), GuideTipsLayer::GT_daily_tasks);
    tap("panel_worm>btn_goto");
    advance(0.2s);
    using Request = std::pair<int, int>;
    EXPECT_EQ(requests.heard, std::vector<Request>{Request(DataStruct::SL_big_map, DataStruct::FT_world_search)});
    EXPECT_TRUE(isShown(GuideTipsLayer::getKey())) << "the popup stays";
}

// The overlay on a target of its own, without a guide: the hole and ring take at least 100 points, taps inside the
// target reach it and those outside reach the controller, a row can hide the mask, and a target whose screen
// closes is dropped at the next frame.
TEST_F(GuideOnline, TheOverlayFitsItsHoleToTheTargetAndFallsBackWhenItGoes) {
    GuidanceLayer layer;
    ASSERT_TRUE(layer.init());
    int outside = 0;
    layer.setClickedCallBack([&outside] { ++outside; });
    layer.registerGuide(true);
    ASSERT_EQ(layer.getRootNode()->getParent(), UIManager::getInstance()->getCurrentScene());

    engine::Ref<engine::Panel> holder = engine::Panel::create();
    holder->setContentSize({640, 960});
    UIManager::getInstance()->getCurrentScene()->addChild(holder, 7);
    engine::Ref<engine::Panel> small = engine::Panel::create();
    small->setContentSize({40, 30});
    small->setPosition({200, 300});
    small->setTouchEnabled(true);
    int inside = 0;
    small->addClickEventListener([&inside](engine::Widget*) { ++inside; });
    holder->addChild(small);

    layer.setTouchNode(small.get(), nullptr);
    FocusClipCtl& clip = *layer.getFocusClip();
    const float width = clip.getHoleSprite()->getContentSize().width;
    EXPECT_FLOAT_EQ(clip.getHoleSprite()->getScaleX(), FocusClipCtl::kMinHoleSide / width);
    EXPECT_FLOAT_EQ(layer.getFocusRing()->getScaleX(),
                    FocusClipCtl::kMinHoleSide / GuidanceLayer::kRingSide * GuidanceLayer::kRingStartFactor);
    advance(1s);
    EXPECT_FLOAT_EQ(layer.getFocusRing()->getScaleX(), FocusClipCtl::kMinHoleSide / GuidanceLayer::kRingSide);
    EXPECT_EQ(clip.getHoleSprite()->getPosition(), engine::Vec2(220, 315));
    tapAt({220, 315});
    tapAt({500, 800});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 1);
    savePicture("guide/overlay-target.png");
    {
        // The mask halves what lies outside the hole and leaves its middle as it is (the ring aside).
        layer.getFocusRing()->setVisible(false);
        const auto dark = director().readFrame();
        layer.unregisterGuide();
        const auto plain = director().readFrame();
        layer.registerGuide(false);
        ASSERT_TRUE(dark && plain);
        const float scale = static_cast<float>(plain->width) / director().getVisibleSize().width;
        const auto brightness = [scale](const engine::Image& image, engine::Vec2 point) {
            const engine::Color c =
                image.at(static_cast<int>(point.x * scale), image.height - 1 - static_cast<int>(point.y * scale));
            return c.r + c.g + c.b;
        };
        for (const engine::Vec2 far : {engine::Vec2(500, 800), engine::Vec2(60, 60), engine::Vec2(220, 400)}) {
            EXPECT_NEAR(brightness(*dark, far), brightness(*plain, far) / 2, 8) << far.x << "," << far.y;
        }
        EXPECT_NEAR(brightness(*dark, {220, 315}), brightness(*plain, {220, 315}), 8) << "the hole";
    }

    // A row that hides the mask: the overlay still takes the taps outside.
    TableProto::guidestep record;
    record.set_m_hidebg(1);
    record.set_m_arrowposition(45);
    record.set_m_language("0");
    const GuideStepItem row(record);
    layer.setTouchNode(small.get(), &row);
    EXPECT_FALSE(clip.getMaskTexture()->isVisible());
    EXPECT_FLOAT_EQ(layer.getArrowAngle(), 45);
    tapAt({500, 800});
    EXPECT_EQ(outside, 2);

    // The target's screen closes: the next frame falls back to the dark screen that takes every tap.
    holder->removeFromParent();
    frames(1);
    EXPECT_EQ(layer.getTargetNode(), nullptr);
    EXPECT_TRUE(clip.getMaskTexture()->isVisible());
    EXPECT_TRUE(layer.getTouchWidget()->isTouchExceptArea());
    EXPECT_FALSE(layer.getFocusRing()->isVisible());
    tapAt({220, 315});
    EXPECT_EQ(outside, 3);
    layer.unregisterGuide();
    EXPECT_EQ(layer.getRootNode()->getParent(), nullptr);
}

// Where the tip panel stands in its parent, by the row's position.
TEST(GuideTipPlaces, EachPositionPutsThePanelInItsCorner) {
    engine::Ref<engine::Node> parent = engine::Node::create();
    parent->setContentSize({600, 900});
    engine::Ref<engine::Node> panel = engine::Node::create();
    panel->setContentSize({200, 100});
    parent->addChild(panel);
    const struct {
        int pos;
        engine::Vec2 at;
    } cases[] = {{0, {100, 850}}, {1, {500, 850}}, {2, {300, 450}}, {3, {100, 50}}, {4, {500, 50}}, {7, {0, 0}}};
    for (const auto& each : cases) {
        panel->setPosition({1, 1});
        GuidanceLayer::setTipPos(panel.get(), each.pos);
        EXPECT_EQ(panel->getPosition(), each.at) << each.pos;
    }
}

// The step lists as the guide's screens and the server know them.
TEST(GuideStepLists, KeyStepsTextsAndTypesOfSomeTasks) {
    GuideStepCatalogue catalogue;
    const auto intro = catalogue.stepsOfTask(GuideStepCatalogue::kIntroStage2Task);
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0].key, 103);
    EXPECT_EQ(intro[0].type, 100);
    EXPECT_EQ(intro[0].text, "stage2");
    const auto talents = catalogue.stepsOfTask(10136);
    std::vector<int> keys;
    for (const GuideStep& step : talents) keys.push_back(step.key);
    EXPECT_EQ(keys, (std::vector<int>{5901, 2, 6201, 6301, 105}));
    EXPECT_EQ(talents[2].text, "1101");
    EXPECT_TRUE(talents[3].isKeyStep);
    EXPECT_FALSE(talents[4].isKeyStep);
    EXPECT_EQ(catalogue.stepsOfTask(51009).size(), 10u);
    EXPECT_TRUE(catalogue.stepsOfTask(51010).empty());
}

}  // namespace
