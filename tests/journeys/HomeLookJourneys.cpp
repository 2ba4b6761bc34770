// The home base as the sample player finds it, and the building pages in every form they take: what each slot of
// the city shows (built, under upgrade, at work, full, free to build, out of reach), the information popup with its
// head, and the level table in each of its widths; each pictured in English, in Chinese and on a taller phone.
#include <string>
#include <vector>

#include "config/LocalizationManager.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/Popups.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ZoomScrollView.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/BuildInfoDetailLayer.h"
#include "home/screens/BuildInfoLayer.h"
#include "home/screens/BuildProcessComponent.h"
#include "home/screens/BuildUpgradeLayer.h"
#include "home/screens/CastleLayer.h"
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

constexpr int kSlotCount = 41;
constexpr int kTrainingId = 7;
// Slots of the sample city in each state.
constexpr int kFreeToBuild = 105;   // unlocked by the main base's level 4
constexpr int kOutOfReach = 403;    // a crystal producer: asks for the main base at level 17
constexpr int kFullProducer = 207;  // a farm; the first farm's slot (117) is still locked
constexpr int kTraining = 102;

enum class Frame { english, chinese, tall };

class HomeLook : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        role().m_roleInfo = DataStruct::RoleInfo();
        role().m_roleInfo.m_gold = 2680;
        city().m_food = 186000;
        city().m_iron = 94000;
        city().m_crystal = 21500;
    }
    void TearDown() override {
        role().m_roleInfo = DataStruct::RoleInfo();
        language(LocalizationManager::LANG_english);
        Journey::TearDown();
    }

    static void language(int which) { chooseLanguage(which); }

    // English on the design frame, Chinese on it, then English on a 720 x 1560 phone: the window opened anew.
    static void frame(Frame which) {
        language(which == Frame::chinese ? LocalizationManager::LANG_chinese : LocalizationManager::LANG_english);
        if (which == Frame::tall) {
            freshScene();
            director().closeWindow();
            ASSERT_TRUE(director().openWindow({.title = "tall", .frameSize = {720, 1560}, .headless = true}));
        }
        freshScene();
    }
    static void freshScene() {
        Utils::removePopup(true);
        UIManager::getInstance()->reset();
        while (director().getSceneDepth() > 0) director().popScene();
        UIManager::getInstance()->startGame(engine::Scene::create());
    }
    static std::string suffix(Frame which) {
        return which == Frame::english ? "-en.png" : which == Frame::chinese ? "-zh.png" : "-tall.png";
    }

    static void countdown(const std::string& key, int seconds, int total) {
        DataStruct::TimerItem item;
        item.m_time = seconds;
        item.m_total = total;
        item.m_lastSecond = seconds + 1;
        TimerManager::getInstance()->addTimer(key, item);
    }

    // The sample city with one of everything running: the wall under upgrade by the first builder, the second
    // builder hired, infantry in training and a full farm.
    static void seedBusyCity() {
        home_test::seedSampleCity();
        Build& wall = city().m_builds.at(Build::kWall);
        wall.m_state = Build::S_update;
        wall.m_leftSecond = 420;
        wall.m_sumSecond = 600;
        CastleProxy::getInstance()->updateBuildLv(wall, false);
        DataStruct::BuildProcess free;
        free.m_state = 1;
        free.m_isFree = true;
        free.m_buildId = wall.m_buildId;
        DataStruct::BuildProcess hired;
        hired.m_state = 2;
        hired.m_isUnlock = true;
        hired.m_leftSecond = 3 * 3600;
        hired.m_sumSecond = 24 * 3600;
        city().m_workers = {free, hired};
        DataStruct::TrainSoldierInfo training;
        training.m_trainId = kTrainingId;
        training.m_buildType = kTraining;
        city().m_trainings = {training};
        countdown(TimerKeys::train(kTrainingId), 250, 400);
        home_test::seedProduction(kFullProducer, true, 60000);
    }

    void enterBase() {
        transfer(CastleLayer::getKey());
        advance(0.5s);
        readVersionNotices();
        ASSERT_FALSE(isShown(VersionNoticeLayer::getKey()));
    }

    CastleLayer& castle() const {
        auto* layer = dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
        EXPECT_NE(layer, nullptr);
        return *layer;
    }
    BuildComponent& slotOf(int type) const {
        BuildComponent* slot = castle().findBuildComponentByBuildType(type);
        EXPECT_NE(slot, nullptr) << type;
        return *slot;
    }

    // The cells of the level table's header, left to right.
    std::vector<std::string> headerOf(std::string_view word) const {
        std::vector<std::string> cells;
        auto* view = dynamic_cast<engine::ScrollView*>(require("panel_list"));
        if (!view || view->getInnerContainer()->getChildren().empty()) return cells;
        const engine::Node& header = *view->getInnerContainer()->getChildren().front();
        for (int n = 1; n <= 6; ++n) {
            const std::string name = "word_title_" + std::string(word) + "_" + std::to_string(n);
            if (const auto* cell = dynamic_cast<const engine::Text*>(header.findDescendant(name)))
                cells.push_back(cell->getString());
        }
        return cells;
    }
};

TEST_F(HomeLook, TheSampleCityShowsEverySlotInItsState) {
    seedBusyCity();
    enterBase();
    for (int i = 1; i <= kSlotCount; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        ASSERT_NE(find("building_" + std::to_string(i)), nullptr);
    }
    // Built: a level and no lock.
    const BuildComponent& base = slotOf(Build::kMainBase);
    EXPECT_FALSE(base.isLocked());
    EXPECT_TRUE(base.getSlot()->findDescendant("word_lv")->isVisible());
    EXPECT_EQ(dynamic_cast<const engine::Text*>(base.getSlot()->findDescendant("word_lv"))->getString(), "16");
    // Locked, but the main base is high enough: a tap may build it.
    EXPECT_TRUE(slotOf(kFreeToBuild).isLocked());
    EXPECT_TRUE(slotOf(kFreeToBuild).isActive());
    // Locked and out of reach: a tap tells what it needs.
    EXPECT_TRUE(slotOf(kOutOfReach).isLocked());
    EXPECT_FALSE(slotOf(kOutOfReach).isActive());
    EXPECT_FALSE(slotOf(kOutOfReach).getConditionMessage().empty());
    // Under upgrade, at work, full.
    ASSERT_NE(slotOf(Build::kWall).getBar(), nullptr);
    EXPECT_TRUE(slotOf(Build::kWall).getBar()->isLvBarRunning());
    ASSERT_NE(slotOf(kTraining).getBar(), nullptr);
    EXPECT_TRUE(slotOf(kTraining).getBar()->isFunBarRunning());
    EXPECT_TRUE(slotOf(kFullProducer).isSuggestPickUp());
    // The builders: the first at work on the wall, the second hired and idle.
    EXPECT_EQ(textOf("panel_process_1>word_name"), "Shield Wall");
    EXPECT_TRUE(require("panel_process_2>anime_hammer_2")->isVisible());

    for (const Frame which : {Frame::english, Frame::chinese, Frame::tall}) {
        SCOPED_TRACE(suffix(which));
        if (which != Frame::english) {
            frame(which);
            enterBase();
        }
        // The whole city, then the slots near the main base up close.
        castle().getScrollView()->zoomAbout(0.1f, {320, 480});
        advance(1.2s);
        savePicture("CastleLayer-city" + suffix(which));
        castle().getScrollView()->setZoomScale(CastleLayer::kMaxZoom);
        castle().makeBuildVisibleOnScreen(kTraining, 0, true);
        advance(1.2s);
        savePicture("CastleLayer-slots" + suffix(which));
        castle().makeBuildVisibleOnScreen(kFullProducer, 0, true);
        advance(1.2s);
        savePicture("CastleLayer-producers" + suffix(which));
    }
}

TEST_F(HomeLook, AFreeSlotOffersToBeBuiltAndAnOutOfReachSlotSaysWhatItNeeds) {
    home_test::seedSampleCity();
    enterBase();
    castle().makeBuildVisibleOnScreen(kFreeToBuild, 0, true);
    advance(0.5s);
    tap("building_6");
    advance(0.5s);
    EXPECT_EQ(castle().getRingMenuType(), kFreeToBuild);
    auto* ring = dynamic_cast<ArchitectureKeyHUD*>(castle().getArchHud());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getFunTypes(), (std::vector<ArchitectureKeyHUD::ArchitectureFunType>{
                                       ArchitectureKeyHUD::AFT_INFO, ArchitectureKeyHUD::AFT_UNLOCK}));
    savePicture("CastleLayer-free-slot-en.png");

    // Its build page: the first level, what it needs, and the build buttons.
    open(BuildUpgradeLayer::getKey(), Param::createParam(kFreeToBuild, false));
    advance(1s);
    EXPECT_EQ(textOf("word_buildName"), "Artillery Yard");
    EXPECT_EQ(textOf("word_level_next"), "Lv.1");
    EXPECT_EQ(textOf("btn_train>txt_train"), "Build");
    savePicture("BuildingUpgrade-unlock-en.png");
    Utils::removePopup(true);
    advance(0.5s);

    // The third crystal refinery asks for a higher main base: no ring, the need for a second.
    castle().removeArchitectureKeyHUD();
    castle().makeBuildVisibleOnScreen(kOutOfReach, 0, true);
    advance(0.5s);
    tap("building_37");
    advance(0.3s);
    EXPECT_EQ(castle().getRingMenuType(), 0);
    EXPECT_EQ(textOf("text_prompt"), "Needs level 17 of the Command Centre.");
    savePicture("CastleLayer-locked-slot-en.png");
}

TEST_F(HomeLook, TheInformationPopupIsHeadedByTheBuildingsNameAndLevel) {
    home_test::seedSampleCity();
    for (const Frame which : {Frame::english, Frame::chinese, Frame::tall}) {
        SCOPED_TRACE(suffix(which));
        frame(which);
        open(BuildInfoLayer::getKey(), Param::createParam(118));
        advance(1s);
        EXPECT_EQ(textOf("word_name"), which == Frame::chinese ? "铁矿场" : "Iron Mine");
        EXPECT_EQ(textOf("word_lv"), "Lv.10");
        savePicture("ArchitectureDetailedLayer1-mine" + suffix(which));
        // A level-text building: the head stays, the function rows give way to the text.
        Utils::removePopup(true);
        advance(0.5s);
        open(BuildInfoLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase)));
        advance(1s);
        EXPECT_EQ(textOf("word_lv"), "Lv.16");
        EXPECT_TRUE(isShown("word_explain_2"));
        savePicture("ArchitectureDetailedLayer1-base" + suffix(which));
    }
}

// One building of each width of the level table: the columns it gets and its header's last title.
struct Width {
    int type;
    const char* word;
    std::size_t columns;
    std::string firstFunction;  // in English
};

TEST_F(HomeLook, TheLevelTableTakesTheWidthOfItsFunctions) {
    home_test::seedSampleCity();
    const Width widths[] = {
        {502, "two", 2, ""},
        {Build::kHospital, "three", 3, "Wounded Capacity"},
        {107, "three", 3, "Power"},  // the radar: its description column comes last
        {kFullProducer, "four", 4, "Food Production"},
        {110, "five", 5, "Food Storage"},
        {kTraining, "six", 6, "New Soldier"},
    };
    for (const Frame which : {Frame::english, Frame::chinese, Frame::tall}) {
        frame(which);
        for (const Width& width : widths) {
            SCOPED_TRACE(std::to_string(width.type) + suffix(which));
            open(BuildInfoDetailLayer::getKey(), Param::createParam(width.type), LayerPush::M_new_scene);
            advance(1s);
            const std::vector<std::string> header = headerOf(width.word);
            ASSERT_EQ(header.size(), width.columns);
            if (which != Frame::chinese) {
                EXPECT_EQ(header.front(), "Level");
                if (width.columns > 2) EXPECT_EQ(header[1], width.firstFunction);
            }
            savePicture("ArchitectureDetailedLayer2-" + std::to_string(width.type) + suffix(which));
            freshScene();
        }
    }
}

TEST_F(HomeLook, TheRadarsTableDescribesEachLevel) {
    home_test::seedSampleCity();
    open(BuildInfoDetailLayer::getKey(), Param::createParam(107), LayerPush::M_new_scene);
    advance(1s);
    EXPECT_EQ(headerOf("three"), (std::vector<std::string>{"Level", "Power", "Radar Intel"}));
    auto* view = dynamic_cast<engine::ScrollView*>(require("panel_list"));
    ASSERT_NE(view, nullptr);
    const auto& rows = view->getInnerContainer()->getChildren();
    ASSERT_GT(rows.size(), 3U);
    const auto* description = dynamic_cast<const engine::Text*>(rows[3]->findDescendant("word_numerical_three_4"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->getString(), "Shows the time of arrival");
}

}  // namespace
