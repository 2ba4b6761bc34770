// The newbie guide's overlay and steps against the local server under the main HUD: guide 51000's dialog waits for
// its continue marker, then the hole leads over the farm plot to its ring button and its build button, and the
// building's update ends the guide with nothing left dark; a tap outside the target of a row that says so ends the
// guide; the dialog of 10105 gives way to the tips popup "res"; the overlay's hole, ring and touch area on a target of
// its own, its mask hidden by a row and its fall back when the target's screen closes; the tips popup's buttons.
#include <memory>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/tables/guidestep.pb.h"
#include "Protocol/tables/task.pb.h"
#include "app/AppHooks.h"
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
#include "core/widget/TabGuideHook.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/BuildUpgradeLayer.h"
#include "home/screens/CastleLayer.h"
#include "player/screens/PlayerInfoLayer.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/FocusClipCtl.h"
#include "progress/screens/GuidanceLayer.h"
#include "progress/screens/GuideStepCatalogue.h"
#include "progress/screens/GuideTipsLayer.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskRecords.h"
#include "sample/server/ServerState.h"
#include "support/SceneRequests.h"
#include "support/WorldJourney.h"

using namespace std::chrono_literals;

namespace {

constexpr int kMineType = 117;
// Build row ids are the type and the level: 11701.
constexpr unsigned kRowsPerType = 100;
// A guide-step row of the journey's own, for the help guide that the sample rows leave out.
constexpr unsigned kHelpRow = 90001;

class GuideOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        plugHooks();
        // The main and guide tasks come with the task screens; until then the journey names where they start.
        for (int task : {51000, 51007, 10105, 10136}) ensureTaskRow(task);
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

    // The guide of 51000 builds the first mine: the sample base's mine goes back to a locked slot, on the server and
    // in the client.
    void lockMine() {
        MsgProto::RoleBuild locked;
        {
            const auto held = server().server().lock();
            for (auto& building : *server().server().state().player->mutable_m_city()->mutable_m_build()) {
                if (building.m_buildid() / kRowsPerType != kMineType) continue;
                building.set_m_state(MsgProto::RoleBuild::ebs_lock);
                building.set_m_buildid(kMineType * kRowsPerType + 1);
                building.clear_m_finishtime();
                locked = building;
            }
        }
        MsgProto::MsgS2CUpdateRoleInfo update;
        update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_Build);
        update.add_m_values(locked.SerializeAsString());
        ASSERT_TRUE(server().push(update));
        advance(1s);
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
};

TEST_F(GuideOnline, Guide51000LeadsOverTheMineToItsUpgradeAndTheUpdateEndsIt) {
    lockMine();
    ASSERT_NE(dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()))->findBuildComponentByBuildType(kMineType),
              nullptr)
        << "the sample home base has a metal mine";
    guide().addGuideTaskId(51000, true);
    ASSERT_TRUE(guide().isNewGuideActive());
    ASSERT_TRUE(overlayAttached());
    EXPECT_EQ(overlay()->getRootNode()->getLocalZOrder(), GuidanceLayer::kSceneZOrder);
    EXPECT_TRUE(overlay()->getTipPanel()->isVisible());
    EXPECT_EQ(textOf("word_des"), text("g51000_1.guidestep"));
    EXPECT_EQ(overlay()->getTargetNode(), nullptr);
    EXPECT_FALSE(overlay()->getFocusRing()->isVisible()) << "a dialog has no target";
    savePicture("guide/home-dialog.png");
    passDialog(1.5);

    // The mine: the view turns to it, and the hole, the ring and the touch area stand over its slot.
    ASSERT_EQ(guide().getCurGuideStepKey(), 1101);
    auto& castle = *dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
    BuildComponent* mine = castle.findBuildComponentByBuildType(kMineType);
    ASSERT_EQ(overlay()->getTargetNode(), mine->getSlot());
    EXPECT_FALSE(overlay()->getTouchWidget()->isTouchExceptArea()) << "only taps outside the target are taken";
    advance(1s);
    expectHoleOver(*mine->getSlot());
    EXPECT_EQ(textOf("word_des"), text("g51000_2.guidestep"));
    savePicture("guide/home-mine.png");

    // Its ring: the function's button is offered, then the upgrade screen's button.
    // A mine with something to collect gives it on the first tap; the guide waits for the ring.
    if (mine->isSuggestPickUp()) {
        tapNode(*mine->getSlot());
        advance(1s);
        EXPECT_EQ(guide().getCurGuideStepKey(), 1101);
    }
    tapNode(*mine->getSlot());
    advance(1s);
    ASSERT_EQ(castle.getRingMenuType(), kMineType);
    ASSERT_EQ(guide().getCurGuideStepKey(), 5101);
    engine::Node* ringButton = overlay()->getTargetNode();
    ASSERT_NE(ringButton, nullptr);
    expectHoleOver(*ringButton);
    savePicture("guide/home-ring.png");
    tapNode(*ringButton);
    advance(1s);
    ASSERT_TRUE(isShown(BuildUpgradeLayer::getKey()));
    ASSERT_EQ(guide().getCurGuideStepKey(), 5201);
    engine::Node* upgrade = overlay()->getTargetNode();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->getName(), "btn_train");
    tapNode(*upgrade);
    advance(1s);

    // The server starts the building; its update ends the guide, and the overlay is gone.
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqBuildUnlock>().size(), 1u);
    EXPECT_FALSE(guide().isNewGuideActive());
    EXPECT_EQ(guide().getLastFinishTaskId(), 51000);
    EXPECT_FALSE(overlay() && overlay()->getRootNode()->getParent()) << "nothing stays dark";
}

TEST_F(GuideOnline, TheOverlayOverTheHomeBaseInChinese) {
    engine::Settings::shared().setInt("localization", LocalizationManager::LANG_chinese);
    LocalizationManager::getInstance()->reloadLanguage();
    lockMine();
    guide().addGuideTaskId(51000, true);
    EXPECT_EQ(textOf("word_des"), "指挥官，殖民地需要食物。我们来建造一座农场吧。");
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
    EXPECT_EQ(textOf("txt_res"), "Metal Lv.1");
    savePicture("guide/tips-res.png");
}

// The talent guide as far as this side goes: the profile offers its talent button, taps elsewhere do nothing, the
// button leads to the dialog, which waits for the talent tree to offer talent 1101.
TEST_F(GuideOnline, Guide10136LeadsThroughTheProfilesTalentButtonAndTapsElsewhereDoNothing) {
    guide().addGuideTaskId(10136, true);
    ASSERT_EQ(guide().getCurGuideStepKey(), 5901);
    EXPECT_EQ(overlay()->getTargetNode(), nullptr) << "until the profile offers its button";
    EXPECT_EQ(textOf("word_des"), text("g10136_1.guidestep"));
    open(PlayerInfoLayer::getKey(), nullptr, LayerPush::M_new_scene);
    advance(kSettle);
    ASSERT_TRUE(overlayAttached()) << "put back over the new scene";
    engine::Node* button = overlay()->getTargetNode();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getName(), "btn_talent");
    expectHoleOver(*button);
    savePicture("guide/profile-talent.png");
    for (const engine::Vec2 elsewhere : {engine::Vec2(8, 8), engine::Vec2(320, 900), engine::Vec2(600, 100)}) {
        tapAt(elsewhere);
        EXPECT_EQ(guide().getCurGuideStepKey(), 5901);
        EXPECT_TRUE(isShown(PlayerInfoLayer::getKey()));
    }
    expectWarning("TalentLayer");
    tapNode(*button);
    advance(0.5s);
    ASSERT_EQ(guide().getCurGuideStepKey(), GuideStepCtl::kDialogKey);
    EXPECT_EQ(textOf("word_des"), text("g10136_2.guidestep"));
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
