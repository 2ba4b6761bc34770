// The smaller world services: resource goods and mine details, relics, bookmarks, mini-map marks, super mines,
// motherships and planets.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/aircraft.pb.h>
#include <Protocol/tables/alliancebuild.pb.h>
#include <Protocol/tables/item.pb.h>
#include <Protocol/tables/planetreward.pb.h>
#include <Protocol/tables/shop.pb.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ItemManager.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/MotherShipItem.h"
#include "config/rows/PlanetRewardItem.h"
#include "config/rows/ShopItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "engine/base/Clock.h"
#include "player/state/RoleProxy.h"
#include "world/WorldTestSupport.h"
#include "world/state/BigMapProxy.h"
#include "world/state/BookMarkProxy.h"
#include "world/state/MotherShipProxy.h"
#include "world/state/PlanetProxy.h"
#include "world/state/RelicProxy.h"
#include "world/state/ResProxy.h"
#include "world/state/SmallMapProxy.h"
#include "world/state/SuperMineProxy.h"

using namespace world_test;

namespace {

// The player's own role id. The super mine test uses kSelf + 1 for somebody else's army.
constexpr std::uint32_t kSelf = 7;
// A server time in the middle of a day.
constexpr double kNow = 86400.0 * 20000 + 3600;

// The proxies, the row store, the timers and the clock are singletons shared by the whole test
// program, so the fixture resets those it names before and after each test. Rows are added by each
// test as it needs them, and the broadcasts that result are collected in told.
class WorldServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // From here time stands still until a test calls advance, which makes exact comparisons of
        // timers and start times possible.
        engine::clock::setManual(kNow);
        TimerManager::getInstance()->clear();
        TimerManager::getInstance()->setSeverTime(0, 0);
        // Rows left by another test would change lists and totals, which are built from whatever
        // the store holds.
        store->removeAllItem();
        role().m_roleId = kSelf;
        role().m_bag.m_goods.clear();
        role().m_castle.m_armies.clear();
        // Broadcasts reach the screens on the broadcast list.
        screen = EventManager::getInstance()->setEventName(kScreen);
        // Listens under the same name that was just put on the broadcast list. The handler
        // captures this, so the subscriptions are members of the fixture and not locals of SetUp.
        listening = EventManager::getInstance()->listen(kScreen, [this](BaseMessage& message) {
            // Messages of another kind give null here and are passed over; told holds layer
            // message types only, in order of arrival.
            if (const auto* layer = message.as<LayerMessage>()) told.push_back(layer->type);
        });
    }
    void TearDown() override {
        store->removeAllItem();
        // Replaces the whole record, not just the fields SetUp touches, because tests also write
        // others such as the castle's food.
        role() = DataStruct::RoleInfo();
        TimerManager::getInstance()->clear();
        // Without this the manual time would stay in force for tests outside this fixture.
        engine::clock::useSystem();
    }

    // A reference to the live record inside the proxy, so what a test writes here is what the
    // other proxies read.
    static DataStruct::RoleInfo& role() { return RoleProxy::getInstance()->m_roleInfo; }

    // Adds a goods row that yields one kind of resource: kind and amount go in as the first
    // entries of two parallel lists. The store takes ownership of the row.
    void addGoods(int id, int kind, int amount) const {
        TableProto::item record;
        record.set_m_itemid(static_cast<unsigned>(id));
        record.add_m_restype(static_cast<unsigned>(kind));
        record.add_m_resnum(static_cast<unsigned>(amount));
        store->insertItem(Item::IT_item, std::make_unique<GoodsItem>(record), false);
    }
    // The shop row's id is matched with the goods id: addShop(103, 1) is what puts goods 103 on
    // sale.
    void addShop(int id, int type) const {
        TableProto::shop record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_type(static_cast<unsigned>(type));
        store->insertItem(Item::IT_shop, std::make_unique<ShopItem>(record), false);
    }

    static constexpr const char* kScreen = "WorldServicesTestScreen";
    std::shared_ptr<ItemManager> store = ItemManager::getInstance();
    engine::Subscription screen;
    engine::Subscription listening;
    // Types of the layer messages received so far. Tests compare the whole list, so an extra or a
    // missing broadcast fails them too.
    std::vector<int> told;
};

// Goods reach the food list in two ways, by being in the bag with a count or by being on sale, and
// each needs a goods row. The totals look at the bag alone.
TEST_F(WorldServicesTest, ResourceGoodsTotalsAndList) {
    addGoods(100, ResProxy::RK_food, 50);
    addGoods(101, ResProxy::RK_food, 10);
    addGoods(102, ResProxy::RK_iron, 1000);
    addGoods(103, ResProxy::RK_food, 5);
    addGoods(104, ResProxy::RK_food, 2000000);
    addShop(100, 1);
    addShop(103, 1);
    addShop(102, 1);
    addShop(105, 1);  // sells goods without a row
    // Goods id to count. 103 is held with a count of 0, 104 is owned but not on sale, and 999 has
    // no row, so it must be skipped rather than looked up and used.
    role().m_bag.m_goods = {{100, 3}, {101, 2}, {102, 7}, {103, 0}, {104, 3000}, {999, 4}};
    // Larger than 32 bits can hold, so a narrowing anywhere on the way out would show.
    role().m_castle.m_food = 123456789012ull;

    const auto res = ResProxy::getInstance();
    EXPECT_EQ(res->getRoleResCount(ResProxy::RK_food), 123456789012ull);
    // Neither 0 nor 4 has a stock to report; such kinds answer 0.
    EXPECT_EQ(res->getRoleResCount(0), 0u);
    EXPECT_EQ(res->getRoleResCount(4), 0u);
    // This counts the items themselves, whatever each one yields; getResOpenCount multiplies each
    // count by the row's amount, so 3 of goods 100 are 3 here and 150 there.
    EXPECT_EQ(res->getResCount(ResProxy::RK_food), 3u + 2u + 3000u);
    // 3000 x 2,000,000 = 6e9 does not fit in 32 bits.
    EXPECT_EQ(res->getResOpenCount(ResProxy::RK_food), 150u + 20u + 6000000000ull);

    // Owned with a count, then sold in the shop; once each; 101 + 10 before 100 + 50 before 103 + 5 ...
    std::vector<int> ids;
    for (const auto* row : res->getResList(ResProxy::RK_food)) ids.push_back(row->m_id);
    // 103 is listed through the shop alone and 104 through the bag alone. 100 qualifies both ways
    // and still appears once. 102 yields iron, and 105 has no row to return.
    EXPECT_EQ(ids, (std::vector<int>{103, 101, 100, 104}));
}

TEST_F(WorldServicesTest, MineDetailAnswer) {
    MsgProto::MsgS2CAckMineDetailInfo answer;
    auto* mine = answer.mutable_m_mine();
    // The army id becomes part of the timer's name, hence "mine_42" below.
    mine->set_m_armyid(42);
    mine->set_m_node_left(900);
    mine->set_m_role_name("Ada");
    mine->mutable_m_time()->set_m_leftsecond(30);
    mine->mutable_m_time()->set_m_sumsecond(100);
    auto* soldier = mine->add_m_soldier();
    soldier->set_m_usoldierid(3);
    soldier->set_m_usoldiernum(12);
    const auto bytes = bytesOf(answer);
    const auto res = ResProxy::getInstance();
    // The handler is called directly with the serialized bytes, not through the message table as
    // in the relic test.
    res->handleMsgS2CAckMineDetailInfo(body(bytes), bodySize(bytes));

    EXPECT_EQ(res->getMineDetailInfo().m_nodeLeft, 900u);
    EXPECT_EQ(res->getMineDetailInfo().m_roleName, "Ada");
    ASSERT_EQ(res->getMineDetailInfo().m_soldiers.size(), 1u);
    EXPECT_EQ(res->getMineDetailInfo().m_soldiers[0].m_count, 12u);
    const auto* timer = TimerManager::getInstance()->getTimerItem("mine_42");
    ASSERT_NE(timer, nullptr);
    // This timer runs down, so it starts at the 30 s left and not at the 70 s already passed.
    EXPECT_DOUBLE_EQ(timer->m_time, 30);
    EXPECT_FALSE(timer->m_isCountUp);
    EXPECT_EQ(told, std::vector<int>{LayerMessage::MT_mine_detail});

    // A damaged answer changes nothing; an empty list empties the soldiers.
    const std::string damaged = "\x0a\x05\x08";
    res->handleMsgS2CAckMineDetailInfo(body(damaged), bodySize(damaged));
    EXPECT_EQ(res->getMineDetailInfo().m_soldiers.size(), 1u);
    // No second broadcast either: screens are told only after an answer could be read.
    EXPECT_EQ(told.size(), 1u);
    // The rest of the answer stays as it was, so only the soldiers differ. The handler has to
    // replace the old list; appending would leave the earlier soldier in place.
    mine->clear_m_soldier();
    const auto again = bytesOf(answer);
    res->handleMsgS2CAckMineDetailInfo(body(again), bodySize(again));
    EXPECT_TRUE(res->getMineDetailInfo().m_soldiers.empty());
}

TEST_F(WorldServicesTest, RelicRunsForItsLevelsAndRewardsResetOnANewDay) {
    const auto relic = RelicProxy::getInstance();
    // The proxy outlives each test and SetUp does not reset it, so the test starts by clearing it
    // itself.
    relic->clear();
    EXPECT_FALSE(relic->isDoingRelic());

    MsgProto::MsgS2CSyncRelicInfo sync;
    // The start is 10 s ahead and level 3 gives 3 * 20 = 60 s, so the relic runs from kNow + 10 to
    // kNow + 70.
    sync.set_m_start_time(static_cast<std::uint32_t>(kNow) + 10);
    sync.set_m_level(3);
    MessageTableFeed table;
    table.feed(MsgProto::MSG_MsgS2CSyncRelicInfo, bytesOf(sync));
    EXPECT_EQ(told, std::vector<int>{LayerMessage::MT_relic_info_synced});
    EXPECT_FALSE(relic->isDoingRelic()) << "a start still ahead does not run";
    engine::clock::advance(10);
    // The first second counts: at exactly the start time the relic is running.
    EXPECT_TRUE(relic->isDoingRelic());
    engine::clock::advance(60);
    // Exactly 60 s after the start is still inside; one second more ends it.
    EXPECT_TRUE(relic->isDoingRelic()) << "20 s a level";
    engine::clock::advance(1);
    EXPECT_FALSE(relic->isDoingRelic());

    // The logout's reset leaves nothing of this player's fight for the next one: its start least of all.
    sync.set_m_start_time(static_cast<std::uint32_t>(kNow));
    // The level of 3 is still set from the first sync. Every field gets a value other than its
    // default, or the checks after clear would prove nothing.
    sync.set_m_inspire_cnt(4);
    sync.set_m_last_inspire_time(static_cast<std::uint64_t>(kNow));
    sync.set_m_team_fight_id(7001);
    table.feed(MsgProto::MSG_MsgS2CSyncRelicInfo, bytesOf(sync));
    // The clock is 71 s past this start, so isDoingRelic would be false even without a reset. That
    // is why the fields are checked one by one.
    ASSERT_EQ(relic->m_startTime, static_cast<std::int64_t>(kNow));
    relic->clear();
    // No relic is marked by a value of its own, kNoRelic, while the other fields go back to 0.
    EXPECT_EQ(relic->m_startTime, RelicProxy::kNoRelic);
    EXPECT_EQ(relic->m_level, 0u);
    EXPECT_EQ(relic->m_inspireCount, 0u);
    EXPECT_EQ(relic->m_lastInspireTime, 0u);
    EXPECT_EQ(relic->m_teamFightId, 0u);

    MsgProto::RelicData today;
    today.set_m_reward_cnt(2);
    // kNow is 3600 s into its day, so 60 s earlier is second 3540 of the same day and the count of
    // 2 is kept.
    today.set_m_rewarded_time(static_cast<std::uint64_t>(kNow) - 60);
    DataStruct::RelicData record;
    relic->initializeRelic(record, today);
    EXPECT_EQ(record.m_rewardCount, 2u);
    // A full day earlier falls on the day before. The same record is filled again, so the old 2
    // has to be overwritten with 0.
    today.set_m_rewarded_time(static_cast<std::uint64_t>(kNow) - 86400);
    relic->initializeRelic(record, today);
    EXPECT_EQ(record.m_rewardCount, 0u);
    // TearDown leaves this proxy alone, so the test clears up after itself.
    relic->clear();
}

TEST_F(WorldServicesTest, BookmarksFollowTheServer) {
    const auto marks = BookMarkProxy::getInstance();
    // Fills a favorite in place. Called again on the same message it overwrites every field, which
    // is how add is reused below.
    const auto favorite = [](MsgProto::Favorite* one, std::uint32_t x, std::uint32_t y, const char* comment,
                             MsgProto::EFavoriteType type) {
        one->mutable_m_pos()->set_m_x(x);
        one->mutable_m_pos()->set_m_y(y);
        one->set_m_comment(comment);
        one->set_m_efavoritetype(type);
    };
    MsgProto::MsgS2CSyncFavorites list;
    favorite(list.mutable_m_favorites()->add_m_favorites(), 1, 1, "b", MsgProto::eFavoriteType_follow);
    favorite(list.mutable_m_favorites()->add_m_favorites(), 2, 9, "a", MsgProto::eFavoriteType_follow);
    favorite(list.mutable_m_favorites()->add_m_favorites(), 5, 9, "a", MsgProto::eFavoriteType_follow);
    // The same place as the second entry but under another type. Both are kept, since a bookmark
    // is known by its place and type together.
    favorite(list.mutable_m_favorites()->add_m_favorites(), 2, 9, "x", MsgProto::eFavoriteType_hostile);
    MessageTableFeed table;
    table.feed(MsgProto::MSG_MsgS2CSyncFavorites, bytesOf(list));
    std::vector<float> xs;
    for (const auto* one : marks->getBookMarkVec(1)) xs.push_back(one->m_pos.x);
    // Both "a" marks come before "b", and between them x = 5 goes before x = 2.
    EXPECT_EQ(xs, (std::vector<float>{5, 2, 1})) << "comment, then x descending";

    MsgProto::MsgS2CResAddFavorite add;
    favorite(add.mutable_m_favorite(), 1, 1, "dup", MsgProto::eFavoriteType_follow);
    table.feed(MsgProto::MSG_MsgS2CResAddFavorite, bytesOf(add));
    EXPECT_EQ(marks->getBookMarkVec(1).size(), 3u) << "the same place under the same type is not added";
    favorite(add.mutable_m_favorite(), 1, 1, "dup", MsgProto::eFavoriteType_friendly);
    table.feed(MsgProto::MSG_MsgS2CResAddFavorite, bytesOf(add));
    EXPECT_EQ(marks->getBookMarkVec(2).size(), 1u);

    MsgProto::MsgS2CResDelFavorite del;
    // A deletion names places without a type, so (2, 9) goes from both lists that hold it. The
    // place with x = 77 matches no bookmark and changes nothing.
    del.add_m_pos()->set_m_x(2);
    del.mutable_m_pos(0)->set_m_y(9);
    del.add_m_pos()->set_m_x(77);
    table.feed(MsgProto::MSG_MsgS2CResDelFavorite, bytesOf(del));
    EXPECT_EQ(marks->getBookMarkVec(1).size(), 2u);
    EXPECT_TRUE(marks->getBookMarkVec(3).empty()) << "removed under both types";
    EXPECT_TRUE(marks->doContainPt(engine::Vec2(1, 1)));
    EXPECT_FALSE(marks->doContainPt(engine::Vec2(2, 9)));
    // The refused duplicate is announced like a real addition, so MT_bookmark_added does not mean
    // that a list grew. The first full list sent none of these messages.
    EXPECT_EQ(told, (std::vector<int>{LayerMessage::MT_bookmark_added, LayerMessage::MT_bookmark_added,
                                      LayerMessage::MT_bookmark_deleted}));

    // A new list replaces everything.
    list.mutable_m_favorites()->clear_m_favorites();
    table.feed(MsgProto::MSG_MsgS2CSyncFavorites, bytesOf(list));
    EXPECT_FALSE(marks->doContainPt(engine::Vec2(1, 1)));
}

TEST_F(WorldServicesTest, MiniMapMarks) {
    // The size of a guild building comes from its row, found by the node's id. Only 57002 gets one
    // here.
    TableProto::alliancebuild build;
    build.set_m_id(57002);
    build.set_m_size(3);
    store->insertItem(Item::IT_alliancebuild, std::make_unique<GuildBuildItem>(build), false);

    MsgProto::MsgS2CAckMiniMap answer;
    const auto add = [&](MsgProto::SMiniMap::GetState type, std::uint32_t id, std::uint32_t power) {
        auto* one = answer.add_m_nodes();
        one->set_m_etyp(type);
        one->set_m_id(id);
        // Just x is set, so y reads as 0: member 11 stands at (11, 0) and building 57002 at (2,
        // 0).
        one->mutable_m_pos()->set_m_x(id % 1000);
        one->set_m_power(power);
    };
    add(MsgProto::SMiniMap::e_member, 11, 0);
    add(MsgProto::SMiniMap::e_member, 12, 2);
    add(MsgProto::SMiniMap::e_guild_build, 57002, 0);
    add(MsgProto::SMiniMap::e_guild_build, 57999, 0);
    const auto bytes = bytesOf(answer);
    const auto mini = SmallMapProxy::getInstance();
    mini->handleMsgS2CAckMiniMap(body(bytes), bodySize(bytes));

    ASSERT_EQ(mini->getMemberMarks().size(), 2u);
    // A member with power 0 is the leader. The rule holds for members only: the building below
    // also has power 0 and is not marked as one.
    EXPECT_TRUE(mini->getMemberMarks()[0].m_isLeader);
    EXPECT_FALSE(mini->getMemberMarks()[1].m_isLeader);
    // Members have no row to take a size from; their mark is 2 by 2 at the node's position.
    EXPECT_EQ(mini->getMemberMarks()[0].m_rect, engine::Rect(11, 0, 2, 2));
    ASSERT_EQ(mini->getGuildBuildMarks().size(), 2u);
    EXPECT_EQ(mini->getGuildBuildMarks()[0].m_rect.size, engine::Size(3, 3));
    // A building without a row keeps its place in the list with an empty size, so the marks still
    // match the answer one for one.
    EXPECT_EQ(mini->getGuildBuildMarks()[1].m_rect.size, engine::Size(0, 0)) << "no row";
    EXPECT_FALSE(mini->getGuildBuildMarks()[0].m_isLeader);
    EXPECT_EQ(told, std::vector<int>{LayerMessage::MT_mini_map_marks});
    mini->clear();
}

TEST_F(WorldServicesTest, SuperMineTimers) {
    const auto mines = SuperMineProxy::getInstance();
    MsgProto::MsgS2CAckSuperMineInfo answer;
    auto* mine = answer.mutable_m_super_mine();
    mine->set_m_pid(5);
    mine->mutable_m_time()->set_m_leftsecond(40);
    mine->mutable_m_time()->set_m_sumsecond(100);
    auto* other = mine->add_m_army_list();
    // Somebody else's army comes first and has 50 s elapsed, so a timer built from the wrong entry
    // would show 50 and not 20.
    other->set_m_role_id(kSelf + 1);
    other->mutable_m_time()->set_m_sumsecond(50);
    auto* own = mine->add_m_army_list();
    own->set_m_role_id(kSelf);
    own->set_m_get_cnt(70);
    own->mutable_m_time()->set_m_leftsecond(5);
    own->mutable_m_time()->set_m_sumsecond(25);
    auto bytes = bytesOf(answer);
    mines->handleMsgS2CAckSuperMineInfo(body(bytes), bodySize(bytes));

    const auto timers = TimerManager::getInstance();
    ASSERT_NE(timers->getTimerItem(SuperMineProxy::kMineTimer), nullptr);
    // This timer counts up from the time already passed, the sum less what is left: 100 - 40 = 60.
    // The player's army likewise starts at 25 - 5 = 20.
    EXPECT_DOUBLE_EQ(timers->getTimerItem(SuperMineProxy::kMineTimer)->m_time, 60);
    EXPECT_TRUE(timers->getTimerItem(SuperMineProxy::kMineTimer)->m_isCountUp);
    ASSERT_NE(timers->getTimerItem(SuperMineProxy::kMyArmyTimer), nullptr);
    EXPECT_DOUBLE_EQ(timers->getTimerItem(SuperMineProxy::kMyArmyTimer)->m_time, 20);
    EXPECT_EQ(mines->getSuperMineInfo().m_armies.size(), 2u);

    // An answer without the player's army leaves the own timer; one without a mine is the empty mine.
    answer.clear_m_super_mine();
    bytes = bytesOf(answer);
    mines->handleMsgS2CAckSuperMineInfo(body(bytes), bodySize(bytes));
    EXPECT_TRUE(mines->getSuperMineInfo().m_armies.empty());
    EXPECT_DOUBLE_EQ(timers->getTimerItem(SuperMineProxy::kMineTimer)->m_total, 0);
    // The clock has not moved, so an untouched timer still reads exactly 20.
    EXPECT_DOUBLE_EQ(timers->getTimerItem(SuperMineProxy::kMyArmyTimer)->m_time, 20);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(WorldServicesTest, MothershipsAndPlanets) {
    // Inserted out of order on purpose of the check below: the list has to come back sorted by id.
    for (const int id : {3, 1, 2}) {
        TableProto::aircraft ship;
        ship.set_m_id(static_cast<unsigned>(id));
        // Ship 2 is the one given to the player, which makes it the default. Ship 3 alone has a
        // piece id, which makes it the only one that can be composed.
        ship.set_m_isgive(id == 2 ? 1 : 0);
        ship.set_m_piece_id(id == 3 ? 900 : 0);
        store->insertItem(Item::IT_aircraft, std::make_unique<MotherShipItem>(ship), false);
    }
    const auto ships = MotherShipProxy::getInstance();
    std::vector<int> ids;
    for (const auto* row : ships->getMotherShipList()) ids.push_back(row->m_id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ships->getDefaultMontherShipId(), 2);
    ASSERT_EQ(ships->getCanComposeMotherShipList().size(), 1u);
    MsgProto::AircraftData owned;
    owned.add_m_aircrafts()->set_m_tableid(3);
    ships->initData(owned);
    EXPECT_NE(ships->getMontherShipById(3), nullptr);
    // New data replaces the owned ships. The row of ship 3 is still in the store, so the null
    // shows that the lookup goes by ownership.
    ships->initData(MsgProto::AircraftData());
    EXPECT_EQ(ships->getMontherShipById(3), nullptr);

    // The two point ranges, 0 to 10 and 11 to 20, share type 4. Both ends belong to a range: 10
    // points still give row 1, while 21 is past the last range and gives null.
    for (const auto& [id, min, max] : {std::tuple{1, 0, 10}, std::tuple{2, 11, 20}}) {
        TableProto::planetreward reward;
        reward.set_m_id(static_cast<unsigned>(id));
        reward.set_m_type(4);
        reward.set_m_pointmin(static_cast<unsigned>(min));
        reward.set_m_pointmax(static_cast<unsigned>(max));
        store->insertItem(Item::IT_planetreward, std::make_unique<PlanetRewardItem>(reward), false);
    }
    const auto planets = PlanetProxy::getInstance();
    ASSERT_NE(planets->getRewardItemById(4, 10), nullptr);
    EXPECT_EQ(planets->getRewardItemById(4, 10)->m_id, 1);
    EXPECT_EQ(planets->getRewardItemById(4, 21), nullptr);
    // No row was added for 63000, and the size is then 0.
    EXPECT_FLOAT_EQ(planets->getPlanetSize(63000), 0.0f);

    // The exploration march goes to the selected tile with the default ship; a second one only shows a message.
    RequestCatcher catcher;
    BigMapProxy::getInstance()->m_selectedOrigin = engine::Vec2(12, 34);
    planets->requestPlanetExplore();
    const auto* march = catcher.last<MsgProto::MsgC2SReqMarch>();
    ASSERT_NE(march, nullptr);
    EXPECT_EQ(march->m_pos_to().m_x(), 12u);
    EXPECT_EQ(march->m_pos_to().m_y(), 34u);
    EXPECT_EQ(march->m_dsttype(), MsgProto::MsgC2SReqMarch::dt_planet);
    EXPECT_EQ(march->m_aircraft_id(), 2u);
    // An exploration march carries a ship and no soldiers.
    EXPECT_EQ(march->m_soldier_size(), 0);

    DataStruct::CampaignArmy exploring;
    // Both the player's role id and the exploration move type are set, so this army stands for the
    // player's own exploration under way.
    exploring.m_roleId = kSelf;
    exploring.m_moveType = DataStruct::CampaignArmy::mt_planet_explore;
    role().m_castle.m_armies[9] = exploring;
    planets->requestPlanetExplore();
    // Still just the first request: the second call returned without sending.
    EXPECT_EQ(catcher.sent.size(), 1u);
}

// The catcher finds the last request by its message type, so one catcher serves all the calls
// below and their order does not matter.
TEST_F(WorldServicesTest, WorldRequestsCarryTheirFields) {
    RequestCatcher catcher;
    ResProxy::getInstance()->requestMineInfo(3, 4);
    const auto* mine = catcher.last<MsgProto::MsgC2SReqMineDetailInfo>();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->m_pos().m_x(), 3u);
    EXPECT_EQ(mine->m_pos().m_y(), 4u);
    SuperMineProxy::getInstance()->requestMineDetail(engine::Vec2(5, 6));
    const auto* super = catcher.last<MsgProto::MsgC2SReqSuperMineInfo>();
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(super->m_pos().m_y(), 6u);
    BookMarkProxy::getInstance()->reqRefreshBookMark();
    EXPECT_NE(catcher.last<MsgProto::MsgC2SReqFavorites>(), nullptr);
    RelicProxy::getInstance()->requestRelicInspire();
    EXPECT_NE(catcher.last<MsgProto::MsgC2SReqRelicInspire>(), nullptr);
    // Despite its name this call is checked for the request it sends; the marks arrive later
    // through handleMsgS2CAckMiniMap.
    SmallMapProxy::getInstance()->getSmallMapData();
    EXPECT_NE(catcher.last<MsgProto::MsgC2SReqMiniMap>(), nullptr);
}

}  // namespace
