// The soldier detail panel and the soldier statistics: the values and skills of one soldier kind, its entrance,
// exit and back button, and the list of the player's soldiers by kind and level with the totals, following the
// soldier changes; each screen in both languages and on a tall frame.
#include <Protocol/tables/soldier.pb.h>

#include <memory>

#include "config/ItemManager.h"
#include "config/LocalizationManager.h"
#include "config/rows/SoldierItem.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/screens/SoldierDetailInfoLayer.h"
#include "home/screens/SoldierStatisticalInfoLayer.h"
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

// Sample rows: 1001 (subclass 1, level 1: power 1500, skill 1 "Charge"), 1002 (level 2, power 3000), 2001 and
// 3001 (level 1 of subclasses 2 and 3).
constexpr int kMarine = 1001;
constexpr int kTrooper = 1002;

class Soldiers : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        Journey::TearDown();
    }

    static void idle(int soldierId, std::uint32_t count) {
        auto& soldier = city().m_soldiers[soldierId];
        soldier.m_soldierId = static_cast<std::uint32_t>(soldierId);
        soldier.m_count = count;
    }
    static void waiting(int type, std::vector<DataStruct::PairData> soldiers) {
        Build& info = home_test::seedBuilding(type, 1);
        info.m_relive = std::make_unique<DataStruct::BuildFunSoldierRelive>();
        info.m_relive->soldierCollect = std::move(soldiers);
    }
    static void changed() { CastleProxy::getInstance()->doCallBack(DataStruct::CB_soldiers_changed, nullptr); }

    // The panel stands over the training screen, which has the banner: alone it comes without one.
    SoldierDetailInfoLayer* openDetail(int soldierId) {
        LayerPush push{std::string(SoldierDetailInfoLayer::getKey())};
        push.showBanner = false;
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
        advance(0.5s);
        auto* panel = dynamic_cast<SoldierDetailInfoLayer*>(find(SoldierDetailInfoLayer::getKey()));
        if (panel) panel->updateSoldierInfo(soldierId);
        return panel;
    }
    std::string stat(int index) const { return textOf("panel_att" + std::to_string(index) + ">txt_value"); }

    SoldierStatisticalInfoLayer* openStatistics() {
        open(SoldierStatisticalInfoLayer::getKey());
        advance(0.5s);
        return dynamic_cast<SoldierStatisticalInfoLayer*>(find(SoldierStatisticalInfoLayer::getKey()));
    }
    static engine::Widget* row(SoldierStatisticalInfoLayer& screen, std::size_t index) {
        return screen.getList()->getItem(index);
    }
    static std::string levelCount(engine::Widget* row, int level) {
        auto* panel = row->findDescendant("panel_level" + std::to_string(level));
        auto* text = panel ? panel->findDescendantAs<engine::Text>("word_troops") : nullptr;
        return text ? text->getString() : "(none)";
    }
    static bool levelShown(engine::Widget* row, int level) {
        auto* panel = row->findDescendant("panel_level" + std::to_string(level));
        return panel && panel->isVisible();
    }

    void useLanguage(int language) { chooseLanguage(language); }
    void reopenOnATallFrame() {
        Utils::removePopup(true);
        while (director().getSceneDepth() > 0) director().popScene();
        director().closeWindow();
        ASSERT_TRUE(director().openWindow({.title = "tall", .frameSize = {720, 1560}, .headless = true}));
        UIManager::getInstance()->reset();
        UIManager::getInstance()->startGame(engine::Scene::create());
    }
};

TEST(SoldierPower, ThousandthsReadAsAPlainDecimal) {
    const struct {
        int thousandths;
        const char* shown;
    } cases[] = {{1500, "1.5"}, {2000, "2"}, {0, "0"}, {1234, "1.234"}, {999, "0.999"}, {123456789, "123457"}};
    for (const auto& one : cases) EXPECT_EQ(SoldierDetailInfoLayer::formatAttackPower(one.thousandths), one.shown);
}

TEST_F(Soldiers, TheDetailPanelShowsTheRowsValuesAndSkills) {
    SoldierDetailInfoLayer* panel = openDetail(kMarine);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSoldierId(), kMarine);
    // Power, attack, defence, health, speed, load and range of the row.
    EXPECT_EQ(stat(0), "1.5");
    EXPECT_EQ(stat(1), "11");
    EXPECT_EQ(stat(2), "9");
    EXPECT_EQ(stat(3), "50");
    EXPECT_EQ(stat(4), "19");
    EXPECT_EQ(stat(5), "10");
    EXPECT_EQ(stat(6), "2");
    // One skill: its panel with the stored name and description and a picture; the other two hidden.
    engine::Node* first = require("panel_skill_0");
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(textOf("panel_skill_0>word_name"), "Charge");
    EXPECT_EQ(textOf("panel_skill_0>word_des"), "Deals extra damage in the first round.");
    EXPECT_EQ(require("panel_skill_0>panel_icon")->getChildrenCount(), 1u);
    EXPECT_FALSE(isShown("panel_skill_1"));
    EXPECT_FALSE(isShown("panel_skill_2"));

    // The id already shown changes nothing, not even a value written over by hand.
    auto* power = dynamic_cast<engine::Text*>(require("panel_att0>txt_value"));
    ASSERT_NE(power, nullptr);
    power->setString("untouched");
    panel->updateSoldierInfo(kMarine);
    EXPECT_EQ(stat(0), "untouched");
    panel->updateSoldierInfo(kTrooper);
    EXPECT_EQ(stat(0), "3");
    EXPECT_EQ(stat(3), "100");

    // A soldier without a row: zeros, and no skills.
    panel->updateSoldierInfo(999999);
    EXPECT_EQ(panel->getSoldierId(), 0);
    for (int i = 0; i < SoldierDetailInfoLayer::kStatCount; ++i) EXPECT_EQ(stat(i), "0") << i;
    for (int i = 0; i < SoldierDetailInfoLayer::kSkillCount; ++i)
        EXPECT_FALSE(isShown("panel_skill_" + std::to_string(i))) << i;
}

TEST_F(Soldiers, TheDetailPanelComesInGoesOutAndHandsTheBackButtonToItsOwner) {
    SoldierDetailInfoLayer* panel = openDetail(kMarine);
    ASSERT_NE(panel, nullptr);
    engine::Node* stats = require("panel_stats");
    engine::Node* skill = require("panel_skill_0");
    const engine::Vec2 statsHome = stats->getPosition();
    const engine::Vec2 skillHome = skill->getPosition();

    // Before the delay everything is see-through and out of place; afterwards all is back and opaque.
    panel->showLayerWithAni(0.1f);
    frames(1);
    EXPECT_EQ(stats->getOpacity(), 0);
    EXPECT_GT(stats->getPosition().x, statsHome.x);
    EXPECT_LT(skill->getPosition().y, skillHome.y);
    advance(2s);
    EXPECT_EQ(stats->getOpacity(), 255);
    EXPECT_EQ(require("panel_att6")->getOpacity(), 255);
    EXPECT_EQ(skill->getOpacity(), 255);
    EXPECT_NEAR(stats->getPosition().x, statsHome.x, 0.5f);
    EXPECT_NEAR(skill->getPosition().y, skillHome.y, 0.5f);
    savePicture("TraininginfoLayer.png");

    // Without a callback the back button does no harm; with one it hears of the panel once and is switched off.
    tap("btn_back");
    int calls = 0;
    SoldierDetailInfoLayer* heard = nullptr;
    auto* back = dynamic_cast<engine::Widget*>(require("btn_back"));
    ASSERT_NE(back, nullptr);
    back->setTouchEnabled(true);
    panel->setBackCallback([&](SoldierDetailInfoLayer* sender) {
        ++calls;
        heard = sender;
    });
    tap("btn_back");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, panel);
    EXPECT_FALSE(back->isTouchEnabled());

    panel->removeLayerWithAni();
    advance(1s);
    EXPECT_FALSE(isShown(SoldierDetailInfoLayer::getKey()));
}

TEST_F(Soldiers, TheStatisticsListEveryKindByLevelWithTheTotals) {
    idle(kMarine, 1200);
    idle(kTrooper, 30);
    idle(2001, 600);
    idle(3001, 400);
    idle(4001, 5);
    waiting(Build::kHospital, {{kMarine, 40}, {2001, 2}});
    waiting(Build::kGrave, {{3001, 7}});
    SoldierStatisticalInfoLayer* screen = openStatistics();
    ASSERT_NE(screen, nullptr);

    // One row per subclass, in order; each row its picture, name and the level counts.
    ASSERT_EQ(screen->getList()->getItemCount(), 4u);
    engine::Widget* first = row(*screen, 0);
    EXPECT_EQ(first->findDescendantAs<engine::Text>("word_name")->getString(), "Marine");
    EXPECT_EQ(first->findDescendant("panel_icon")->getChildrenCount(), 1u);
    EXPECT_EQ(levelCount(first, 1), "1200");
    EXPECT_EQ(levelCount(first, 2), "30");
    // The sample's trainable kinds have three levels: panels 4 to 6 are hidden.
    EXPECT_EQ(levelCount(first, 3), "0");
    for (int level = 4; level <= SoldierStatisticalInfoLayer::kLevelPanels; ++level)
        EXPECT_FALSE(levelShown(first, level)) << level;
    // A level without soldiers shows 0.
    EXPECT_EQ(levelCount(row(*screen, 1), 1), "600");
    EXPECT_EQ(levelCount(row(*screen, 1), 2), "0");

    // Successive rows mirror each other: the picture left, then right.
    EXPECT_EQ(first->findDescendant("panel_avatar")->getPosition().x, 0);
    engine::Widget* second = row(*screen, 1);
    EXPECT_GT(second->findDescendant("panel_avatar")->getPosition().x, 0);
    EXPECT_EQ(second->findDescendant("panel_levels")->getPosition().x, 0);

    // Wounded, fallen, all (idle, wounded and fallen) and idle.
    EXPECT_EQ(textOf("txt_treatNum"), "42");
    EXPECT_EQ(textOf("txt_deadNum"), "7");
    EXPECT_EQ(textOf("txt_totalNum"), "2,284");
    EXPECT_EQ(textOf("txt_spaceNum"), "2,235");
    savePicture("ArmyCheckLayer.png");

    // The last kind goes: its row goes with it; the totals follow.
    city().m_soldiers.erase(4001);
    changed();
    frames(1);
    EXPECT_EQ(screen->getList()->getItemCount(), 3u);
    EXPECT_EQ(textOf("txt_spaceNum"), "2,230");
    // A soldier message from the player update refreshes it too.
    idle(2002, 9);
    Utils::broadcastLayerMessage(LayerMessage::MT_soldier_changed);
    frames(1);
    EXPECT_EQ(levelCount(row(*screen, 1), 2), "9");
}

TEST_F(Soldiers, AKindWithFourLevelsShowsFourLevelPanels) {
    // A kind of four levels that the sample lacks.
    constexpr int kSubclass = SoldierItem::SS_9;
    for (int level = 1; level <= 4; ++level) {
        TableProto::soldier record;
        record.set_m_soldierid(static_cast<std::uint32_t>(kSubclass * 1000 + level));
        record.set_m_soldiertype(kSubclass);
        record.set_m_level(static_cast<std::uint32_t>(level));
        record.set_m_soldiername("soldier1001.soldier");
        record.set_m_picid(2001);
        ItemManager::getInstance()->insertItem(Item::IT_soldier, std::make_unique<SoldierItem>(record), false);
    }
    idle(kSubclass * 1000 + 1, 3);
    idle(kSubclass * 1000 + 3, 5);
    SoldierStatisticalInfoLayer* screen = openStatistics();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getList()->getItemCount(), 1u);
    engine::Widget* only = row(*screen, 0);
    const char* counts[] = {"3", "0", "5", "0"};
    for (int level = 1; level <= 4; ++level) {
        EXPECT_TRUE(levelShown(only, level)) << level;
        EXPECT_EQ(levelCount(only, level), counts[level - 1]) << level;
    }
    EXPECT_FALSE(levelShown(only, 5));
    EXPECT_FALSE(levelShown(only, 6));
}

TEST_F(Soldiers, ThePicturesInChineseAndOnATallFrame) {
    useLanguage(LocalizationManager::LANG_chinese);
    idle(kMarine, 1200);
    idle(kTrooper, 30);
    idle(2001, 600);
    idle(3001, 400);
    waiting(Build::kHospital, {{kMarine, 40}});
    ASSERT_NE(openStatistics(), nullptr);
    EXPECT_EQ(textOf("lbl_treat"), "伤兵");
    savePicture("ArmyCheckLayer-zh.png");
    Utils::removePopup(true);
    advance(0.5s);
    SoldierDetailInfoLayer* panel = openDetail(kMarine);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf("txt_btnName"), "返回");
    savePicture("TraininginfoLayer-zh.png");
    useLanguage(LocalizationManager::LANG_english);

    reopenOnATallFrame();
    ASSERT_NE(openStatistics(), nullptr);
    savePicture("ArmyCheckLayer-tall.png");
    Utils::removePopup(true);
    advance(0.5s);
    ASSERT_NE(openDetail(kMarine), nullptr);
    savePicture("TraininginfoLayer-tall.png");
}

TEST_F(Soldiers, TheRingMenusPushOpensTheStatisticsUnderTheirTitle) {
    idle(kMarine, 12);
    // As the ring menu's soldier button pushes it.
    Utils::createPopup(SoldierStatisticalInfoLayer::getKey(),
                       Localization::getInstance()->getLocalization("checkSoldier.layerTitle"), nullptr, false, true,
                       false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       false);
    advance(1s);
    ASSERT_TRUE(isShown(SoldierStatisticalInfoLayer::getKey()));
    EXPECT_EQ(textOf("txt_totalNum"), "12");
    savePicture("ArmyCheckLayer-ring.png");
}

}  // namespace
