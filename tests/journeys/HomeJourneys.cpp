// The home base played by hand: the view pans and zooms, a tap on the main base opens its ring menu and the back key
// closes it, and a finger swept across two full producers collects both.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "account/state/LoginProxy.h"
#include "config/LocalizationManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/ZoomScrollView.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/BuildProcessComponent.h"
#include "home/screens/CastleLayer.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using DataStruct::BuildInfo;

// The slots of the sample city that the journeys touch.
constexpr const char* kMainBaseSlot = "building_1";
constexpr const char* kFoodIcon = "building_18>panel_icon";
constexpr const char* kIronIcon = "building_26>panel_icon";
// A full storage of the first producer levels of the sample rows.
constexpr std::uint32_t kFullStock = 10000;

class Home : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
        castle = DataStruct::CastleInfo();
        addBuilding(BuildInfo::kMainBase, 5);
        addBuilding(BuildInfo::kWall, 3);
        addProducer(BuildInfo::kFood);
        addProducer(BuildInfo::kIron);
        DataStruct::BuildProcess free;
        free.m_state = 2;
        free.m_isFree = true;
        DataStruct::BuildProcess hired;
        hired.m_state = 2;
        castle.m_workers = {free, hired};
        enterBase();
    }

    // Into the home base; the version notice that greets the first scene of a session is read through.
    void enterBase() {
        transfer(CastleLayer::getKey());
        advance(0.5s);
        readVersionNotices();
        ASSERT_FALSE(isShown(VersionNoticeLayer::getKey()));
    }

    void TearDown() override {
        RoleProxy::getInstance()->m_roleInfo = DataStruct::RoleInfo();
        Journey::TearDown();
    }

    static void addBuilding(int type, int level) {
        BuildInfo info;
        info.m_buildId = static_cast<std::uint32_t>(type * 100 + level);
        info.m_type = type;
        info.m_level = level;
        info.m_state = BuildInfo::S_operate;
        RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds.insert_or_assign(type, std::move(info));
    }

    // A producer of level 1 whose storage is full.
    static void addProducer(int type) {
        addBuilding(type, 1);
        BuildInfo& info = RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds.at(type);
        info.m_funRes = std::make_unique<DataStruct::BuildFunRes>();
        info.m_funRes->buildType = type;
        info.m_funRes->state = DataStruct::BuildFunRes::S_pickup;
        info.m_funRes->hp = kFullStock;
        CastleProxy::getInstance()->updateBuildFun(info, false);
    }

    CastleLayer& castle() const {
        auto* layer = dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
        EXPECT_NE(layer, nullptr);
        return *layer;
    }

    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

TEST_F(Home, TheViewPansAndZoomsWithinTheCity) {
    engine::ZoomScrollView& view = *castle().getScrollView();
    const CastleLayer::ZoomLimits limits =
        CastleLayer::zoomLimits(engine::Director::get().getVisibleSize(), castle().getCityPictureSize());
    EXPECT_FLOAT_EQ(view.getZoomScale(), limits.start);
    savePicture("journey-home-base.png");

    // A drag from the main base moves the view by the finger's way and opens nothing.
    const engine::Vec2 before = view.getContentOffset();
    drag(kMainBaseSlot, {-120, 90});
    advance(1s);
    const engine::Vec2 moved = view.getContentOffset() - before;
    EXPECT_LT(moved.x, -100);
    EXPECT_GT(moved.y, 80);
    EXPECT_EQ(castle().getRingMenuType(), 0);

    // A long drag stops at the city's edge.
    drag(kMainBaseSlot, {3000, 3000});
    advance(1s);
    EXPECT_EQ(view.getContentOffset(), view.maxContainerOffset());

    // Zooming stays within the limits, whichever way it is pushed.
    view.zoomAbout(5.0f, {320, 480});
    EXPECT_FLOAT_EQ(view.getZoomScale(), CastleLayer::kMaxZoom);
    view.zoomAbout(0.1f, {320, 480});
    EXPECT_FLOAT_EQ(view.getZoomScale(), limits.minimum);
    advance(0.5s);
    savePicture("journey-home-base-zoomed-out.png");
}

TEST_F(Home, ATapOnTheMainBaseOpensItsRingAndATapOnTheGroundClosesIt) {
    tap(kMainBaseSlot);
    advance(0.5s);
    EXPECT_EQ(castle().getRingMenuType(), BuildInfo::kMainBase);
    ASSERT_NE(castle().getArchHud(), nullptr);
    savePicture("journey-home-ring.png");

    // The tap that opened it armed the close; the next touch on empty ground closes it.
    tap("img_deco_7");
    advance(0.5s);
    EXPECT_EQ(castle().getRingMenuType(), 0);
}

TEST_F(Home, TheBackKeyClosesTheRingBeforeItAsksToLeave) {
    // In game, with the connection's watch held still: this journey has no server.
    auto login = LoginProxy::getInstance();
    login->m_isInGame = true;
    login->m_reconnectCount = LoginProxy::kSilentReconnects;
    login->m_reconnectAlertShown = true;
    tap(kMainBaseSlot);
    advance(0.5s);
    ASSERT_EQ(castle().getRingMenuType(), BuildInfo::kMainBase);
    back();
    advance(0.5s);
    EXPECT_EQ(castle().getRingMenuType(), 0);
    EXPECT_EQ(countShown(AlertLayer::getKey()), 0) << "nothing asks while the ring was open";
    back();
    advance(0.5s);
    EXPECT_EQ(countShown(AlertLayer::getKey()), 1) << "over the bare city the key asks to leave";
    login->m_isInGame = false;
    login->m_reconnectCount = 0;
    login->m_reconnectAlertShown = false;
}

TEST_F(Home, ASweepOverTwoFullProducersCollectsBoth) {
    CastleLayer& layer = castle();
    BuildComponent* food = layer.findBuildComponentByBuildType(BuildInfo::kFood);
    BuildComponent* iron = layer.findBuildComponentByBuildType(BuildInfo::kIron);
    ASSERT_TRUE(food && iron);
    EXPECT_TRUE(food->isSuggestPickUp());
    EXPECT_TRUE(iron->isSuggestPickUp());

    savePicture("journey-home-producers-full.png");

    // The finger goes down on the food's icon, which collects at once, and moves on to the iron's.
    const engine::Vec2 way = centreOf(*require(kIronIcon)) - centreOf(*require(kFoodIcon));
    press(kFoodIcon, 0.1);
    for (int step = 0; step < 10; ++step) moveFinger(way * 0.1f);
    release();
    advance(0.5s);

    const auto collects = requests().sent<MsgProto::MsgC2SReqBuildGetRes>();
    ASSERT_EQ(collects.size(), 2u);
    EXPECT_EQ(collects[0]->m_buildid(), 11701u);
    EXPECT_EQ(collects[1]->m_buildid(), 11801u);
    EXPECT_FALSE(food->getProductIcon()->isVisible());
    EXPECT_FALSE(iron->getProductIcon()->isVisible());
    // Nothing was collected twice, and the finger's way opened no ring.
    EXPECT_EQ(layer.getRingMenuType(), 0);
}

// The home base with a builder at work and a gauge over the building: in English, in Chinese and on a taller
// phone.
TEST_F(Home, ThePicturesOfTheBaseInBothLanguagesAndOnATallFrame) {
    BuildInfo& wall = RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds.at(BuildInfo::kWall);
    wall.m_state = BuildInfo::S_update;
    wall.m_leftSecond = 420;
    wall.m_sumSecond = 600;
    CastleProxy::getInstance()->updateBuildLv(wall, true);
    auto& workers = RoleProxy::getInstance()->m_roleInfo.m_castle.m_workers;
    workers[0].m_state = 1;
    workers[0].m_buildId = wall.m_buildId;
    castle().getBuilderRow(0)->updateBuildProcess(workers[0]);
    castle().makeBuildVisibleOnScreen(BuildInfo::kWall, 0, true);
    advance(1.2s);
    ASSERT_NE(castle().findBuildComponentByBuildType(BuildInfo::kWall)->getBar(), nullptr);
    EXPECT_EQ(textOf("panel_process_1>word_time"), "00:06:59");
    savePicture("CastleLayer-en.png");

    chooseLanguage(LocalizationManager::LANG_chinese);
    transfer(CastleLayer::getKey());
    advance(1s);
    savePicture("CastleLayer-zh_cn.png");

    chooseLanguage(LocalizationManager::LANG_english);
    UIManager::getInstance()->reset();
    director().closeWindow();
    engine::WindowOptions tall;
    tall.headless = true;
    tall.frameSize = {720, 1560};
    ASSERT_TRUE(director().openWindow(tall));
    UIManager::getInstance()->startGame(engine::Scene::create());
    enterBase();
    savePicture("CastleLayer-720x1560.png");
}

// A builder close enough to the end to finish for free: the row shows its name, time, gauge, the "Free" badge and
// the speed-up button, none drawn over another.
// The builder rows stand over the city: nothing of it shows through them. Drawn again with the rest of the screen
// hidden, their pixels stay as they were.
TEST_F(Home, TheCityDoesNotShowThroughTheBuilderRows) {
    castle();
    const char* rows[] = {"panel_process_1", "panel_process_2"};
    savePicture("home/builders-over-city.png");
    const auto over = engine::Image::load((galleryFolder() / "home/builders-over-city.png").string());
    std::vector<engine::Rect> boxes;
    std::vector<engine::Node*> kept;
    for (const char* row : rows) {
        engine::Node* panel = require(row);
        boxes.push_back(panel->getWorldBoundingBox());
        kept.push_back(panel);
    }
    // Everything but the rows and the nodes that hold them.
    showAlone(kept);
    frames(1);
    savePicture("home/builders-alone.png");
    const auto alone = engine::Image::load((galleryFolder() / "home/builders-alone.png").string());
    ASSERT_TRUE(over && alone);
    const float scale = static_cast<float>(over->width) / director().getVisibleSize().width;
    const auto pixel = [&](float design) { return static_cast<int>(design * scale); };
    // Inside each row's rounded corners.
    constexpr float kCorner = 20;
    for (const engine::Rect& box : boxes) {
        int differing = 0;
        for (int y = pixel(box.minY() + kCorner); y < pixel(box.maxY() - kCorner); ++y) {
            for (int x = pixel(box.minX() + kCorner); x < pixel(box.maxX() - kCorner); ++x) {
                const int row = over->height - 1 - y;
                if (over->at(x, row) != alone->at(x, row)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << "at " << box.minX() << "," << box.minY();
    }
}

TEST_F(Home, ABuilderRowNearItsEndShowsItsFreeBadgeClearOfItsTime) {
    BuildInfo& wall = RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds.at(BuildInfo::kWall);
    wall.m_state = BuildInfo::S_update;
    wall.m_leftSecond = 60;
    wall.m_sumSecond = 600;
    ASSERT_GE(CastleProxy::getInstance()->getFreeTime(), wall.m_leftSecond);
    CastleProxy::getInstance()->updateBuildLv(wall, true);
    auto& workers = RoleProxy::getInstance()->m_roleInfo.m_castle.m_workers;
    workers[0].m_state = 1;
    workers[0].m_buildId = wall.m_buildId;
    castle().getBuilderRow(0)->updateBuildProcess(workers[0]);
    advance(1.2s);
    ASSERT_TRUE(isShown("panel_process_1>img_freebg"));
    savePicture("journey-home-builder-free.png");

    // What is drawn of each part: a text's letters as aligned in its box, any other part's box.
    const auto drawn = [this](const char* part) {
        const engine::Node& node = *require(std::string("panel_process_1>") + part);
        const engine::Vec2 low = node.convertToWorldSpace({0, 0});
        const engine::Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
        engine::Rect box(low, {high.x - low.x, high.y - low.y});
        if (const auto* text = dynamic_cast<const engine::Text*>(&node)) {
            const float width = std::min(text->getTextSize().width, box.size.width);
            if (text->getTextHorizontalAlignment() == engine::Text::HAlign::right) {
                box.origin.x = box.maxX() - width;
            } else if (text->getTextHorizontalAlignment() == engine::Text::HAlign::center) {
                box.origin.x += (box.size.width - width) / 2;
            }
            box.size.width = width;
        }
        return box;
    };
    const char* parts[] = {"word_idle", "word_name", "word_time", "bar_proguess", "img_freebg", "btn_speedup"};
    for (std::size_t a = 0; a < std::size(parts); ++a) {
        for (std::size_t b = a + 1; b < std::size(parts); ++b) {
            const engine::Rect one = drawn(parts[a]);
            const engine::Rect other = drawn(parts[b]);
            const bool apart = one.maxX() <= other.minX() || other.maxX() <= one.minX() || one.maxY() <= other.minY() ||
                               other.maxY() <= one.minY();
            EXPECT_TRUE(apart) << parts[a] << " and " << parts[b] << " overlap";
        }
    }
}

}  // namespace
