// The placement frame and its card, and the coordinate search: the outline arithmetic, the blocked marks and the
// warp button they rule, what the frame tells the world map, and the jumps the search asks for.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Protocol/tables/alliancebuild.pb.h"
#include "Protocol/tables/initial.pb.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/InitialItem.h"
#include "core/popup/PropmtLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "world/ArmyFixture.h"
#include "world/screens/TrasferCityLayer.h"

namespace {

// The pieces are compared by position, so their order is part of what is pinned. The square of
// nine tiles yields eight pieces, because its middle tile touches no border.
TEST(PlacementOutline, PiecesRoundATerritory) {
    struct Piece {
        int gid;
        float offsetX;
        float offsetY;
        int tag;
    };
    const auto piecesOf = [](engine::Rect tiles) {
        std::vector<SPowerRangeData> out;
        TrasferCityLayer::GetPowerPointAndShape(tiles, out);
        std::vector<Piece> pieces;
        for (const auto& p : out) pieces.push_back({p.gid, p.offsetX, p.offsetY, p.tag});
        return pieces;
    };
    // A wrong length ends this lambda before the loop can read past the shorter list; the rest of
    // the test still runs.
    const auto same = [](const std::vector<Piece>& got, const std::vector<Piece>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].gid, want[i].gid) << i;
            EXPECT_FLOAT_EQ(got[i].offsetX, want[i].offsetX) << i;
            EXPECT_FLOAT_EQ(got[i].offsetY, want[i].offsetY) << i;
            EXPECT_EQ(got[i].tag, want[i].tag) << i;
        }
    };
    // One tile: the single corner piece, on the centre.
    same(piecesOf({7, 9, 0, 0}), {{14, 0, 0, 0}});
    // Three by three tiles (last minus first is 2): left column, top row, right column, the bottom between.
    same(piecesOf({10, 20, 2, 2}), {{14, 0, 128, 0},
                                    {10, -128, 64, 4},
                                    {12, -256, 0, 8},
                                    {11, 128, 64, 1},
                                    {13, 256, 0, 2},
                                    {9, 128, -64, 6},
                                    {15, 0, -128, 10},
                                    {8, -128, -64, 9}});

    // Seven pieces a row in the sheet, each 262 wide and 146 high with the margin of 4.
    EXPECT_EQ(TrasferCityLayer::GetRectForGID(0), (engine::Rect{4, 4, 256, 140}));
    // Piece 15 is in column 15 % 7 = 1 and row 15 / 7 = 2, so it starts at x = 4 + 262 = 266 and y
    // = 4 + 2 * 146 = 296.
    EXPECT_EQ(TrasferCityLayer::GetRectForGID(15), (engine::Rect{266, 296, 256, 140}));
}

// With tiles of 256 x 128 and 1200 a side, x / 128 - 1200 is column - row and 2400 - y / 64 is
// column + row. For (152320, 151680) these are -10 and 30, which gives tile (10, 20).
TEST(PlacementOutline, TheTileUnderAPointIsHeldToTheMap) {
    // The corner of tile (10, 20), and a little inside it.
    EXPECT_EQ(TrasferCityLayer::GetTileByPosition({152320, 151680}), engine::Vec2(10, 20));
    // Twenty points lower the sum is 30.31, so the tile works out as (10.16, 20.16) and is rounded
    // down.
    EXPECT_EQ(TrasferCityLayer::GetTileByPosition({152320, 151660}), engine::Vec2(10, 20));
    EXPECT_EQ(TrasferCityLayer::GetTileByPosition({153600, 153600}), engine::Vec2(0, 0));
    // Negative points count as 0; far points stop at the last tile.
    EXPECT_EQ(TrasferCityLayer::GetTileByPosition({-50, -50}), engine::Vec2(600, 1199));
    // The result is held on each axis separately: here column and row both come out far below 0,
    // while the next point gives a huge column and a negative row.
    EXPECT_EQ(TrasferCityLayer::GetTileByPosition({153600, 1e7f}), engine::Vec2(0, 0));
    EXPECT_EQ(TrasferCityLayer::GetTileByPosition({1e7f, 153600}), engine::Vec2(1199, 0));

    // A screen narrower than 640 sets a content scale; the map's points stay the pictures' pixels.
    engine::Director::get().setContentScaleFactor(0.75f);
    EXPECT_EQ(TrasferCityLayer::GetTileByPosition({152320, 151680}), engine::Vec2(10, 20));
    EXPECT_EQ(TrasferCityLayer::GetTileByPosition({153600, 76800}), engine::Vec2(600, 600));
    // The director is shared, so the scale has to go back to 1 before another test runs.
    engine::Director::get().setContentScaleFactor(1);
}

class PlacementFrame : public ArmyFixture {
protected:
    static constexpr engine::Vec2 kPoint{320, 500};

    void SetUp() override {
        ArmyFixture::SetUp();
        // This shop row is where the gold price of 1000 comes from; the last part of
        // TheCardOfEachUse takes it away.
        addShopRow(TrasferCityConfimPopup::kTransferGoods, 1000);
        container = engine::Node::create();
        scene()->addChild(container.get());
    }
    void TearDown() override {
        // A test may end without having opened a frame. One that exists leaves the container
        // before the container leaves the scene, and the base fixture is taken down last.
        if (frame) frame->removeFromParent();
        frame.reset();
        container->removeFromParent();
        container.reset();
        ArmyFixture::TearDown();
    }

    // Made the way the world map makes it.
    TrasferCityLayer& open(int use, int rowId = 0, int buildingId = 0, engine::Rect panel = {0, 0, 640, 960}) {
        // The member is overwritten, but the container would keep a previous layer as its child. A
        // test that opens a second frame therefore removes the first one beforehand.
        frame = TrasferCityLayer::create();
        // The use comes before the drawing calls because it decides what they draw: the number of
        // outlines, and whether there is a territory.
        frame->SetTrasferUse(use, rowId, buildingId);
        frame->DrawPreviewPowerRange(kPoint, container.get());
        frame->createRangeFrame(kPoint, container.get());
        // panel bounds where the finger may take the frame, as the rectangle does for the gank
        // frame.
        frame->createTrasfreCityEffect(kPoint, panel, 1);
        container->addChild(frame.get());
        frame->setTouchEnabled(true);
        frame->setTouchMode(TrasferCityLayer::TouchMode::oneByOne);
        return *frame;
    }
    // Looked up anew on each call, so it refers to the card of the frame that is open now.
    engine::Button& warp() const { return find<engine::Button>(*frame->getPopup(), "btn_warp"); }
    std::string amount() const { return find<engine::Text>(warp(), "word_amount").getString(); }
    // This writes the field and announces nothing. The card learns of it when it is built, or
    // through resetFrameColor or updateConfimBtn.
    static void setGold(unsigned gold) { RoleProxy::getInstance()->m_roleInfo.m_gold = gold; }
    static void giveTransferGoods(int count) {
        RoleProxy::getInstance()->m_roleInfo.m_bag.m_goods.push_back({TrasferCityConfimPopup::kTransferGoods, count});
    }
    // size is the side of the building in tiles and becomes the frame's width; range is meant for
    // the land it claims.
    static void addBuilding(int id, int size, int range) {
        TableProto::alliancebuild record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_size(static_cast<unsigned>(size));
        record.set_m_range(static_cast<unsigned>(range));
        ItemManager::getInstance()->insertItem(Item::IT_alliancebuild, std::make_unique<GuildBuildItem>(record), false);
    }
    std::vector<LayerMessage::MessageType> typesSent() const {
        std::vector<LayerMessage::MessageType> types;
        for (const auto& message : mapMessages) types.push_back(message.type);
        return types;
    }

    engine::Ref<engine::Node> container;
    engine::Ref<TrasferCityLayer> frame;
};

TEST_F(PlacementFrame, MovingTheCityIsPaidWithTheItemOrWithGoldWhenItSuffices) {
    setGold(500);
    TrasferCityLayer& layer = open(TrasferCityLayer::U_city);
    ASSERT_TRUE(layer.getPopup());
    EXPECT_EQ(layer.getPopup()->getPosition(), (engine::Vec2{320, 320}));
    // Two tiles a side, so 2 * 2 = 4 outlines.
    EXPECT_EQ(layer.getFrameWidth(), 2);
    EXPECT_EQ(layer.getRangeFrame()->getChildrenCount(), 4u);
    EXPECT_FALSE(layer.getPreview()) << "a city claims no territory";
    // Without the item the gold price shows, red, and the warp waits for enough gold.
    EXPECT_EQ(amount(), "1000");
    EXPECT_EQ(find<engine::Text>(warp(), "word_amount").getTextColor(), (engine::Color{255, 92, 108}));
    EXPECT_FALSE(warp().isEnabled());
    // The reset clears the blocked marks and weighs the gold again, so it must not switch the
    // button on by itself: 500 is still less than 1000.
    layer.resetFrameColor();
    EXPECT_FALSE(warp().isEnabled()) << "every move keeps it off while the gold is short";
    setGold(1500);
    layer.resetFrameColor();
    EXPECT_TRUE(warp().isEnabled());
    // A blocked tile turns its outline red and takes the warp away until the next move.
    layer.setRangeFrameOut(1);
    EXPECT_TRUE(layer.isRangeFrameOut(1));
    EXPECT_FALSE(layer.isRangeFrameOut(0));
    // The index of a tile and the tag of its outline are numbered differently: tile 1 of this
    // frame is the child with tag 3.
    EXPECT_EQ(static_cast<engine::Sprite*>(layer.getRangeFrame()->getChildByTag(3))->getColor(), engine::colors::kRed);
    EXPECT_FALSE(warp().isEnabled());
    layer.resetFrameColor();
    EXPECT_FALSE(layer.isRangeFrameOut(1));
    EXPECT_TRUE(warp().isEnabled());

    layer.doTrasferCity({5, 6});
    // One message in the list also shows that neither the resets nor the blocked mark told the map
    // anything.
    ASSERT_EQ(typesSent(), (std::vector{LayerMessage::MT_transfer_city_request}));
    engine::Vec2 point;
    int cost = 0;
    ASSERT_TRUE(mapMessages.back().param->getParam(point, cost));
    EXPECT_EQ(point, engine::Vec2(5, 6));
    EXPECT_EQ(cost, BigMapProxy::kCostGold);

    giveTransferGoods(3);
    // The bag was filled behind the card's back, so it has to be asked to look again. The label
    // then shows the number of items instead of a price.
    layer.getPopup()->updateConfimBtn();
    EXPECT_EQ(amount(), "3");
    layer.doTrasferCity({5, 6});
    ASSERT_TRUE(mapMessages.back().param->getParam(point, cost));
    // The item goes first, although the 1500 gold would pay for the move too.
    EXPECT_EQ(cost, BigMapProxy::kCostGoods);
}

TEST_F(PlacementFrame, AGuildBuildingOfFourTilesHasSixteenOutlinesAndItsTerritory) {
    addBuilding(20001, 4, 9);
    setGold(100);
    TrasferCityLayer& layer = open(TrasferCityLayer::U_move_building, 20001, 55, {0, 0, 2000, 2000});
    EXPECT_EQ(layer.getFrameWidth(), 4);
    // The outlines are 4 * 4 = 16, and the extent below is 4 * 256 by 4 * 128.
    EXPECT_EQ(layer.getRangeFrame()->getChildrenCount(), 16u);
    EXPECT_EQ(layer.getFrameExtent(), (engine::Size{1024, 512}));
    ASSERT_TRUE(layer.getPreview());
    // The claimed land's outline is cut from the sheet of territory pieces.
    EXPECT_GT(layer.getPreview()->getChildrenCount(), 0u);
    // This test adds no price for moving a building, so 100 gold does not hold the button back.
    EXPECT_TRUE(warp().isEnabled());
    layer.setRangeFrameOut(13);
    EXPECT_TRUE(layer.isRangeFrameOut(13));
    EXPECT_FALSE(warp().isEnabled());

    // Beyond the left edge of the allowed area the map is asked to scroll by a twentieth of the distance.
    engine::Vec2 finger{412, 700};
    // The frame is 1024 wide, so the finger may go no further left than 512. It is 100 short of
    // that, which gives 100 / 20 = 5, and it is moved to 512 in place. The gank frame scrolls by a
    // tenth instead.
    layer.updateCityAniPos(finger, {700, 700});
    EXPECT_FLOAT_EQ(layer.getScrollStep().x, 5);
    EXPECT_FLOAT_EQ(layer.getScrollStep().y, 0);
    EXPECT_FLOAT_EQ(finger.x, 512);
    // The card follows the second argument and not the finger: 700 - 180 = 520.
    EXPECT_EQ(layer.getPopup()->getPosition(), (engine::Vec2{700, 520}));

    layer.doTrasferCity({40, 50});
    // A building is moved with another message than a city, and its param carries the row and the
    // building given to SetTrasferUse in place of a cost.
    ASSERT_EQ(typesSent(), (std::vector{LayerMessage::MT_transfer_city}));
    engine::Vec2 point;
    int row = 0;
    int building = 0;
    ASSERT_TRUE(mapMessages.back().param->getParam(point, row, building));
    EXPECT_EQ(row, 20001);
    EXPECT_EQ(building, 55);
}

TEST_F(PlacementFrame, TheCardOfEachUse) {
    TableProto::initial record;
    record.set_m_id(2);
    record.set_m_key("Alliancebuild_Move_Gold");
    record.set_m_value(500);
    ItemManager::getInstance()->insertItem(Item::IT_initial, std::make_unique<InitialItem>(record), true);
    // Less than the 500 set above, so the price is shown in red.
    setGold(400);
    addBuilding(20101, 2, 0);
    open(TrasferCityLayer::U_move_building, 20101, 8);
    EXPECT_EQ(amount(), "500");
    EXPECT_EQ(find<engine::Text>(warp(), "word_amount").getTextColor(), (engine::Color{255, 92, 108}));
    EXPECT_TRUE(find(warp(), "img_icon").isVisible());

    // Without this the first frame would stay in the container beside the new one.
    frame->removeFromParent();
    open(TrasferCityLayer::U_new_building, 20101);
    EXPECT_EQ(amount(), "");
    EXPECT_FALSE(find(warp(), "img_icon").isVisible());
    // A new building has no price on its card, so the 400 gold plays no part.
    EXPECT_TRUE(warp().isEnabled());
    frame->onConfimBtnClick();
    // Confirming just asks the map. The card keeps its warp button until showConfimBtn(true) swaps
    // it for the confirm button.
    ASSERT_EQ(typesSent(), (std::vector{LayerMessage::MT_transfer_confirm}));
    EXPECT_TRUE(find(*frame->getPopup(), "btn_warp").isVisible());
    frame->getPopup()->showConfimBtn(true);
    EXPECT_FALSE(find(*frame->getPopup(), "btn_warp").isVisible());
    EXPECT_TRUE(find(*frame->getPopup(), "btn_confirm").isVisible());

    // Without the transfer's shop row there is no price and no warp.
    ItemManager::getInstance()->removeAllItem();
    frame->removeFromParent();
    // Plenty of gold, so that a button that stays off can be put down to the missing row alone.
    setGold(100000);
    open(TrasferCityLayer::U_city);
    EXPECT_EQ(amount(), "");
    frame->resetFrameColor();
    EXPECT_FALSE(warp().isEnabled());
}

TEST_F(PlacementFrame, DraggingReportsTheFingerAndATapBesideEndsIt) {
    TrasferCityLayer& layer = open(TrasferCityLayer::U_city);
    layer.updateRangeFramePos({320, 600});
    // Touches go through the dispatcher here, so the test also covers which layer gets them,
    // unlike the gank tests that call the handlers themselves.
    auto& touches = director().getTouchDispatcher();
    // Without a ghost picture the outlines are what the finger catches.
    touches.touchBegan(1, {330, 610});
    EXPECT_TRUE(layer.isDragging());
    advance(kFrame * 2);
    EXPECT_TRUE(mapMessages.empty()) << "a finger that has not moved 10 points reports nothing";
    // Fifteen points from where the finger came down, which is past the threshold of ten.
    touches.touchMoved(1, {345, 610});
    advance(kFrame * 2);
    ASSERT_EQ(mapMessages.size(), 2u) << "one report a frame";
    engine::Vec2 step;
    engine::Vec2 finger;
    ASSERT_TRUE(mapMessages.back().param->getParam(step, finger));
    EXPECT_EQ(finger, engine::Vec2(345, 610));
    touches.touchEnded(1, {345, 610});
    EXPECT_FALSE(layer.isDragging());
    // Emptied so that the next check sees just what comes after the finger went up.
    mapMessages.clear();
    advance(kFrame);
    EXPECT_TRUE(mapMessages.empty());

    // The outlines reach 256 to each side and 128 up and down from (320, 600), so this point lies
    // well beside them.
    touches.touchBegan(2, {40, 900});
    touches.touchEnded(2, {40, 900});
    EXPECT_EQ(typesSent(), (std::vector{LayerMessage::MT_transfer_frame_remove}));
    mapMessages.clear();
    // The card's close button ends it as well, and the card's own taps never reach the frame.
    tap(find(*layer.getPopup(), "btn_exit"));
    // The earlier removal message did not take the layer away by itself: the card was still there
    // to be tapped. The tap is answered once.
    EXPECT_EQ(typesSent(), (std::vector{LayerMessage::MT_transfer_frame_remove}));
}

class CoordinateSearch : public ArmyFixture {
protected:
    // Opens the popup by its key, as a button would, and returns the newest one, or null when none
    // came up; the caller has to check.
    CoordinateSearchPopup* openSearch() {
        Utils::createPopup(CoordinateSearchPopup::getKey(), "", nullptr, false, false, false, 1, 1, 0, false, false);
        const auto open = popupsOf<CoordinateSearchPopup>();
        return open.empty() ? nullptr : open.back();
    }
};

TEST_F(CoordinateSearch, AJumpOnTheMapClosesThePopupAndOneOffItIsRefused) {
    CoordinateSearchPopup* popup = openSearch();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->getInputX());
    EXPECT_EQ(popup->getInputX()->getInputMode(), engine::EditBox::InputMode::digits);

    // A box left empty does nothing, and says nothing.
    popup->getInputX()->setText("12");
    // The second box is still empty, so there is half a coordinate and no jump.
    tap(find(*popup, "btn_go_to"));
    EXPECT_TRUE(jumps.empty());
    EXPECT_FALSE(scene()->getChildByName("csd/PromptLayer.csb"));

    popup->getInputX()->setText("1200");
    popup->getInputY()->setText("0");
    tap(find(*popup, "btn_go_to"));
    EXPECT_TRUE(jumps.empty());
    EXPECT_EQ(popupsOf<CoordinateSearchPopup>().size(), 1u) << "the typed values stay for another try";
    // The prompt is found in the scene under its layout's name. The cast gives access to getParam,
    // which holds the sentence shown.
    auto* prompt = dynamic_cast<BaseLayer*>(scene()->getChildByName("csd/PromptLayer.csb"));
    ASSERT_TRUE(prompt);
    std::string said;
    EXPECT_TRUE(Param::read(prompt->getParam(), said));
    EXPECT_EQ(said, "There is no such place on the map.");

    // Only the first box changes; the second still holds the 0 typed before, so the target is
    // (1199, 0), the last column.
    popup->getInputX()->setText("1199");
    tap(find(*popup, "btn_go_to"));
    // One entry in total, so the refused attempts left nothing behind.
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].action, BigMapAction::A_centre);
    EXPECT_EQ(jumps[0].rect, (engine::Rect{1199, 0, 1, 1}));
    EXPECT_EQ(jumps[0].id, 0);
    // The popup needs a moment to close. Its pointer is not used after this; what follows calls
    // static functions.
    advance(0.1f);
    EXPECT_TRUE(popupsOf<CoordinateSearchPopup>().empty());

    // Leading digits count and the rest is dropped, with 0 when there are none. Leading zeros do
    // not make the number octal. The level box treats "3a" differently and ignores it.
    EXPECT_EQ(CoordinateSearchPopup::coordinateOf("0042"), 42);
    EXPECT_EQ(CoordinateSearchPopup::coordinateOf("7a"), 7);
    EXPECT_EQ(CoordinateSearchPopup::coordinateOf("x"), 0);
    // Both axes run from 0 to 1199.
    struct Case {
        engine::Vec2 tile;
        bool onMap;
    };
    // Each bad row is off on one axis while the other is valid, so a check of just one axis would
    // be caught.
    for (const Case& c : {Case{{0, 0}, true}, Case{{1199, 1199}, true}, Case{{0, 1199}, true}, Case{{1200, 0}, false},
                          Case{{0, 1200}, false}, Case{{-1, 5}, false}, Case{{5, -1}, false}}) {
        EXPECT_EQ(CoordinateSearchPopup::MoveToCoordinate(c.tile, {1, 1}), c.onMap) << c.tile.x << "," << c.tile.y;
    }
}

}  // namespace
