// The army selection, the city move and the coordinate search on the world map against the local server: soldiers
// chosen by taps and a typed count for a gathering, the placement frame dragged onto a mine (refused) and onto
// free tiles (the city moves), and a coordinate typed into the search that the map jumps to.
#include <algorithm>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertLayer.h"
#include "core/util/MapMath.h"
#include "core/util/Popups.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "server/SamplePlayer.h"
#include "support/WorldJourney.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/CoordinateSearchPopup.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/TrasferCityConfimPopup.h"
#include "world/screens/TrasferCityLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/WorldRecords.h"

using namespace std::chrono_literals;

namespace {

// What a tap on the map or its menu opens is up by then.
constexpr auto kTapWait = 0.6s;
// The metal mine of the neighbourhood that stands where cities may move.
const engine::Rect kOpenLandMine{621, 601, 1, 1};
// The crystal mine beside the player's city, free to occupy and gather at.
const engine::Rect kCrystalMine{604, 604, 1, 1};
// The guild's main building, which claims the land round it.
constexpr int kTerritoryRow = 20001;

class ArmyOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        enterWorldThroughHud();
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    }

    // The tile in the view's middle, and the menu's button of that tag on it.
    void openMenuAction(const engine::Rect& tiles, int tag) {
        worldMap().moveToPosition(tiles, false);
        advance(0.5s);
        tapAndWait(onScreen(tiles), kTapWait);
        ASSERT_TRUE(tileMenu()) << "the tile menu opens";
        const engine::Node* button = menuButton(tag);
        ASSERT_TRUE(button) << "no button " << tag << " on the tile";
        const engine::Node* touch = button->getChildByName("panel_touch");
        ASSERT_TRUE(touch);
        const engine::Size size = touch->getContentSize();
        tapAndWait(touch->convertToWorldSpace({size.width / 2, size.height / 2}), kTapWait);
    }
    static bool isFreeForCity(const engine::Vec2& tile) {
        for (const engine::Vec2 step :
             {engine::Vec2(0, 0), engine::Vec2(0, 1), engine::Vec2(1, 1), engine::Vec2(1, 0)}) {
            const engine::Vec2 at = tile + step;
            engine::Rect found;
            BigMapProxy::getInstance()->findRange(at, found);
            if (found.size.width != 0 && found.size.height != 0) return false;
            if (!Utils::isTrasferEnble(static_cast<int>(at.x), static_cast<int>(at.y))) return false;
        }
        return true;
    }
    engine::Button& warpButton() const {
        TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
        return frame->getPopup()->widget<engine::Button>("btn_warp");
    }
};

TEST_F(ArmyOnline, TheCityMovesOntoFreeTilesButNotOntoAMine) {
    const engine::Rect home = RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect;
    // Free tiles where cities may move, beside the open land's mine.
    engine::Vec2 free{-1, -1};
    for (int y = 596; y <= 606 && free.x < 0; ++y) {
        for (int x = 616; x <= 628 && free.x < 0; ++x) {
            if (isFreeForCity({static_cast<float>(x), static_cast<float>(y)}))
                free = {static_cast<float>(x), static_cast<float>(y)};
        }
    }
    ASSERT_GE(free.x, 0) << "the window holds free tiles in the open land";

    openMenuAction({free, {1, 1}}, DataStruct::TT_TRANSFER_CITY);
    ASSERT_TRUE(worldMap().getTrasferCityLayer()) << "the transfer button opens the placement frame";

    // Over the mine the frame's first tile is marked and the warp cannot be used.
    dragFrameTo(kOpenLandMine.origin);
    TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isRangeFrameOut(0));
    EXPECT_FALSE(warpButton().isEnabled());
    savePicture("journey-city-move-refused.png");
    tap(std::string(TrasferCityConfimPopup::getKey()) + ">btn_warp");
    advance(1s);
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqTrasferCity>().empty());

    // On free tiles the warp asks once more, and the city moves there with the transfer goods.
    dragFrameTo(free);
    frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame);
    for (int index = 0; index < 4; ++index) EXPECT_FALSE(frame->isRangeFrameOut(index)) << index;
    ASSERT_TRUE(warpButton().isEnabled());
    savePicture("journey-city-move-free.png");
    tap(std::string(TrasferCityConfimPopup::getKey()) + ">btn_warp");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(2s);
    const auto sent = server().received<MsgProto::MsgC2SReqTrasferCity>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_pos().m_x(), static_cast<unsigned>(free.x));
    EXPECT_EQ(sent[0].m_pos().m_y(), static_cast<unsigned>(free.y));
    EXPECT_EQ(sent[0].m_costtype(), static_cast<unsigned>(BigMapProxy::kCostGoods));
    const engine::Rect moved = RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect;
    EXPECT_EQ(moved.origin, free) << "the city stands where it was moved";
    EXPECT_NE(moved.origin, home.origin);
}

TEST_F(ArmyOnline, PlacingAGuildBuildingOutlinesTheLandItWouldClaim) {
    // East of the city, on free land whose claim stays clear of every territory.
    engine::Vec2 free{-1, -1};
    for (int y = 596; y <= 606 && free.x < 0; ++y) {
        for (int x = 627; x <= 640 && free.x < 0; ++x) {
            if (isFreeForCity({static_cast<float>(x), static_cast<float>(y)}))
                free = {static_cast<float>(x), static_cast<float>(y)};
        }
    }
    ASSERT_GE(free.x, 0);
    // The guild's building list asks the map for the frame of its chosen row at the tile last tapped.
    worldMap().moveToPosition({free, {2, 2}}, false);
    advance(0.5s);
    tapAndWait(onScreen({free, {1, 1}}), kTapWait);
    tapAndWait(onScreen({free, {1, 1}}), kTapWait);
    Utils::sendLayerMessage("BigMapLayer", LayerMessage::MT_transfer_frame_add,
                            Param::createParam(static_cast<int>(TrasferCityLayer::U_new_building), kTerritoryRow));
    advance(0.5s);
    TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->getPreview());
    EXPECT_GT(frame->getPreview()->getChildrenCount(), 4u) << "the claimed land is outlined round the frame";
    EXPECT_EQ(textOf(std::string(TrasferCityConfimPopup::getKey()) + ">word_confirm"), "Build");
    savePicture("journey-guild-building-placement.png");

    tap(std::string(TrasferCityConfimPopup::getKey()) + ">btn_warp");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey())) << "the map asks before building";
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(1s);
    const auto sent = server().received<MsgProto::MsgC2SReqGuildBuildNew>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_tableid(), static_cast<unsigned>(kTerritoryRow));
    EXPECT_FALSE(worldMap().getTrasferCityLayer()) << "the placement ends with the request";
}

TEST_F(ArmyOnline, SoldiersChosenByTapsAndATypedCountGatherAtAMine) {
    openMenuAction(kCrystalMine, DataStruct::TT_OCCUPY);
    ASSERT_TRUE(isShown(ArmyAttackLayer::getKey()));
    auto* layer = dynamic_cast<ArmyAttackLayer*>(require(ArmyAttackLayer::getKey()));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getAction(), ArmyAttackLayer::A_occupy);
    // Occupying has no figure of what the mine holds to weigh the load against.
    EXPECT_EQ(layer->getAvailable(), ArmyAttackLayer::kNoAvailable);
    EXPECT_EQ(textOf("txt_sweepbp").find('/'), std::string::npos);
    EXPECT_EQ(layer->getLimit(), static_cast<int>(sample::SamplePlayer::kTroopsPerMarch));
    ASSERT_GT(layer->getTotal(), 0) << "the selection opens filled";

    // Add all twice: everything is cleared.
    tap("btn_select_type");
    EXPECT_TRUE(layer->getSelection().empty());
    EXPECT_FALSE(find("btn_train") && dynamic_cast<engine::Button*>(find("btn_train"))->isEnabled());

    // The strongest kind's row: three taps on plus, then a digit typed after them.
    auto* list = dynamic_cast<engine::ListView*>(find("panel_list"));
    ASSERT_TRUE(list && list->getItemCount() > 0);
    engine::Widget* row = list->getItem(0);
    const int soldierId = row->getTag();
    const auto centre = [](const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    };
    for (int i = 0; i < 3; ++i) tapAndWait(centre(*row->findDescendant("btn_plus")), kTapWait);
    EXPECT_EQ(layer->chosenOf(soldierId), 3);
    tapAndWait(centre(*row->findDescendant("word_troopsamount")), kTapWait);
    type("2");
    const int idle = static_cast<int>(RoleProxy::getInstance()->getIdleSoldierInfo(soldierId)->m_count);
    const int typed = std::min(32, idle);
    EXPECT_EQ(layer->chosenOf(soldierId), typed);
    EXPECT_EQ(layer->getSelection().size(), 1u);

    tap("btn_train");
    advance(1s);
    const auto sent = server().received<MsgProto::MsgC2SReqMarch>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_pos_to().m_x(), 604u);
    EXPECT_EQ(sent[0].m_pos_to().m_y(), 604u);
    EXPECT_EQ(sent[0].m_build_res(), 0u);
    ASSERT_EQ(sent[0].m_soldier_size(), 1);
    EXPECT_EQ(sent[0].m_soldier(0).m_usoldierid(), static_cast<unsigned>(soldierId));
    EXPECT_EQ(sent[0].m_soldier(0).m_usoldiernum(), static_cast<unsigned>(typed));
    EXPECT_NE(sent[0].m_aircraft_id(), 0u) << "the first ship the player may send goes along";
    // The fleet sets out.
    for (int second = 0; second < 5 && RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies.empty(); ++second)
        advance(1s);
    EXPECT_FALSE(RoleProxy::getInstance()->m_roleInfo.m_castle.m_armies.empty());
}

TEST_F(ArmyOnline, ACoordinateTypedIntoTheSearchMovesTheView) {
    tap("btn_search");
    advance(0.5s);
    ASSERT_TRUE(isShown(CoordinateSearchPopup::getKey()));
    tap("panel_inputx");
    type("615");
    tap("panel_inputy");
    type("590");
    tap("btn_go_to");
    advance(1s);
    EXPECT_FALSE(isShown(CoordinateSearchPopup::getKey())) << "a jump closes the search";
    BigMapLayer& map = worldMap();
    const engine::Vec2 centre = map.getTilePositionAt(map.getMapCenterPosition());
    EXPECT_NEAR(centre.x, 615, 1);
    EXPECT_NEAR(centre.y, 590, 1);

    // Off the map the search stays open and says why.
    tap("btn_search");
    advance(0.5s);
    tap("panel_inputx");
    type("1200");
    tap("panel_inputy");
    type("5");
    tap("btn_go_to");
    advance(0.3s);
    EXPECT_TRUE(isShown(CoordinateSearchPopup::getKey()));
    EXPECT_TRUE(isShown("csd/PromptLayer.csb"));
}

}  // namespace
