// The wall's screen played through: putting out the fire for gold, repairing the wall and its cooldown, and
// choosing, unlocking and upgrading the defence buildings.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/LocalizationManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/util/Popups.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "home/screens/WallDefenceLayer.h"
#include "home/state/BuffProxy.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"
#include "support/HomeBaseSeed.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using home_test::city;
using home_test::role;

using Build = DataStruct::BuildInfo;

constexpr unsigned kMaxDefence = 4000;

class Wall : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        role().m_roleInfo.m_gold = 5000;
        city().m_food = 10000;
        city().m_iron = 10000;
        city().m_crystal = 10000;
        MsgProto::SBufferNodeList buffs;
        auto* node = buffs.add_m_buffnode();
        node->set_m_etype(MsgProto::EAttrTypeDef(125));
        node->set_m_val(kMaxDefence);
        BuffProxy::getInstance()->initalizeBuffer(buffs);
        build(Build::kMainBase, 3);
        Build& wall = build(Build::kWall, 2);
        wall.m_wallDef = std::make_unique<DataStruct::BuildWallDef>();
        build(120, 1);
        for (int type = 121; type <= 125; ++type) build(type, 1, Build::S_lock);
    }
    void TearDown() override {
        Utils::removePopup(true);
        TimerManager::getInstance()->clear();
        BuffProxy::getInstance()->clear();
        role().m_roleInfo = DataStruct::RoleInfo();
        chooseLanguage(LocalizationManager::LANG_english);
        Journey::TearDown();
    }
    static Build& build(int type, int level, int state = Build::S_operate) {
        return home_test::seedBuilding(type, level, state);
    }
    static DataStruct::BuildWallDef& defence() { return *city().m_builds[Build::kWall].m_wallDef; }
    // The server's answer to a repair or a fire request: the wall's function changes.
    static void wallChanged(unsigned defnum, unsigned fireLeft, unsigned cooldown) {
        defence().defnum = defnum;
        defence().fireLeft = fireLeft;
        defence().repairTimerLeftsecond = cooldown;
        defence().repairTimerSumsecond = cooldown;
        CastleProxy::getInstance()->updateBuildFun(city().m_builds[Build::kWall], true);
    }
    bool shown(std::string_view name) const {
        const engine::Node* node = find(name);
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return find(name) != nullptr;
    }
    bool enabled(std::string_view name) const {
        auto* widget = dynamic_cast<engine::Widget*>(require(name));
        return widget && widget->isEnabled();
    }
    WallDefenceLayer* openWall() {
        open(WallDefenceLayer::getKey());
        advance(1s);
        return dynamic_cast<WallDefenceLayer*>(require(WallDefenceLayer::getKey()));
    }
};

TEST_F(Wall, PuttingOutTheFireThenRepairingTheWall) {
    defence().defnum = 1800;
    defence().fireLeft = 300;
    WallDefenceLayer* screen = openWall();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("txt_citydef"), "1800/4000");
    // The city burns: the fire button with its price, no repair.
    EXPECT_TRUE(shown("panel_outfire"));
    EXPECT_FALSE(shown("panel_fix"));
    EXPECT_EQ(textOf("word_cost"), "100");
    savePicture("WallDefence-fire.png");

    // Without the gold the request stays home.
    role().m_roleInfo.m_gold = 99;
    tap("panel_outfire");
    advance(1s);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqFireCtrl>().empty());
    role().m_roleInfo.m_gold = 5000;
    tap("panel_outfire");
    advance(1s);
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqFireCtrl>().size(), 1u);

    // The fire is out: the repair button comes, and a tap sends the repair.
    wallChanged(1800, 0, 0);
    frames(1);
    EXPECT_FALSE(shown("panel_outfire"));
    ASSERT_TRUE(shown("panel_fix"));
    EXPECT_TRUE(shown("txt_fix"));
    EXPECT_TRUE(enabled("panel_fix"));
    savePicture("WallDefence.png");
    tap("panel_fix");
    advance(0.2s);
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqAddCityDef>().size(), 1u);

    // The answer raises the defence and starts the cooldown: the button waits and counts down, then frees.
    wallChanged(2600, 0, 60);
    advance(2s);
    EXPECT_EQ(textOf("txt_citydef"), "2600/4000");
    EXPECT_FALSE(enabled("panel_fix"));
    EXPECT_TRUE(shown("word_cd"));
    EXPECT_FALSE(shown("txt_fix"));
    EXPECT_EQ(textOf("word_cd"), "00:00:58");
    tap("panel_fix");
    advance(1s);
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqAddCityDef>().size(), 1u) << "no repair during the cooldown";
    advance(60s);
    EXPECT_TRUE(enabled("panel_fix"));
    EXPECT_TRUE(shown("txt_fix"));

    // Full: the whole damaged block goes, the fire button too even while the city burns.
    wallChanged(kMaxDefence, 100, 0);
    frames(1);
    EXPECT_TRUE(shown("panel_full"));
    EXPECT_FALSE(shown("panel_damaged"));
    EXPECT_FALSE(shown("panel_outfire"));
}

TEST_F(Wall, ChoosingUnlockingAndUpgradingDefenceBuildings) {
    defence().defnum = kMaxDefence;
    WallDefenceLayer* screen = openWall();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSelectedIndex(), 0);
    EXPECT_EQ(textOf("txt_name"), "Radar Turret");
    EXPECT_EQ(textOf("txt_lv"), "Lv 1");
    // Level 2 of the first costs 3000 food and 1500 iron and needs the wall at level 2: met.
    EXPECT_EQ(textOf("txt_levelup"), "Upgrade");
    EXPECT_FALSE(shown("panel_res_2"));
    EXPECT_TRUE(enabled("btn_levelup"));
    tap("panel_forward");
    frames(1);
    EXPECT_EQ(screen->getSelectedIndex(), 0);
    tap("btn_levelup");
    advance(1s);
    auto upgrades = requests().sent<MsgProto::MsgC2SReqBuildUpdate>();
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0]->m_buildid(), 12001u);

    // The next one is locked: unlocking it sends its first row.
    tap("panel_back");
    frames(1);
    EXPECT_EQ(screen->getSelectedIndex(), 1);
    EXPECT_EQ(textOf("txt_levelup"), "Build");
    EXPECT_FALSE(shown("txt_lv"));
    EXPECT_TRUE(screen->getConditionMessage().empty());
    tap("btn_levelup");
    advance(1s);
    auto unlocks = requests().sent<MsgProto::MsgC2SReqBuildUnlock>();
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]->m_buildid(), 12101u);

    // The fourth needs the wall at level 3: the message names both, and nothing is sent.
    tap("panel_item_3");
    frames(1);
    EXPECT_EQ(screen->getSelectedIndex(), 3);
    EXPECT_EQ(screen->getConditionMessage(), "Flare Tower needs Shield Wall first.");
    tap("btn_levelup");
    advance(1s);
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqBuildUnlock>().size(), 1u);
    savePicture("WallDefence-locked.png");

    // Short of food: the row turns to "no" and the button is off.
    tap("panel_item_0");
    city().m_food = 100;
    CastleProxy::getInstance()->doCallBack(DataStruct::CB_resources_changed, nullptr);
    frames(1);
    EXPECT_TRUE(shown("img_no"));
    EXPECT_FALSE(enabled("btn_levelup"));

    // The first reaches its top level: the cost block goes.
    build(120, 3);
    CastleProxy::getInstance()->updateBuildLv(city().m_builds[120], true);
    frames(1);
    EXPECT_EQ(textOf("txt_lv"), "Lv 3");
    EXPECT_FALSE(shown("panel_levelup"));
    tap("panel_back");
    advance(1s);
}

TEST_F(Wall, TheWallScreenInChineseAndOnATallFrame) {
    defence().defnum = 1800;
    chooseLanguage(LocalizationManager::LANG_chinese);
    ASSERT_NE(openWall(), nullptr);
    EXPECT_EQ(textOf("txt_name"), "雷达炮塔");
    savePicture("WallDefence-zh.png");

    chooseLanguage(LocalizationManager::LANG_english);
    Utils::removePopup(true);
    while (director().getSceneDepth() > 0) director().popScene();
    director().closeWindow();
    ASSERT_TRUE(director().openWindow({.title = "tall", .frameSize = {720, 1560}, .headless = true}));
    UIManager::getInstance()->reset();
    UIManager::getInstance()->startGame(engine::Scene::create());
    ASSERT_NE(openWall(), nullptr);
    savePicture("WallDefence-tall.png");
}

}  // namespace
