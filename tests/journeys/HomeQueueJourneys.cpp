// The ring menu over a building, the queue overview, hiring the second builder, finishing a job for gold and the
// city buffs, played through their screens: what is shown, what a tap opens and what is sent. Against the local
// server, the overview counts the marches against the limit the login tells.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/popup/CommonPopupBoxLayer.h"
#include "core/util/Popups.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/CityBuffLayer.h"
#include "home/screens/GoldClearLayer.h"
#include "home/screens/HireWorkerLayer.h"
#include "home/screens/ProcessMgrLayer.h"
#include "home/state/CastleProxy.h"
#include "home/state/CityBuffProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"
#include "server/SamplePlayer.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using home_test::city;
using home_test::role;

using Build = DataStruct::BuildInfo;

// The tests write straight into the shared city, role and timer state, open a screen and read its
// nodes by name. Changing that state redraws nothing by itself: an open screen follows through a
// proxy call, a broadcast layer message or a running timer.
class HomeQueues : public Journey {
protected:
    // Game time passed after an opening or a tap. It also takes a second off running countdowns,
    // so a timer of 1200 seconds reads 00:19:59 after one settle.
    static constexpr auto kSettle = 1s;

    // The base fixture is set up first. The gold is then known to be 5000, enough for the prices
    // paid below, and an empty buff list lets a test count its own buff alone.
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        role().m_roleInfo.m_gold = 5000;
        CityBuffProxy::getInstance()->clearItemBuffList();
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        Journey::TearDown();
    }

    // Adds the building if the city has none of that type, else changes it in place, leaving the
    // fields not set here as they were. The row id is what requests carry, not the type.
    static Build& build(int type, int state, std::uint32_t rowId) {
        Build& info = city().m_builds[type];
        info.m_type = type;
        info.m_state = state;
        info.m_buildId = rowId;
        return info;
    }
    // Starts a job with its whole length still ahead. A popup finds the countdown by its key, so
    // the same key must go to both.
    static void countdown(const std::string& key, int seconds) {
        DataStruct::TimerItem item;
        item.m_time = seconds;
        item.m_total = seconds;
        item.m_lastSecond = seconds + 1;
        TimerManager::getInstance()->addTimer(key, item);
    }

    // The ring of a building, opened over the middle of the scene as the home-base screen opens it.
    ArchitectureKeyHUD* openRing(int buildType) {
        // The reference keeps the new layer alive until the scene takes it as a child. The plain
        // pointer returned is good for as long as the ring stays in the scene, so it must not be
        // used once the ring has closed.
        engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(ArchitectureKeyHUD::getKey());
        auto* ring = dynamic_cast<ArchitectureKeyHUD*>(layer.get());
        if (!ring) return nullptr;
        // The ring is not opened through open() here, so it gets its key as its name by hand;
        // isShown() looks for it under that key.
        ring->setName(ArchitectureKeyHUD::getKey());
        ring->setPosition({320, 420});
        ring->setScale(0.6f);
        director().getRunningScene()->addChild(ring);
        ring->showArchitectureKeyHUD(buildType, nullptr, true);
        return ring;
    }

    // Finds the row by its tag, not by its place in the list. A missing row or title gives an
    // empty string, which then fails the comparison in the test.
    std::string rowTitle(int row) const {
        auto* list = dynamic_cast<engine::ListView*>(require("panel_pop_list"));
        for (const auto& item : list->getItems()) {
            if (item->getTag() != row) continue;
            if (auto* title = item->findDescendantAs<engine::Text>("processTitle")) return title->getString();
        }
        return {};
    }
    // False stands for a hidden node, a missing node and a missing row alike, so a check for false
    // needs a rowTitle() check beside it to prove that the row is there.
    bool rowShows(int row, std::string_view name) const {
        auto* list = dynamic_cast<engine::ListView*>(require("panel_pop_list"));
        for (const auto& item : list->getItems()) {
            if (item->getTag() == row) {
                const engine::Node* node = item->findDescendant(name);
                return node && node->isVisible();
            }
        }
        return false;
    }

    void switchToChinese() { chooseLanguage(LocalizationManager::LANG_chinese); }
};

TEST_F(HomeQueues, TheMainBaseRingOffersItsButtonsAndOpensTheBoosts) {
    build(Build::kMainBase, Build::S_operate, 10001);
    ArchitectureKeyHUD* ring = openRing(Build::kMainBase);
    ASSERT_NE(ring, nullptr);
    advance(kSettle);
    EXPECT_EQ(countShown("panel_fun"), 3);
    EXPECT_EQ(textOf("word_name"), "Command Centre");
    EXPECT_EQ(ring->getFunTypes(),
              (std::vector<ArchitectureKeyHUD::ArchitectureFunType>{
                  ArchitectureKeyHUD::AFT_INFO, ArchitectureKeyHUD::AFT_LEVEL_UP, ArchitectureKeyHUD::AFT_GROWTH}));
    savePicture("ArchitectureKeyLayer-main-base.png");

    // A level change of the shown building rebuilds the ring at once; one of another building leaves it.
    build(Build::kMainBase, Build::S_update, 10001);
    // The new state is already in the city when the change is announced, and one frame later the
    // ring has followed: still three buttons, but the second now speeds the upgrade up instead of
    // starting one.
    CastleProxy::getInstance()->updateBuildLv(city().m_builds[Build::kMainBase], true);
    frames(1);
    EXPECT_EQ(countShown("panel_fun"), 3);
    EXPECT_EQ(ring->getFunTypes()[1], ArchitectureKeyHUD::AFT_LEVEL_UP_SPEED);
    build(Build::kMainBase, Build::S_operate, 10001);
    CastleProxy::getInstance()->updateBuildLv(city().m_builds[Build::kMainBase], true);

    // The third button, on the left of the fan, opens the city buffs and the ring closes.
    tap("panel_root>panel_fun>panel_touch");
    advance(kSettle);
    EXPECT_FALSE(isShown(ArchitectureKeyHUD::getKey()));
    EXPECT_TRUE(isShown(CityBuffLayer::getKey()));
}

TEST_F(HomeQueues, TheQueueOverviewListsWhatRunsAndJumps) {
    // These seeds give the counts checked below. One training over the two buildings 102 and 104
    // reads 1/2, and a science building still in S_new adds nothing, so research reads 0/0.
    build(102, Build::S_operate, 10201);
    build(104, Build::S_operate, 10401);
    build(Build::kScience, Build::S_new, 11201);
    DataStruct::TrainSoldierInfo training;
    training.m_trainId = 5;
    training.m_buildType = 102;
    city().m_trainings.push_back(training);
    // The second builder keeps its default values and so is not unlocked. With the first at work
    // the row reads 1/1, and unlocking the second further down makes it 1/2.
    city().m_workers.resize(2);
    city().m_workers[0].m_state = 1;

    open(ProcessMgrLayer::getKey(), nullptr);
    advance(kSettle);
    EXPECT_EQ(rowTitle(ProcessMgrLayer::R_training), "Training 1/2");
    EXPECT_EQ(rowTitle(ProcessMgrLayer::R_builders), "Builders 1/1");
    EXPECT_EQ(rowTitle(ProcessMgrLayer::R_research), "Research 0/0");
    EXPECT_FALSE(rowShows(ProcessMgrLayer::R_research, "jumpBtn"));
    EXPECT_FALSE(rowShows(ProcessMgrLayer::R_research, "processConditon"));
    // The builders' row shows either its condition or its jump button: the condition while the
    // second builder is not hired, the button once it is.
    EXPECT_TRUE(rowShows(ProcessMgrLayer::R_builders, "processConditon"));
    EXPECT_FALSE(rowShows(ProcessMgrLayer::R_builders, "jumpBtn"));
    savePicture("processMgrLayer-en.png");

    // A second training redraws its row in place: still five rows.
    training.m_trainId = 6;
    // The list holds its own copy of the first training, so the local record can be changed and
    // added again as a second one.
    training.m_buildType = 104;
    city().m_trainings.push_back(training);
    Utils::broadcastLayerMessage(LayerMessage::MT_train_changed);
    frames(1);
    EXPECT_EQ(rowTitle(ProcessMgrLayer::R_training), "Training 2/2");
    // The count would be six if the redraw added a new training row instead of replacing the old
    // one.
    EXPECT_EQ(dynamic_cast<engine::ListView*>(require("panel_pop_list"))->getItemCount(), 5u);

    // The builders' jump goes home and closes the overview.
    city().m_workers[1].m_isUnlock = true;
    Utils::broadcastLayerMessage(LayerMessage::MT_build_lv_changed);
    frames(1);
    ASSERT_TRUE(rowShows(ProcessMgrLayer::R_builders, "jumpBtn"));
    EXPECT_EQ(rowTitle(ProcessMgrLayer::R_builders), "Builders 1/2");
    auto* list = dynamic_cast<engine::ListView*>(require("panel_pop_list"));
    engine::Node* jump = nullptr;
    for (const auto& item : list->getItems()) {
        if (item->getTag() == ProcessMgrLayer::R_builders) jump = item->findDescendant("jumpBtn");
    }
    ASSERT_NE(jump, nullptr);
    // Several rows can hold a node called jumpBtn, and a tap goes by name. A name of its own makes
    // sure that the builders' button is the one hit.
    jump->setName("builders_jump");
    tap("builders_jump");
    advance(kSettle);
    EXPECT_FALSE(isShown(ProcessMgrLayer::getKey()));
}

TEST_F(HomeQueues, HiringTheSecondBuilderSendsOneUnit) {
    // Zero asks for a plain hire of one unit, which is 2 hours for 250 gold. Any other value is
    // the length in seconds of the job the builder has to cover.
    open(HireWorkerLayer::getKey(), Param::createParam(0ULL));
    advance(kSettle);
    EXPECT_EQ(textOf("word_content"), "Hire a second builder for 2 hours?");
    EXPECT_EQ(textOf("word_gold"), "250");
    EXPECT_EQ(textOf("word_timeleft"), "");
    savePicture("PaymentPopup-en.png");
    tap("btn_confirm");
    advance(kSettle);
    const auto sent = requests().sent<MsgProto::MsgC2SReqBuilderUnlock>();
    ASSERT_EQ(sent.size(), 1u);
    // The request counts units, not hours: 1 stands for the 2 hours offered.
    EXPECT_EQ(sent[0]->m_buy_num(), 1u);
    EXPECT_FALSE(isShown(HireWorkerLayer::getKey()));
    // The server's answer is told in a passing prompt, in words rather than as its text key.
    std::string told;
    // The hook writes into a local string, so it has to be taken out again before the test ends.
    // Without a parameter the string stays empty and the check below fails.
    ErrorManager::getInstance()->setPromptPopup([&told](const std::string&, float, engine::Ref<Param> param) {
        if (param) param->getParam(told);
    });
    deliver(MsgProto::MsgS2CAckBuilderUnlock(), [](const unsigned char* body, unsigned short length) {
        RoleProxy::getInstance()->handleMsgS2CAckBuilderUnlock(body, length);
    });
    ErrorManager::getInstance()->setPromptPopup(nullptr);
    EXPECT_EQ(told, "Purchase complete");

    // Extending for a job follows the hire countdown; without one the popup does not open.
    expectWarning("failed to initialise");
    // 36000 seconds of work, but no hire countdown is running yet, so the layer is refused and the
    // result is null.
    EXPECT_EQ(UIFactory::getInstance()->createLayer(HireWorkerLayer::getKey(), Param::createParam(36000ULL)), nullptr);
    countdown(TimerKeys::of(TK_hired_worker, 0), 3 * 3600);
    open(HireWorkerLayer::getKey(), Param::createParam(5ULL * 3600 + 3 * 3600));
    advance(kSettle);
    // 8 hours of work against 3 left: 5 hours, in units of 2.
    EXPECT_EQ(textOf("word_content"), "Extend the second builder by 6 hours?");
    // The 5 missing hours are rounded up to 3 units of 2 hours, which gives the 6 hours in the
    // text and 3 x 250 = 750 gold.
    EXPECT_EQ(textOf("word_gold"), "750");
    // The last digit is left open, as the countdown runs on while the popup settles. rfind with
    // position 0 tests for a prefix.
    EXPECT_EQ(textOf("word_timeleft").rfind("Hire time left: 02:59:5", 0), 0u) << textOf("word_timeleft");
    // The gold drops below the price of 750 while the popup is already open, so the refusal has to
    // come at the tap. The one request counted below is the earlier hire.
    role().m_roleInfo.m_gold = 100;
    tap("btn_confirm");
    advance(kSettle);
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqBuilderUnlock>().size(), 1u) << "too little gold sends nothing";
}

TEST_F(HomeQueues, FinishingAnUpgradeForGoldSendsTheRequest) {
    build(Build::kMainBase, Build::S_update, 10002);
    const std::string key = TimerKeys::of(TK_build, Build::kMainBase);
    countdown(key, 1200);
    // At no time left the popup does not open at all.
    countdown("3_101", 0);
    expectWarning("failed to initialise");
    EXPECT_EQ(
        UIFactory::getInstance()->createLayer(
            GoldClearLayer::getKey(), Param::createParam(DataStruct::GCT_build_upgrade, 10101, std::string("3_101"))),
        nullptr);

    // The popup takes the kind of job, the row id of the building and the timer key. The key feeds
    // the time shown, and the row id comes back as the target of the request.
    open(GoldClearLayer::getKey(), Param::createParam(DataStruct::GCT_build_upgrade, 10002, key));
    advance(kSettle);
    EXPECT_EQ(textOf("word_title"), "Finish Upgrade");
    EXPECT_EQ(textOf("word_time"), "00:19:59");
    // The price is left open here; it just must not be zero while there is time left.
    EXPECT_NE(textOf("word_gold_number"), "0");
    savePicture("LackResourcesLayer2-en.png");
    tap("btn_determine");
    advance(kSettle);
    const auto sent = requests().sent<MsgProto::MsgC2SAccelerateUseGold>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_dst_type(), MsgProto::MsgC2SAccelerateUseGold::dt_build_lvup);
    EXPECT_EQ(sent[0]->m_dst_val(), 10002u);
    EXPECT_TRUE(sent[0]->m_b_use_gold());
    EXPECT_FALSE(isShown(GoldClearLayer::getKey()));
}

TEST_F(HomeQueues, AJobThatEndsClosesOnlyItsOwnPopup) {
    const std::string key = TimerKeys::of(TK_build, Build::kMainBase);
    countdown(key, 3);
    open(GoldClearLayer::getKey(), Param::createParam(DataStruct::GCT_build_upgrade, 10002, key));
    advance(500ms);
    // A second popup over the first one: if the end of the job closed whatever lies on top, this
    // one would go instead.
    Utils::createPopup(CommonPopupBoxLayer::getKey(), "", Param::createParam(std::string("Still here?")), false, false,
                       false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       false);
    // With the half second before, 4.5 seconds have passed, well beyond the 3 of the job.
    advance(4s);
    EXPECT_FALSE(isShown(GoldClearLayer::getKey()));
    EXPECT_EQ(textOf("word_content"), "Still here?");
}

TEST_F(HomeQueues, ACityBuffCountsDownOnItsScreen) {
    MsgProto::ItemFunBuffer buff;
    buff.set_m_fun_type(11);
    // The end is a moment in server time, in seconds, not a length. An hour ahead reads 00:59:59
    // after the settle and 00:59:49 ten seconds later.
    buff.set_m_finish_time(static_cast<std::uint64_t>(TimerManager::getInstance()->getSeverTime()) + 3600);
    CityBuffProxy::getInstance()->initItemBuffData(buff);
    open(CityBuffLayer::getKey(), nullptr);
    advance(kSettle);
    EXPECT_EQ(countShown("word_time"), 1);
    const std::string first = textOf("word_time");
    EXPECT_EQ(first, "Time left: 00:59:59");
    advance(10s);
    EXPECT_EQ(textOf("word_time"), "Time left: 00:59:49");
    savePicture("CityBuffLayer-en.png");
}

TEST_F(HomeQueues, TheScreensInChineseAndOnATallFrame) {
    build(Build::kMainBase, Build::S_operate, 10001);
    switchToChinese();
    ArchitectureKeyHUD* ring = openRing(Build::kMainBase);
    ASSERT_NE(ring, nullptr);
    advance(kSettle);
    savePicture("ArchitectureKeyLayer-zh.png");
    // The popups after it are pictured alone.
    ring->removeFromParent();
    // The parameters are held by reference because both passes, in Chinese and on the tall frame,
    // open the screens with the same ones.
    struct Shot {
        std::string key;
        engine::Ref<Param> param;
        std::string file;
    };
    // Started once for both passes. It must outlast them, as the gold popup does not open at no
    // time left; the passes take well under a minute of the 1200 seconds.
    countdown(TimerKeys::of(TK_build, Build::kMainBase), 1200);
    const Shot shots[] = {
        {ProcessMgrLayer::getKey(), nullptr, "processMgrLayer"},
        {HireWorkerLayer::getKey(), Param::createParam(0ULL), "PaymentPopup"},
        {GoldClearLayer::getKey(),
         Param::createParam(DataStruct::GCT_build_upgrade, 10001, TimerKeys::of(TK_build, Build::kMainBase)),
         "LackResourcesLayer2"},
        {CityBuffLayer::getKey(), nullptr, "CityBuffLayer"},
    };
    for (const Shot& shot : shots) {
        open(shot.key, shot.param);
        advance(kSettle);
        EXPECT_TRUE(isShown(shot.key)) << shot.key;
        savePicture(shot.file + "-zh.png");
        Utils::removePopup(true);
        advance(kSettle);
    }
    // A taller phone: the window opened again at that size, and the screens opened anew in it.
    Utils::removePopup(true);
    while (director().getSceneDepth() > 0) director().popScene();
    // The scenes are gone before their window closes. After the reopening, startGame() puts in an
    // empty scene, which the screens and the ring need to be added to.
    director().closeWindow();
    ASSERT_TRUE(director().openWindow({.title = "tall", .frameSize = {720, 1560}, .headless = true}));
    UIManager::getInstance()->reset();
    UIManager::getInstance()->startGame(engine::Scene::create());
    for (const Shot& shot : shots) {
        open(shot.key, shot.param);
        advance(kSettle);
        savePicture(shot.file + "-tall.png");
        Utils::removePopup(true);
        advance(kSettle);
    }
    openRing(Build::kMainBase);
    advance(kSettle);
    savePicture("ArchitectureKeyLayer-tall.png");
}

// Takes nothing from HomeQueues: the role and the march limit come from the login, not from seeded
// values.
class QueuesOnServer : public Journey {};

TEST_F(QueuesOnServer, TheMarchRowCountsAgainstTheLimitTheLoginTells) {
    ASSERT_TRUE(enterGameOnServer());
    advance(1s);
    open(ProcessMgrLayer::getKey(), nullptr);
    advance(1s);
    auto* list = dynamic_cast<engine::ListView*>(require("panel_pop_list"));
    ASSERT_NE(list, nullptr);
    std::string title;
    for (const auto& item : list->getItems()) {
        if (item->getTag() != ProcessMgrLayer::R_march) continue;
        if (auto* text = item->findDescendantAs<engine::Text>("processTitle")) title = text->getString();
    }
    // The expected title is built from the same text key as the screen's, so it holds in any
    // language. A row that is not found leaves the title empty and fails here.
    EXPECT_EQ(title, Localization::getInstance()->getLocalization(
                         "armyProcessTitle.ProcessMgrLayer", "d", RoleProxy::getInstance()->getCampaignArmyCount(),
                         static_cast<int>(sample::SamplePlayer::kMarchesAtOnce)));
    // Pins the limit to the number itself. The check above compares with the sample player's
    // constant and would follow if that constant changed.
    EXPECT_NE(title.find("/3"), std::string::npos) << title;
}

}  // namespace
