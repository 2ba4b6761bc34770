// The army selection: the figures it shows, the rules that keep a choice within the troop limit, the four ways of
// setting a count, and what it sends for each way it is opened.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "world/ArmyFixture.h"
#include "world/state/WorldRecords.h"

namespace {

TEST(ArmyRules, OnlyGatheringHasAnAvailableAmount) {
    ItemManager::getInstance()->removeAllItem();
    // Rows of the gathering kinds and of the super-mine kinds (8 and 10) share the resource ring.
    for (const auto& [id, type, level, amount] :
         {std::tuple{101, 1, 1, 1000}, std::tuple{102, 1, 2, 2000}, std::tuple{401, 4, 1, 4000},
          std::tuple{801, 8, 1, 8000}, std::tuple{1001, 10, 1, 9000}}) {
        TableProto::resources record;
        record.set_m_resid(static_cast<unsigned>(id));
        record.set_m_restype(static_cast<unsigned>(type));
        record.set_m_level(static_cast<unsigned>(level));
        record.set_m_defhp(static_cast<unsigned>(amount));
        ItemManager::getInstance()->insertItem(Item::IT_resources, std::make_unique<ResourceItem>(record), false);
    }
    struct Case {
        int action;
        int ring;
        int available;
    };
    for (const Case c : {Case{1, 1, 1000}, Case{1, 2, 2000}, Case{4, 1, 4000}, Case{2, 1, -1}, Case{1, 3, -1},
                         // Occupying and a team fight match the super mines' rows by number only.
                         Case{8, 1, -1}, Case{10, 1, -1}, Case{5, 1, -1}, Case{0, 1, -1}}) {
        EXPECT_EQ(ArmyAttackLayer::availableResource(c.action, c.ring), c.available)
            << "action " << c.action << " ring " << c.ring;
    }
    ItemManager::getInstance()->removeAllItem();
}

TEST(ArmyRules, SuperMineAmountMarchTimeAndSliderPercent) {
    // 3600 an hour for 100 s gathered off 1000.
    EXPECT_EQ(ArmyAttackLayer::superMineAvailable(1000, 3600, true, 100, false), 900);
    EXPECT_EQ(ArmyAttackLayer::superMineAvailable(1000, 1800, true, 3, false), 999);  // 998.5 rounds up
    EXPECT_EQ(ArmyAttackLayer::superMineAvailable(1000, 3600, false, 100, false), 1000);
    EXPECT_EQ(ArmyAttackLayer::superMineAvailable(1000, 3600, true, 100, true), 0);
    EXPECT_EQ(ArmyAttackLayer::superMineAvailable(10, 3600, true, 100, false), 0);

    // 10 tiles at 20 tiles an hour: half an hour. Speeds below one whole tile give no time rather than dividing.
    EXPECT_EQ(ArmyAttackLayer::marchSeconds(10, 20), 1800);
    EXPECT_EQ(ArmyAttackLayer::marchSeconds(10, 20.9f), 1800);
    EXPECT_EQ(ArmyAttackLayer::marchSeconds(10, 0.5f), 0);
    EXPECT_EQ(ArmyAttackLayer::marchSeconds(10, 0), 0);
    // Speeds and distances from the server past any int end at the int's ends.
    EXPECT_EQ(ArmyAttackLayer::marchSeconds(1e9f, 1), std::numeric_limits<int>::max());
    EXPECT_EQ(ArmyAttackLayer::marchSeconds(10, std::numeric_limits<float>::max()), 0);

    EXPECT_EQ(ArmyAttackLayer::percentOf(1, 3), 33);
    EXPECT_EQ(ArmyAttackLayer::percentOf(3, 3), 100);
    EXPECT_EQ(ArmyAttackLayer::percentOf(2, 0), 0);
}

class ArmyAttack : public ArmyFixture {
protected:
    void SetUp() override {
        ArmyFixture::SetUp();
        // Strongest first: level 2 of type 1, then level 1 of types 3 and 2.
        addSoldier(1001, 1, 1, 1500, 10, 19);
        addSoldier(1002, 1, 2, 3000, 20, 16);
        addSoldier(3001, 3, 1, 1500, 10, 18);
        addSoldier(2001, 2, 1, 2000, 30, 20);
        setIdle(1001, 40);
        setIdle(1002, 30);
        setIdle(3001, 50);
        setIdle(2001, 0);
        setBuff(kBattleLimitAttribute, 100);
        addShip(1, true);
        addShip(2, false);
        addShip(3, false);
        RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect = {100, 100, 2, 2};
        BigMapProxy::getInstance()->m_selectedOrigin = {106, 108};
    }

    static std::vector<int> rowIds(const ArmyAttackLayer& layer) {
        std::vector<int> ids;
        for (const auto& row : find<engine::ListView>(layer, "panel_list").getItems()) ids.push_back(row->getTag());
        return ids;
    }
    static std::string textOf(const ArmyAttackLayer& layer, std::string_view name) {
        return find<engine::Text>(layer, name).getString();
    }
    static bool sendEnabled(const ArmyAttackLayer& layer) {
        return find<engine::Button>(layer, "btn_train").isEnabled();
    }
    static std::map<int, int> chosen(const ArmyAttackLayer& layer) {
        return {layer.getSelection().begin(), layer.getSelection().end()};
    }
};

TEST_F(ArmyAttack, OpensWithTheStrongestFirstAndAddAllTogglesTheLimit) {
    ArmyAttackLayer* layer = openArmy(Param::createParam(5));
    ASSERT_TRUE(layer);
    // A kind without idle soldiers has no row.
    EXPECT_EQ(rowIds(*layer), (std::vector<int>{1002, 3001, 1001}));
    EXPECT_FALSE(find(*layer, "panel_empty_root").isVisible());
    // Filled in list order up to the limit of 100: 30, 50, then 20 of 40.
    EXPECT_EQ(chosen(*layer), (std::map<int, int>{{1002, 30}, {3001, 50}, {1001, 20}}));
    EXPECT_EQ(textOf(*layer, "word_army_select"), "100/100");
    EXPECT_EQ(textOf(*layer, "word_total_army"), "20");
    // 30 x 3 + 50 x 1.5 + 20 x 1.5 power; 30 x 20 + 50 x 10 + 20 x 10 load; the slowest speed is 16.
    EXPECT_EQ(textOf(*layer, "txt_points"), "195");
    EXPECT_EQ(textOf(*layer, "txt_sweepbp"), "1300");
    EXPECT_FLOAT_EQ(layer->getSpeed(), 16);
    // 10 tiles from (100, 100) to (106, 108) at 16 an hour.
    EXPECT_EQ(textOf(*layer, "word_times"), Utils::getTimeFormt(2250));
    EXPECT_EQ(find<engine::TextField>(*layer->rowOf(1001), "word_troopsamount").getString(), "20");
    EXPECT_EQ(find<engine::Slider>(*layer->rowOf(1001), "slider_troops_select").getPercent(), 50);
    EXPECT_TRUE(sendEnabled(*layer));

    tap(find(*layer, "btn_select_type"));
    EXPECT_TRUE(layer->getSelection().empty());
    EXPECT_EQ(textOf(*layer, "word_army_select"), "0/100");
    EXPECT_EQ(textOf(*layer, "word_times"), "00:00:00");
    EXPECT_EQ(find<engine::TextField>(*layer->rowOf(1002), "word_troopsamount").getString(), "0");
    EXPECT_FALSE(sendEnabled(*layer));

    tap(find(*layer, "btn_select_type"));
    EXPECT_EQ(layer->getTotal(), 100);
}

TEST_F(ArmyAttack, ANewKindMayPassTheRoomLeftButAChosenOneIsCutToIt) {
    setBuff(kBattleLimitAttribute, 60);
    ArmyAttackLayer* layer = openArmy(Param::createParam(8));
    ASSERT_TRUE(layer);
    EXPECT_EQ(chosen(*layer), (std::map<int, int>{{1002, 30}, {3001, 30}}));
    // A chosen kind is held to what the others leave.
    layer->refreshSoilderCount(nullptr, 3001, 45);
    EXPECT_EQ(layer->chosenOf(3001), 30);
    // At the limit no new kind comes in at all.
    layer->refreshSoilderCount(nullptr, 1001, 5);
    EXPECT_EQ(layer->chosenOf(1001), 0);
    // Below it a new kind comes in whole, and occupying cannot be sent over the limit.
    layer->refreshSoilderCount(nullptr, 3001, 20);
    layer->refreshSoilderCount(nullptr, 1001, 25);
    EXPECT_EQ(layer->chosenOf(1001), 25);
    EXPECT_EQ(textOf(*layer, "word_army_select"), "75/60");
    EXPECT_EQ(find<engine::Text>(*layer, "word_army_select").getTextColor(), (engine::Color{255, 92, 108}));
    EXPECT_FALSE(sendEnabled(*layer));
    // Cutting a kind to nothing takes it out of the march.
    layer->refreshSoilderCount(nullptr, 1001, 0);
    EXPECT_EQ(layer->getSelection().count(1001), 0u);
    EXPECT_TRUE(sendEnabled(*layer));
}

TEST_F(ArmyAttack, SliderFieldAndHeldButtons) {
    ArmyAttackLayer* layer = openArmy(Param::createParam(5));
    ASSERT_TRUE(layer);
    tap(find(*layer, "btn_select_type"));
    engine::Widget& row = *layer->rowOf(1001);

    // 34 percent of 40 idle is 13.6: rounded up.
    auto& slider = find<engine::Slider>(row, "slider_troops_select");
    slider.setPercent(34);
    layer->onSlider(&slider);
    EXPECT_EQ(layer->chosenOf(1001), 14);
    EXPECT_EQ(find<engine::TextField>(row, "word_troopsamount").getString(), "14");

    // Letters give back the chosen count; digits beyond the idle soldiers are held to them.
    auto& field = find<engine::TextField>(row, "word_troopsamount");
    field.setString("1x");
    layer->onTextFieldIME(&field);
    EXPECT_EQ(field.getString(), "14");
    EXPECT_EQ(layer->chosenOf(1001), 14);
    field.setString("99999999999");
    layer->onTextFieldIME(&field);
    EXPECT_EQ(layer->chosenOf(1001), 40);
    EXPECT_EQ(slider.getPercent(), 100);

    // A tap on minus takes one; a press held past 0.6 s takes one a frame until it ends.
    auto& minus = find(row, "btn_sub");
    tap(minus);
    EXPECT_EQ(layer->chosenOf(1001), 39);
    auto& touches = director().getTouchDispatcher();
    touches.touchBegan(1, centreOf(minus));
    advance(0.5f);
    EXPECT_EQ(layer->chosenOf(1001), 39);
    advance(0.25f);
    const int held = layer->chosenOf(1001);
    EXPECT_LT(held, 39);
    EXPECT_GT(held, 39 - 15);
    touches.touchEnded(1, centreOf(minus));
    advance(0.2f);
    EXPECT_EQ(layer->chosenOf(1001), held) << "the release stops the repeat and adds no step of its own";

    // A drag of 8 points off plus is no press.
    auto& plus = find(row, "btn_plus");
    touches.touchBegan(2, centreOf(plus));
    touches.touchMoved(2, centreOf(plus) + engine::Vec2(0, 9));
    advance(1.0f);
    touches.touchEnded(2, centreOf(plus) + engine::Vec2(0, 9));
    EXPECT_EQ(layer->chosenOf(1001), held);
}

TEST_F(ArmyAttack, WithoutIdleSoldiersTheWoundedAndDeadAreShownAndNothingIsSent) {
    RoleProxy::getInstance()->m_roleInfo.m_castle.m_soldiers.clear();
    ArmyAttackLayer* layer = openArmy(Param::createParam(5));
    ASSERT_TRUE(layer);
    EXPECT_TRUE(rowIds(*layer).empty());
    EXPECT_TRUE(find(*layer, "panel_empty_root").isVisible());
    EXPECT_EQ(textOf(*layer, "hospital_soldier_num"), "Wounded in the Med Bay: 0");
    EXPECT_FALSE(find<engine::Button>(*layer, "btn_select_type").isEnabled());
    layer->onClick();
    EXPECT_TRUE(requests->sent.empty());
}

TEST_F(ArmyAttack, GatheringShowsTheLoadAgainstWhatTheTileHolds) {
    // The tile (106, 108) lies in the second ring from the edge; crystal weighs 24 a unit.
    addResource(301, 3, 1, 7000);
    addResource(302, 3, 2, 50);
    addResource(802, 8, 2, 8000);
    ArmyAttackLayer* layer = openArmy(Param::createParam(3));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getAvailable(), 50);
    EXPECT_EQ(textOf(*layer, "txt_sweepbp"), "54/50");  // 1300 / 24
    EXPECT_EQ(find<engine::Text>(*layer, "txt_sweepbp").getTextColor(), (engine::Color{255, 92, 108}));
    EXPECT_EQ(layer->getIconId(), 3003);

    // Occupying finds no figure, though a super-mine row has the same number and ring.
    ArmyAttackLayer* occupy = openArmy(Param::createParam(8));
    ASSERT_TRUE(occupy);
    EXPECT_EQ(occupy->getAvailable(), ArmyAttackLayer::kNoAvailable);
    EXPECT_EQ(textOf(*occupy, "txt_sweepbp"), "1300");
    EXPECT_EQ(find<engine::Text>(*occupy, "txt_sweepbp").getTextColor(), engine::colors::kWhite);
}

TEST_F(ArmyAttack, ASuperMineShowsWhatIsLeftAndNothingInCoolDown) {
    auto map = BigMapProxy::getInstance();
    map->m_mapSize = engine::Size(1200, 1200);
    // The model takes the window only while a screen listens.
    map->onRefreshNode = [](int, const engine::Vec2&) {};
    map->onRefreshCampaign = [](int) {};
    map->onQueueCampaign = [](int) {};
    map->onCampaignTime = [](const DataStruct::CampaignArmy&) {};
    map->onRefreshBuildRange = [](const std::vector<engine::Vec2>&, int) {};
    const auto place = [&map](std::uint32_t id, std::uint32_t x, std::uint32_t coolDown) {
        MsgProto::MsgS2CAckDstView answer;
        auto* mine = answer.add_m_mines();
        mine->mutable_m_pos()->mutable_m_pos_from()->set_m_x(x);
        mine->mutable_m_pos()->mutable_m_pos_from()->set_m_y(300);
        mine->mutable_m_pos()->mutable_m_pos_to()->set_m_x(x + 1);
        mine->mutable_m_pos()->mutable_m_pos_to()->set_m_y(301);
        mine->set_m_umineid(id);
        mine->set_m_hp(5000);
        mine->set_m_collect_all_speed(3600);
        // Gathered for 100 of 1000 seconds.
        mine->mutable_m_collect_time()->set_m_sumsecond(1000);
        mine->mutable_m_collect_time()->set_m_leftsecond(900);
        mine->mutable_m_supermine_cd()->set_m_leftsecond(coolDown);
        const std::string bytes = answer.SerializeAsString();
        map->handlesgS2CAckDstView(world_test::body(bytes), world_test::bodySize(bytes));
    };
    place(77, 300, 0);
    place(78, 310, 30);
    // A cool-down already over ends with the next frame.
    advance(kFrame);

    ArmyAttackLayer* gathering = openArmy(Param::createParam(21, 300.0f, 300.0f));
    ASSERT_TRUE(gathering);
    EXPECT_EQ(gathering->getChain(), ArmyAttackLayer::Chain::superMine);
    EXPECT_EQ(gathering->getIconId(), 3008);
    // The chain names the mine's tile but no distance: the march goes from the own city at (100, 100).
    EXPECT_NEAR(gathering->getDistance(), 282.843f, 0.01f);
    EXPECT_EQ(textOf(*gathering, "txt_sweepbp"), "4900");
    EXPECT_TRUE(sendEnabled(*gathering));

    ArmyAttackLayer* cooling = openArmy(Param::createParam(22, 310.0f, 300.0f));
    ASSERT_TRUE(cooling);
    EXPECT_EQ(textOf(*cooling, "txt_sweepbp"), "0");
    map->clear();
}

// What each way of opening sends, with the chosen ship and the chosen soldiers.
TEST_F(ArmyAttack, EachWaySendsItsRequest) {
    GuildProxy::getInstance()->m_rallyTime = 3;
    GuildProxy::getInstance()->m_joinTeamFightId = 42;
    auto fight = std::make_unique<DataStruct::TeamFightInfo>();
    fight->m_maxNum = 500;
    GuildProxy::getInstance()->m_teamFight = std::move(fight);
    HelpProxy::getInstance()->m_sumNum = 300;
    setBuff(121, 400);
    addMonster(9, 150);

    const auto soldiersOf = [](const auto& request) {
        std::map<int, int> soldiers;
        for (const auto& soldier : request.m_soldier())
            soldiers[static_cast<int>(soldier.m_usoldierid())] = static_cast<int>(soldier.m_usoldiernum());
        return soldiers;
    };
    const std::map<int, int> all{{1002, 30}, {3001, 50}, {1001, 20}};

    {
        ArmyAttackLayer* layer = openArmy(Param::createParam(2));
        ASSERT_TRUE(layer);
        EXPECT_EQ(MotherShipProxy::getInstance()->m_chosenShipId, 1) << "the first ship the player may send";
        tap(find(*layer, "btn_train"));
        const auto* march = requests->last<MsgProto::MsgC2SReqMarch>();
        ASSERT_TRUE(march);
        EXPECT_EQ(march->m_pos_to().m_x(), 106u);
        EXPECT_EQ(march->m_pos_to().m_y(), 108u);
        EXPECT_EQ(march->m_build_res(), 2u);
        EXPECT_EQ(march->m_dsttype(), MsgProto::MsgC2SReqMarch::dt_move);
        EXPECT_EQ(march->m_aircraft_id(), 1u);
        EXPECT_EQ(soldiersOf(*march), all);
        EXPECT_EQ(popupsOf<ArmyAttackLayer>().size(), 1u) << "the screen stays open after sending";
        Utils::removePopup(true);
    }
    {
        ArmyAttackLayer* layer = openArmy(Param::createParam(13));
        ASSERT_TRUE(layer);
        layer->onClick();
        const auto* march = requests->last<MsgProto::MsgC2SReqMarch>();
        ASSERT_TRUE(march);
        EXPECT_EQ(march->m_dsttype(), MsgProto::MsgC2SReqMarch::dt_guild_helper);
        EXPECT_EQ(march->m_build_res(), 0u);
        Utils::removePopup(true);
    }
    {
        ArmyAttackLayer* layer = openArmy(Param::createParam(10));
        ASSERT_TRUE(layer);
        layer->onClick();
        const auto* team = requests->last<MsgProto::MsgC2SReqNewTeamFight>();
        ASSERT_TRUE(team);
        EXPECT_EQ(team->m_type(), MsgProto::MsgC2SReqNewTeamFight::E_time_3);
        EXPECT_EQ(team->m_pos_to().m_x(), 106u);
        EXPECT_EQ(soldiersOf(*team), all);
        Utils::removePopup(true);
    }
    {
        ArmyAttackLayer* layer = openArmy(Param::createParam(11));
        ASSERT_TRUE(layer);
        layer->onClick();
        const auto* join = requests->last<MsgProto::MsgC2SReqJoinTeamFight>();
        ASSERT_TRUE(join);
        EXPECT_EQ(join->m_fid(), 42u);
        EXPECT_EQ(join->m_aircraft_id(), 1u);
        Utils::removePopup(true);
    }
    {
        ArmyAttackLayer* layer = openArmy(Param::createParam(20, 200.0f, 201.0f));
        ASSERT_TRUE(layer);
        layer->onClick();
        const auto* march = requests->last<MsgProto::MsgC2SReqMarch>();
        ASSERT_TRUE(march);
        EXPECT_EQ(march->m_build_res(), 0u);
        EXPECT_EQ(march->m_dsttype(), MsgProto::MsgC2SReqMarch::dt_move);
        Utils::removePopup(true);
    }
    {
        // A PVE fight asks for 150 power, more than the 195 chosen falls short of when cleared.
        ArmyAttackLayer* layer = openArmy(Param::createParam(false, 9, 120, 130, 150));
        ASSERT_TRUE(layer);
        EXPECT_EQ(textOf(*layer, "txt_points"), "195/150");
        EXPECT_TRUE(sendEnabled(*layer));
        layer->onClick();
        const auto* challenge = requests->last<MsgProto::MsgC2SReqChallenge>();
        ASSERT_TRUE(challenge);
        EXPECT_FALSE(challenge->m_is_challenge());
        EXPECT_EQ(challenge->m_pveinfo().m_monsterid(), 9u);
        EXPECT_EQ(challenge->m_pveinfo().m_pos().m_x(), 120u);
        EXPECT_EQ(challenge->m_pveinfo().m_pos().m_y(), 130u);
        EXPECT_EQ(challenge->m_pveinfo().m_soldier_size(), 3);
        layer->refreshSoilderCount(nullptr, 3001, 0);
        layer->refreshSoilderCount(nullptr, 1001, 0);
        EXPECT_EQ(textOf(*layer, "txt_points"), "90/150");
        EXPECT_FALSE(sendEnabled(*layer));
        Utils::removePopup(true);
    }
    EXPECT_EQ(requests->sent.size(), 6u);
    EXPECT_EQ(MotherShipProxy::getInstance()->m_chosenShipId, MotherShipProxy::kNoShipChosen)
        << "a closed selection leaves no ship chosen";
}

TEST_F(ArmyAttack, TeamFightNewsCapsTheRoomAndARemovedFightClosesTheJoin) {
    auto fight = std::make_unique<DataStruct::TeamFightInfo>();
    fight->m_maxNum = 500;
    fight->m_curNum = 440;
    GuildProxy::getInstance()->m_teamFight = std::move(fight);
    ArmyAttackLayer* join = openArmy(Param::createParam(11));
    ASSERT_TRUE(join);
    EXPECT_EQ(join->getLimit(), 60);
    GuildProxy::getInstance()->m_teamFight->m_curNum = 480;
    Utils::broadcastLayerMessage(LayerMessage::MT_army_count_changed);
    EXPECT_EQ(join->getLimit(), 20);
    EXPECT_EQ(textOf(*join, "word_army_select"), "60/20");
    // Without the fight there is no room at all.
    GuildProxy::getInstance()->m_teamFight.reset();
    Utils::broadcastLayerMessage(LayerMessage::MT_army_count_changed);
    EXPECT_EQ(join->getLimit(), 0);

    ArmyAttackLayer* attack = openArmy(Param::createParam(5));
    ASSERT_TRUE(attack);
    Utils::broadcastLayerMessage(LayerMessage::MT_army_count_changed);
    EXPECT_EQ(attack->getLimit(), 100);
    Utils::broadcastLayerMessage(LayerMessage::MT_army_popup_close);
    advance(0.1f);
    const auto open = popupsOf<ArmyAttackLayer>();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front()->getAction(), 5);
}

}  // namespace
