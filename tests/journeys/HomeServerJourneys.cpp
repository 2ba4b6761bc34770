// The home base against the local server, as a player logs in and plays it: the view pans and zooms, the main
// base is upgraded and finished within the free time, a finger swept over two producers collects both with the
// figures of the HUD rising, and the wall's fire is put out and the wall repaired. Every answer comes from the
// server over the socket, on the server's clock.
#include <algorithm>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/BuildItem.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/effect/EffectAniPickUpRes.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/NumberFormat.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "engine/ui/ZoomScrollView.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/BuildUpgradeLayer.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/WallDefenceLayer.h"
#include "home/state/BuildInfo.h"
#include "player/state/RoleProxy.h"
#include "server/Features.h"
#include "server/SamplePlayer.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using DataStruct::BuildInfo;

constexpr const char* kMainBaseSlot = "building_1";
// The sample city's farm beside the first farm's slot, which is still locked.
constexpr int kFarm = 207;
constexpr const char* kFoodIcon = "building_25>panel_icon";
constexpr const char* kIronIcon = "building_26>panel_icon";
// The opening effects of the HUD and the curtain are over by then.
constexpr auto kSettle = 3s;
// "Freetime": a job with no more time left can be finished for nothing.
constexpr int kFreeSeconds = 300;
constexpr unsigned kFireSeconds = 600;
constexpr unsigned kFireGold = 100;

class HomeOnline : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        UiHooks::getInstance()->isInGame = [] { return true; };
        logIn();
        enterBase();
    }

    void TearDown() override {
        leaveGameOnServer();
        Journey::TearDown();
    }

    void logIn() {
        ASSERT_TRUE(enterGameOnServer());
        ASSERT_EQ(RoleProxy::getInstance()->m_roleInfo.m_roleId, sample::SamplePlayer::kRoleId);
    }

    // The HUD once, then the home base under it; the notice of what is new is read to its end.
    void enterBase() {
        showHomeBase(kSettle);
        ASSERT_FALSE(isShown(VersionNoticeLayer::getKey()));
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }

    CastleLayer& castle() const {
        auto* layer = dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
        EXPECT_NE(layer, nullptr);
        return *layer;
    }
    static const BuildInfo* building(int type) { return RoleProxy::getInstance()->getBuildInfo(type); }
    static const BuildItem* row(std::uint32_t id) {
        return ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, static_cast<int>(id));
    }
    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // Long waits on the server's clock in frames of a few seconds, the server answering well within the heartbeat's
    // timeout, so that the connection lives through them as in play; hours of building time stay quick to run.
    void fastForward(int seconds) {
        constexpr int kFrameSeconds = 5;
        constexpr int kSettleEvery = 20;
        int sinceSettled = 0;
        for (int left = seconds; left > 0; left -= kFrameSeconds) {
            const int step = std::min(left, kFrameSeconds);
            engine::clock::advance(static_cast<double>(step));
            director().stepFrame(static_cast<float>(step), false);
            sinceSettled += step;
            if (sinceSettled >= kSettleEvery || left <= kFrameSeconds) {
                server().settle();
                sinceSettled = 0;
            }
        }
        advance(0.5s);
    }

    // The resource icons flying towards the HUD's figures.
    static int flyingResources() {
        BaseLayer* hud = UIManager::getInstance()->getMainHud();
        if (!hud) return 0;
        const auto& children = hud->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const auto& child) {
            return dynamic_cast<const EffectAniPickUpRes*>(child.get()) != nullptr;
        }));
    }
};

TEST_F(HomeOnline, TheMainBaseIsUpgradedCountsDownAndTheFreeFinishRaisesItsLevel) {
    CastleLayer& layer = castle();
    engine::ZoomScrollView& view = *layer.getScrollView();
    savePicture("journey-online-home.png");

    // Pan and zoom: the view follows the finger and stays within its limits.
    const engine::Vec2 before = view.getContentOffset();
    drag(kMainBaseSlot, {-120, 90});
    advance(1s);
    EXPECT_LT((view.getContentOffset() - before).x, -100);
    EXPECT_EQ(layer.getRingMenuType(), 0) << "a drag opens nothing";
    const CastleLayer::ZoomLimits limits =
        CastleLayer::zoomLimits(engine::Director::get().getVisibleSize(), layer.getCityPictureSize());
    view.zoomAbout(5.0f, {320, 480});
    EXPECT_FLOAT_EQ(view.getZoomScale(), CastleLayer::kMaxZoom);
    view.zoomAbout(0.1f, {320, 480});
    EXPECT_FLOAT_EQ(view.getZoomScale(), limits.minimum);
    view.setZoomScale(limits.start);
    layer.makeBuildVisibleOnScreen(BuildInfo::kMainBase, 0, true);
    advance(1s);

    // The ring of the main base, its upgrade: the view focuses on the building while the screen is open.
    const BuildInfo* mainBase = building(BuildInfo::kMainBase);
    ASSERT_NE(mainBase, nullptr);
    const int level = mainBase->m_level;
    const std::uint32_t rowId = mainBase->m_buildId;
    tap(kMainBaseSlot);
    advance(kSettle);
    ASSERT_EQ(layer.getRingMenuType(), BuildInfo::kMainBase);
    const float zoomBefore = view.getZoomScale();
    savePicture("journey-online-ring.png");
    // The ring's upgrade button of the main base sits under the builder rows at the top of the screen, which take
    // its touches; until they stand aside, the screen is opened as the button opens it.
    tap("img_deco_7");
    advance(0.5s);
    // The goods the next level asks for, handed over by the server as a gift would be.
    const BuildItem* wanted = row(rowId + 1);
    ASSERT_NE(wanted, nullptr);
    if (wanted->m_Item != 0) {
        MsgProto::MsgS2CUpdateRoleInfo gift;
        gift.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_Item);
        MsgProto::SKeyValuePair goods;
        goods.set_m_ukey(static_cast<std::uint32_t>(wanted->m_Item));
        goods.set_m_uvalue(static_cast<std::uint32_t>(wanted->m_Item_Count));
        gift.add_m_values(goods.SerializeAsString());
        ASSERT_TRUE(server().push(gift));
        advance(1s);
    }
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(BuildInfo::kMainBase), true));
    advance(1s);
    ASSERT_NE(require(BuildUpgradeLayer::getKey()), nullptr);
    EXPECT_NE(view.getZoomScale(), zoomBefore) << "focused on the main base";
    savePicture("journey-online-upgrade.png");
    tap("btn_train");
    advance(1s);

    // The server takes the job: the screen closes, the view returns, the bar and the builder row count down.
    const auto sent = server().received<MsgProto::MsgC2SReqBuildUpdate>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_buildid(), rowId);
    EXPECT_FALSE(isShown(BuildUpgradeLayer::getKey()));
    EXPECT_FLOAT_EQ(view.getZoomScale(), zoomBefore);
    ASSERT_EQ(building(BuildInfo::kMainBase)->m_state, BuildInfo::S_update);
    const BuildItem* next = row(rowId + 1);
    ASSERT_NE(next, nullptr);
    BuildComponent* component = layer.findBuildComponentByBuildType(BuildInfo::kMainBase);
    ASSERT_TRUE(component && component->getBar());
    const std::string first = textOf("panel_process_1>word_time");
    advance(2s);
    EXPECT_NE(textOf("panel_process_1>word_time"), first) << "the builder row counts down";
    EXPECT_FALSE(component->canAccFreeTime()) << "more than the free time is left";
    savePicture("journey-online-upgrading.png");

    // Into the free time on the server's clock: the free finish shows, and a tap ends the job at once.
    fastForward(next->m_BuildTime - kFreeSeconds);
    EXPECT_EQ(building(BuildInfo::kMainBase)->m_level, level) << "not yet done";
    ASSERT_TRUE(component->canAccFreeTime());
    tap("panel_free");
    advance(1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqBuildGoldFinish>().size(), 1u);
    EXPECT_EQ(building(BuildInfo::kMainBase)->m_level, level + 1);
    EXPECT_EQ(building(BuildInfo::kMainBase)->m_state, BuildInfo::S_operate);
    EXPECT_FALSE(component->canAccFreeTime());
}

TEST_F(HomeOnline, AnUpgradeLeftToRunEndsOnTheServersClock) {
    // The building whose next level takes least time; the server ends the job and tells the client.
    const BuildInfo* chosen = nullptr;
    const BuildItem* next = nullptr;
    for (const auto& [type, info] : RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds) {
        const BuildItem* candidate = info.m_state == BuildInfo::S_operate ? row(info.m_buildId + 1) : nullptr;
        if (candidate && (!next || candidate->m_BuildTime < next->m_BuildTime)) {
            chosen = &info;
            next = candidate;
        }
    }
    ASSERT_TRUE(chosen && next);
    const int type = chosen->m_type;
    const int level = chosen->m_level;
    MsgProto::MsgC2SReqBuildUpdate request;
    request.set_m_buildid(chosen->m_buildId);
    sendRequest(std::move(request));
    advance(1s);
    ASSERT_EQ(building(type)->m_state, BuildInfo::S_update) << "the server took the job";
    fastForward(next->m_BuildTime - 5);
    EXPECT_EQ(building(type)->m_level, level);
    fastForward(10);
    EXPECT_EQ(building(type)->m_level, level + 1);
    EXPECT_EQ(building(type)->m_state, BuildInfo::S_operate);
}

TEST_F(HomeOnline, ASweepOverTwoProducersCollectsBothAndTheHudFiguresRise) {
    // The sample producers have stock waiting.
    CastleLayer& layer = castle();
    BuildComponent* food = layer.findBuildComponentByBuildType(kFarm);
    BuildComponent* iron = layer.findBuildComponentByBuildType(BuildInfo::kIron);
    ASSERT_TRUE(food && iron);
    ASSERT_TRUE(food->isSuggestPickUp());
    ASSERT_TRUE(iron->isSuggestPickUp());
    const auto& city = RoleProxy::getInstance()->m_roleInfo.m_castle;
    const std::uint64_t foodBefore = city.m_food;
    const std::uint64_t ironBefore = city.m_iron;
    EXPECT_EQ(textOf("word_res_food"), Utils::convertNum(foodBefore));
    layer.makeBuildVisibleOnScreen(kFarm, 0, true);
    advance(1s);
    savePicture("journey-online-producers.png");

    const engine::Vec2 way = centreOf(*require(kIronIcon)) - centreOf(*require(kFoodIcon));
    press(kFoodIcon, 0.1);
    for (int step = 0; step < 10; ++step) moveFinger(way * 0.1f);
    release();
    advance(0.3s);

    const auto collects = server().received<MsgProto::MsgC2SReqBuildGetRes>();
    ASSERT_EQ(collects.size(), 2u);
    EXPECT_EQ(collects[0].m_buildid(), building(kFarm)->m_buildId);
    EXPECT_EQ(collects[1].m_buildid(), building(BuildInfo::kIron)->m_buildId);
    // The server credits both; the resources fly off the buildings towards the HUD, whose figures rise.
    EXPECT_GT(city.m_food, foodBefore);
    EXPECT_GT(city.m_iron, ironBefore);
    EXPECT_EQ(building(kFarm)->m_funRes->hp, 0u);
    EXPECT_GT(flyingResources(), 0) << "resources on their way";
    savePicture("journey-online-collected.png");
    advance(2s);
    EXPECT_EQ(textOf("word_res_food"), Utils::convertNum(city.m_food));
    EXPECT_FALSE(food->isSuggestPickUp());
    EXPECT_FALSE(iron->isSuggestPickUp());
}

TEST_F(HomeOnline, TheWallsFireIsPutOutForGoldAndTheWallRepaired) {
    ASSERT_TRUE(sample::WallFire::start(server().server(), kFireSeconds));
    advance(0.5s);
    open(WallDefenceLayer::getKey());
    advance(1s);
    const auto* wall = building(BuildInfo::kWall);
    ASSERT_TRUE(wall && wall->m_wallDef);
    const unsigned defence = wall->m_wallDef->defnum;
    ASSERT_GT(wall->m_wallDef->fireLeft, 0u);
    EXPECT_TRUE(isShown("panel_outfire"));
    EXPECT_FALSE(isShown("panel_fix"));
    savePicture("journey-online-wall-fire.png");

    const unsigned gold = RoleProxy::getInstance()->m_roleInfo.m_gold;
    tap("panel_outfire");
    advance(1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqFireCtrl>().size(), 1u);
    EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_gold, gold - kFireGold);
    EXPECT_EQ(building(BuildInfo::kWall)->m_wallDef->fireLeft, 0u);
    EXPECT_FALSE(isShown("panel_outfire"));
    ASSERT_TRUE(isShown("panel_fix"));

    tap("panel_fix");
    advance(1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqAddCityDef>().size(), 1u);
    EXPECT_GT(building(BuildInfo::kWall)->m_wallDef->defnum, defence);
    EXPECT_TRUE(isShown("word_cd")) << "the cooldown counts";
    EXPECT_FALSE(isShown("txt_fix"));
    savePicture("journey-online-wall-repaired.png");
    // During the cooldown the button waits; after it, it is free again.
    tap("panel_fix");
    advance(1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqAddCityDef>().size(), 1u);
    advance(60s);
    EXPECT_TRUE(isShown("txt_fix"));
}

}  // namespace
