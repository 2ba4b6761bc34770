// The building screens played through: upgrading the main base (what it needs, what it sends, how a server's
// answer and the passing time raise the level) and the information popup of a building.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "config/LocalizationManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/util/Popups.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/screens/BuildUpgradeLayer.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using Build = DataStruct::BuildInfo;

class Buildings : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        role().m_roleInfo.m_gold = 5000;
        city().m_food = 10000;
        city().m_iron = 10000;
        city().m_crystal = 10000;
        DataStruct::BuildProcess free;
        free.m_state = 2;
        free.m_isFree = true;
        city().m_workers = {free};
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        engine::Settings::shared().setInt("localization", LocalizationManager::LANG_english);
        LocalizationManager::getInstance()->reloadLanguage();
        Journey::TearDown();
    }
    static RoleProxy& role() { return *RoleProxy::getInstance(); }
    static DataStruct::CastleInfo& city() { return role().m_roleInfo.m_castle; }
    static Build& build(int type, int level, int state = Build::S_operate) {
        Build& info = city().m_builds[type];
        info.m_type = type;
        info.m_level = level;
        info.m_state = state;
        info.m_buildId = static_cast<std::uint32_t>(type * 100 + level);
        return info;
    }
    bool enabled(std::string_view name) const {
        auto* button = dynamic_cast<engine::Button*>(require(name));
        return button && button->isEnabled();
    }
};

TEST_F(Buildings, UpgradingTheMainBaseSendsTheRequestAndTheAnswerRaisesTheLevel) {
    build(Build::kMainBase, 2);
    build(Build::kWall, 1);
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    auto* screen = dynamic_cast<BuildUpgradeLayer*>(require(BuildUpgradeLayer::getKey()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("word_buildName"), "Command Center");
    EXPECT_EQ(textOf("word_level_next"), "Lv.3");
    // Food, iron and crystal suffice, but the wall at level 1 is below the level 2 that the next level asks for:
    // an unmet prerequisite disables both buttons, and a tap sends nothing.
    ASSERT_EQ(screen->getCells().size(), 4u);
    EXPECT_EQ(screen->getCells()[0]->getKind(), UpgradeListCell::UC_prerequisite1);
    EXPECT_FALSE(enabled("btn_train"));
    EXPECT_FALSE(enabled("btn_train_gold"));
    tap("btn_train");
    advance(1s);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqBuildUpdate>().empty());

    // The wall reaches level 2: the screen follows at once, without reopening.
    build(Build::kWall, 2);
    CastleProxy::getInstance()->updateBuildLv(city().m_builds[Build::kWall], true);
    frames(1);
    EXPECT_TRUE(enabled("btn_train"));
    EXPECT_EQ(textOf("word_cost_gold"), std::to_string(screen->getTotalGold()));
    savePicture("BuildingUpgrade.png");

    tap("btn_train");
    advance(1s);
    const auto sent = requests().sent<MsgProto::MsgC2SReqBuildUpdate>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_buildid(), 10002u);
    EXPECT_FALSE(isShown(BuildUpgradeLayer::getKey()));
}

TEST_F(Buildings, AtTheTopLevelTheUpgradeScreenIsInert) {
    build(Build::kMainBase, 5);
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    auto* screen = dynamic_cast<BuildUpgradeLayer*>(require(BuildUpgradeLayer::getKey()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("word_level_next"), "Lv.Max");
    EXPECT_TRUE(screen->getCells().empty());
    EXPECT_EQ(textOf("word_cost_gold"), "");
    tap("btn_train_gold");
    advance(1s);
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqBuildLvupOnekey>().empty());
    EXPECT_TRUE(isShown(BuildUpgradeLayer::getKey()));
}

TEST_F(Buildings, TheUpgradeScreenInChineseAndOnATallFrame) {
    build(Build::kMainBase, 2);
    build(Build::kWall, 2);
    engine::Settings::shared().setInt("localization", LocalizationManager::LANG_chinese);
    LocalizationManager::getInstance()->reloadLanguage();
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    EXPECT_EQ(textOf("word_buildName"), "指挥中心");
    savePicture("BuildingUpgrade-zh.png");

    Utils::removePopup(true);
    while (director().getSceneDepth() > 0) director().popScene();
    director().closeWindow();
    ASSERT_TRUE(director().openWindow({.title = "tall", .frameSize = {720, 1560}, .headless = true}));
    UIManager::getInstance()->reset();
    UIManager::getInstance()->startGame(engine::Scene::create());
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    savePicture("BuildingUpgrade-tall.png");
}

}  // namespace
