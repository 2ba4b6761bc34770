// The world-map model fed with real window answers and node changes.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/alliancebuild.pb.h>
#include <Protocol/tables/initial.pb.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/InitialItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/BigMapAction.h"
#include "engine/base/Log.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "world/WorldTestSupport.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignManager.h"

using namespace world_test;

namespace {

// SetUp stores kSelf as the player's role id, so a march with this role counts as the player's own
// and one with kOther as somebody else's.
constexpr std::uint32_t kSelf = 7;
constexpr std::uint32_t kOther = 8;

// Both corners are inclusive, so a width of 2 at x = 10 is sent as 10..11. The width and height
// must be at least 1: the arithmetic is unsigned, and a zero size at tile 0 would wrap round.
void setView(MsgProto::WorldView* view, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
    view->mutable_m_pos_from()->set_m_x(x);
    view->mutable_m_pos_from()->set_m_y(y);
    view->mutable_m_pos_to()->set_m_x(x + w - 1);
    view->mutable_m_pos_to()->set_m_y(y + h - 1);
}

// Both ends become 1x1 views. The state is the raw wire number cast to the enum, so callers must
// pass one that the enum defines, and the tiles must not be negative because they are cast to
// unsigned.
MsgProto::WorldArmy army(std::uint32_t id, std::uint32_t role, int state, engine::Vec2 from, engine::Vec2 to) {
    MsgProto::WorldArmy march;
    march.set_m_uarmyid(id);
    march.set_m_uroleid(role);
    march.set_m_estate(static_cast<MsgProto::WorldArmy::EState>(state));
    setView(march.mutable_m_view_from(), static_cast<std::uint32_t>(from.x), static_cast<std::uint32_t>(from.y), 1, 1);
    setView(march.mutable_m_view_to(), static_cast<std::uint32_t>(to.x), static_cast<std::uint32_t>(to.y), 1, 1);
    return march;
}

// Drives the model as the network does: a test builds a protobuf message, window() or node() feeds
// its bytes under the message id, and the hooks installed in SetUp write down what the screen is
// told. The tests then compare those records with the model's own state. The model, the role, the
// march manager and the row store are all singletons, so both SetUp and TearDown put them back to
// a known state.
class BigMapProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        map = BigMapProxy::getInstance();
        map->clear();
        // The width matters for the keys: getZ gives 2010 for tile (10, 20), which is 20 * 100 +
        // 10.
        map->m_mapSize = engine::Size(100, 100);
        // The hooks stand in for the screen. They capture the fixture while the model is a
        // singleton that outlives it, so they must be installed after clear() and may not stay in
        // use once the test is over.
        map->onRefreshNode = [this](int kind, const engine::Vec2& tile) { nodes.emplace_back(kind, tile); };
        map->onRefreshCampaign = [this](int id) { redrawn.push_back(id); };
        map->onQueueCampaign = [this](int id) { queued.push_back(id); };
        // Keeps the guild and the number of origins, which is enough to tell one redraw for two
        // buildings from two redraws.
        map->onRefreshBuildRange = [this](const std::vector<engine::Vec2>& origins, int guild) {
            ranges.emplace_back(guild, origins.size());
        };
        RoleProxy::getInstance()->m_roleInfo.m_roleId = kSelf;
        CampaignManager::getInstance()->clear();

        // The rows the handlers look up: guild building 57001, which the tests use as table id,
        // and the whole scouting time of 600 seconds under the key Sign_Time.
        auto store = ItemManager::getInstance();
        store->removeAllItem();
        TableProto::alliancebuild build;
        build.set_m_id(57001);
        build.set_m_size(2);
        build.set_m_range(10);
        store->insertItem(Item::IT_alliancebuild, std::make_unique<GuildBuildItem>(build), false);
        TableProto::initial sign;
        sign.set_m_id(1);
        sign.set_m_key("Sign_Time");
        sign.set_m_value(600);
        store->insertItem(Item::IT_initial, std::make_unique<InitialItem>(sign), true);
    }
    // The next test in the same process sees the same singletons, so the rows, the role id and the
    // map size are put back here as well as the model itself.
    void TearDown() override {
        map->clear();
        map->m_mapSize = engine::Size();
        ItemManager::getInstance()->removeAllItem();
        CampaignManager::getInstance()->clear();
        RoleProxy::getInstance()->m_roleInfo.m_roleId = 0;
    }

    // Goes through the encoded bytes instead of calling the model directly, so decoding and
    // dispatch by message id are tested too.
    void window(const MsgProto::MsgS2CAckDstView& answer) {
        table.feed(MsgProto::MSG_MsgS2CAckDstView, bytesOf(answer));
    }
    void node(const MsgProto::MsgS2CNewNode& notice) { table.feed(MsgProto::MSG_MsgS2CNewNode, bytesOf(notice)); }

    MessageTableFeed table;
    std::shared_ptr<BigMapProxy> map;
    // Element notices in the order they came, as kind and origin tile. The order is part of what
    // the tests check.
    std::vector<std::pair<int, engine::Vec2>> nodes;
    std::vector<int> redrawn;
    std::vector<int> queued;
    // One entry for each territory redraw: the guild id, then how many building origins were
    // passed with it.
    std::vector<std::pair<int, std::size_t>> ranges;
};

TEST_F(BigMapProxyTest, AWindowAnswerFillsTheModelAndTellsTheScreen) {
    MsgProto::MsgS2CAckDstView answer;
    auto* city = answer.add_m_citys();
    setView(city->mutable_m_pos(), 10, 20, 2, 2);
    city->set_m_ucityid(501);
    city->set_m_strname("Nova");
    city->set_m_reportid(9001);
    // 100 of the sign's 600 seconds are left, so the timer checked at the end must stand at 500.
    city->mutable_m_invest_time()->set_m_leftsecond(100);
    city->mutable_m_invest_time()->set_m_dsttime(123456);
    auto* mine = answer.add_m_mines();
    setView(mine->mutable_m_pos(), 30, 40, 1, 1);
    mine->set_m_umineid(77);
    mine->set_m_hp(5000);
    // Two buildings of guild 3 in one answer show that the territory redraw is grouped by guild.
    // The x coordinate doubles as the building id, which is why id 54 is looked up at tile (54,
    // 50) below.
    for (std::uint32_t x : {50u, 54u}) {
        auto* build = answer.add_m_build();
        setView(build->mutable_m_pos(), x, 50, 2, 2);
        build->set_m_bid(x);
        build->set_m_tid(57001);
        build->set_m_owner_id(3);
    }
    *answer.add_m_armys() = army(1, kSelf, 0, {10, 20}, {30, 40});
    *answer.add_m_armys() = army(2, kOther, 0, {60, 60}, {61, 61});
    // Everything goes in one answer, because the order of the notices across the kinds is checked
    // as well.
    window(answer);

    const auto* stored = map->getMapElement<DataStruct::CastleInfo>(engine::Vec2(10, 20));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->m_cityId, 501u);
    EXPECT_EQ(stored->m_name, "Nova");
    EXPECT_EQ(map->getMapElement<DataStruct::ResourceInfo>(engine::Vec2(10, 20)), nullptr) << "kinds are told apart";
    ASSERT_NE(map->getMapElement<DataStruct::ResourceInfo>(engine::Vec2(30, 40)), nullptr);
    EXPECT_EQ(map->getMapElement<DataStruct::ResourceInfo>(engine::Vec2(30, 40))->m_hp, 5000u);
    EXPECT_EQ(map->getZ(engine::Vec2(10, 20)), 2010);

    // The city's tiles: (10..11, 20..21); the far edge lies outside.
    engine::Rect found(-1, -1, 0, 0);
    // Asks with the city's last tile, not its origin, so the lookup has to find the whole
    // rectangle from a tile inside it.
    map->findRange(engine::Vec2(11, 21), found);
    EXPECT_EQ(found, engine::Rect(10, 20, 2, 2));
    engine::Rect untouched(-1, -1, 0, 0);
    // x = 12 is the first column past 10..11. On a miss the output argument keeps what the caller
    // put in, so callers can recognise a miss by a value of their own.
    map->findRange(engine::Vec2(12, 20), untouched);
    EXPECT_EQ(untouched, engine::Rect(-1, -1, 0, 0));

    // Cities, then guild buildings (one territory redraw for the guild, after both), then mines.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0], std::make_pair(static_cast<int>(RK_city), engine::Vec2(10, 20)));
    EXPECT_EQ(nodes[1].first, RK_guild_building);
    EXPECT_EQ(nodes[2].first, RK_guild_building);
    EXPECT_EQ(nodes[3], std::make_pair(static_cast<int>(RK_mine), engine::Vec2(30, 40)));
    // A single entry with two origins: guild 3 is redrawn once, although two of its buildings
    // arrived.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, std::size_t>>{{3, 2}}));
    ASSERT_NE(map->GetZByNodeid(54), nullptr);
    EXPECT_EQ(*map->GetZByNodeid(54), engine::Vec2(54, 50));

    // The own march is redrawn at once, another's is queued.
    EXPECT_EQ(redrawn, std::vector<int>{1});
    EXPECT_EQ(queued, std::vector<int>{2});
    ASSERT_NE(map->getCampaignArmy(2), nullptr);

    // The scouting mark counts up from the sign's whole time minus the seconds left; its end time is the tag.
    const auto* sign = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_world_node, 9001));
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->m_isCountUp);
    // 600 whole seconds minus 100 left gives 500 already counted, out of a total of 600.
    EXPECT_DOUBLE_EQ(sign->m_time, 500);
    EXPECT_DOUBLE_EQ(sign->m_total, 600);
    EXPECT_EQ(sign->m_tag, 123456);
}

// clear() takes the model back to the state before a screen has attached, undoing the hooks of
// SetUp. An answer that arrives then must not store anything, even though it holds a valid city.
TEST_F(BigMapProxyTest, AnswersWithoutAScreenAreDropped) {
    map->clear();
    MsgProto::MsgS2CAckDstView answer;
    setView(answer.add_m_citys()->mutable_m_pos(), 1, 1, 2, 2);
    window(answer);
    EXPECT_TRUE(map->elements().empty());
}

// The two messages treat a known city differently. A window answer replaces the record but leaves
// the rectangle stored for its key, while a node change replaces the rectangle too. The size grows
// from 2x2 to 3x3 so that the two cases can be told apart.
TEST_F(BigMapProxyTest, AWindowKeepsAStoredCityRectangleButANodeChangeOverwritesIt) {
    map->m_mapSize = engine::Size(100, 100);
    MsgProto::MsgS2CAckDstView first;
    auto* city = first.add_m_citys();
    setView(city->mutable_m_pos(), 10, 10, 2, 2);
    city->set_m_slevel(3);
    window(first);

    MsgProto::MsgS2CAckDstView second;
    city = second.add_m_citys();
    setView(city->mutable_m_pos(), 10, 10, 3, 3);
    city->set_m_slevel(4);
    window(second);
    // Rectangles are stored under the getZ key of the origin tile, which stays the same when the
    // city grows.
    const int key = map->getZ(engine::Vec2(10, 10));
    EXPECT_EQ(map->getMapElement<DataStruct::CastleInfo>(engine::Vec2(10, 10))->m_level, 4u) << "record replaced";
    EXPECT_EQ(map->rects().at(key), engine::Rect(10, 10, 2, 2)) << "rectangle kept";

    MsgProto::MsgS2CNewNode change;
    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_city_new);
    setView(change.mutable_m_city()->mutable_m_pos(), 10, 10, 3, 3);
    node(change);
    EXPECT_EQ(map->rects().at(key), engine::Rect(10, 10, 3, 3));
    // A city from a node change is reported under its own kind, not as the RK_city that window
    // answers use.
    EXPECT_EQ(nodes.back().first, RK_city_changed);
}

TEST_F(BigMapProxyTest, NodeChangesForMarches) {
    // A new own outgoing march is followed; a touch march is not.
    MsgProto::MsgS2CNewNode change;
    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_army_new);
    *change.mutable_m_army() = army(11, kSelf, 0, {1, 1}, {5, 5});
    node(change);
    EXPECT_EQ(CampaignManager::getInstance()->getFollowCampaignId(), 11);

    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_army_speedup);
    *change.mutable_m_army() = army(12, kSelf, 0, {1, 1}, {5, 5});
    // Must come after the army is assigned, because the assignment replaces the whole submessage
    // and would wipe the type.
    change.mutable_m_army()->set_m_mt(MsgProto::WorldArmy::mt_touch);
    node(change);
    // March 12 is stored and redrawn, yet the follow stays on 11. The touch type alone must keep
    // it from taking over, since its role and state are the same as those of march 11.
    EXPECT_EQ(CampaignManager::getInstance()->getFollowCampaignId(), 11);
    ASSERT_NE(map->getCampaignArmy(12), nullptr);
    // The model had not met march 12 before, so a speed-up notice both stores an unknown march and
    // marks it.
    EXPECT_TRUE(map->getCampaignArmy(12)->m_isSpeedUp);

    // A delete only changes the stored state; the screen removes the march.
    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_army_del);
    *change.mutable_m_army() = army(11, kSelf, 6, {1, 1}, {5, 5});
    node(change);
    ASSERT_NE(map->getCampaignArmy(11), nullptr);
    // Wire state 6 arrives as E_ArriveHome. The entry must still be there, because the screen
    // needs it to finish the march.
    EXPECT_EQ(map->getCampaignArmy(11)->m_state, DataStruct::CampaignArmy::E_ArriveHome);
    // The delete is passed on as an ordinary redraw of 11, which is how the screen learns of the
    // new state.
    EXPECT_EQ(redrawn, (std::vector<int>{11, 12, 11}));
}

// Sends the same building three times. The first notice redraws the territory because the building
// is new, the second changes nothing, and the third flips the activity flag and redraws again.
TEST_F(BigMapProxyTest, GuildBuildingTerritoryIsRedrawnOnlyWhenItsActivityChanges) {
    MsgProto::MsgS2CNewNode change;
    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_build_update);
    auto* build = change.mutable_m_build();
    setView(build->mutable_m_pos(), 20, 20, 2, 2);
    build->set_m_bid(5);
    build->set_m_tid(57001);
    build->set_m_owner_id(9);
    node(change);
    EXPECT_EQ(ranges.size(), 1u) << "new building";
    // The outline is put into the stored record by hand, as the notice does not carry it. If an
    // update simply replaced the record, it would be lost, and without a redraw nothing would fill
    // it again.
    map->getMapElement<DataStruct::WorldBuild>(engine::Vec2(20, 20))->m_outline = {{1, 1}, {2, 2}};
    node(change);
    EXPECT_EQ(ranges.size(), 1u) << "same activity";
    EXPECT_EQ(map->getMapElement<DataStruct::WorldBuild>(engine::Vec2(20, 20))->m_outline.size(), 2u)
        << "the outline survives";
    build->set_m_is_active(true);
    node(change);
    EXPECT_EQ(ranges.size(), 2u);
    EXPECT_EQ(nodes.back().first, RK_guild_building);
}

TEST_F(BigMapProxyTest, ANoticeOfAnUnknownReasonIsSkipped) {
    // Reason 99 on the wire, with a city payload that reason 0 (the default) would misread as a march notice.
    MsgProto::MsgS2CNewNode known;
    setView(known.mutable_m_city()->mutable_m_pos(), 10, 10, 2, 2);
    // The reason is written as raw bytes because the typed setter takes only defined enum values.
    // 0x08 is the protobuf tag for field 1 as a varint, and 0x63 is 6 * 16 + 3 = 99. The known
    // message sets no reason of its own, so nothing after it overrides the 99.
    table.feed(MsgProto::MSG_MsgS2CNewNode, "\x08\x63" + bytesOf(known));
    EXPECT_TRUE(redrawn.empty());
    EXPECT_TRUE(nodes.empty());
    EXPECT_TRUE(map->campaigns().empty());

    // An absent reason still means the default: a new march.
    MsgProto::MsgS2CNewNode absent;
    *absent.mutable_m_army() = army(4, kOther, 0, {1, 1}, {2, 2});
    node(absent);
    EXPECT_EQ(redrawn, std::vector<int>{4});
}

// Protobuf hands out default values for an absent submessage, so a handler that did not check for
// it would work on tile (0, 0) or march id 0. Each reason is sent bare against a model where such
// a mistake would show.
TEST_F(BigMapProxyTest, ANoticeWithoutThePayloadOfItsReasonIsSkipped) {
    // What is held at tile (0, 0), where a default structure would land, before the bare notice comes.
    enum Resident { nothing, march, city, mine, tower, boss, build };
    using Notice = MsgProto::MsgS2CNewNode;
    // Reasons that create something start with an empty model, so a made-up element would raise
    // the count. Reasons that delete or invest start with a matching resident, so a wrong removal
    // or notice would show.
    const std::pair<Notice::ChgReson, Resident> cases[] = {
        {Notice::cr_army_new, nothing},    {Notice::cr_army_speedup, nothing},  {Notice::cr_army_del, march},
        {Notice::cr_city_new, nothing},    {Notice::cr_city_del, city},         {Notice::cr_invest_city, city},
        {Notice::cr_mine_update, nothing}, {Notice::cr_mine_del, mine},         {Notice::cr_invest_mine, mine},
        {Notice::cr_tower_add, nothing},   {Notice::cr_tower_update, tower},    {Notice::cr_tower_del, tower},
        {Notice::cr_invest_tower, tower},  {Notice::cr_boss_add, nothing},      {Notice::cr_boss_update, boss},
        {Notice::cr_boss_del, boss},       {Notice::cr_build_update, nothing},  {Notice::cr_build_del, build},
        {Notice::cr_invest_gbuild, build}, {Notice::cr_planet_update, nothing},
    };
    int warnings = 0;
    // Counts warnings alone, so other log levels cannot disturb the check for exactly one. The
    // returned handle is kept in a variable for the rest of the test.
    const auto log = engine::observeLog([&warnings](engine::LogLevel level, const std::string&) {
        if (level == engine::LogLevel::warning) ++warnings;
    });
    for (const auto& [reason, resident] : cases) {
        // clear() also drops the hooks, so the two that the checks depend on are installed again
        // for each case.
        map->clear();
        map->onRefreshNode = [this](int kind, const engine::Vec2& tile) { nodes.emplace_back(kind, tile); };
        map->onRefreshCampaign = [this](int id) { redrawn.push_back(id); };
        MsgProto::MsgS2CAckDstView answer;
        switch (resident) {
            case nothing: break;
            // Id 0 is what an absent army would read as, so a careless delete would hit this very
            // march. It is the player's own, so it goes to the redraw hook.
            case march: *answer.add_m_armys() = army(0, kSelf, 0, {0, 0}, {1, 1}); break;
            case city: setView(answer.add_m_citys()->mutable_m_pos(), 0, 0, 1, 1); break;
            case mine: setView(answer.add_m_mines()->mutable_m_pos(), 0, 0, 1, 1); break;
            case tower: setView(answer.add_m_tower()->mutable_m_pos(), 0, 0, 1, 1); break;
            case boss: setView(answer.add_m_boss()->mutable_m_pos(), 0, 0, 1, 1); break;
            case build:
                setView(answer.add_m_build()->mutable_m_pos(), 0, 0, 2, 2);
                // The table id points at the row inserted in SetUp, and the 2x2 view agrees with
                // that row's size.
                answer.mutable_m_build(0)->set_m_tid(57001);
                break;
        }
        window(answer);
        // The counts are taken after the resident is in place, and the records are emptied, so
        // that what follows is due to the bare notice alone.
        const auto held = map->elements().size();
        const auto marches = map->campaigns().size();
        nodes.clear();
        redrawn.clear();
        warnings = 0;

        Notice bare;
        bare.set_m_reson(reason);
        node(bare);
        EXPECT_TRUE(nodes.empty()) << "reason " << reason;
        EXPECT_TRUE(redrawn.empty()) << "reason " << reason;
        EXPECT_EQ(map->elements().size(), held) << "reason " << reason;
        EXPECT_EQ(map->campaigns().size(), marches) << "reason " << reason;
        // Exactly one: the notice is neither dropped silently nor reported twice.
        EXPECT_EQ(warnings, 1) << "reason " << reason;
    }

    // Without a reason the notice is a new march, which needs its march too; the reasons that read nothing pass
    // quietly.
    warnings = 0;
    // The last case left no marches behind, so an empty list here shows that the default reason
    // did not create one.
    node(Notice());
    EXPECT_TRUE(map->campaigns().empty());
    EXPECT_EQ(warnings, 1);
    for (const auto reason : {Notice::cr_army_chg, Notice::cr_placeholder_update}) {
        Notice bare;
        bare.set_m_reson(reason);
        node(bare);
    }
    // Still the one warning from the notice without a reason: the two reasons in the loop add
    // none.
    EXPECT_EQ(warnings, 1);
}

// Sends a delete for a mine the model does not hold, then stores the mine and deletes it again.
// Only the second delete may reach the screen.
TEST_F(BigMapProxyTest, DeletesOnlyTellTheScreenAboutStoredElements) {
    MsgProto::MsgS2CNewNode change;
    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_mine_del);
    setView(change.mutable_m_mine()->mutable_m_pos(), 3, 3, 1, 1);
    node(change);
    EXPECT_TRUE(nodes.empty());

    // Only the reason changes; the mine payload set above stays in the message and is sent again.
    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_mine_update);
    node(change);
    change.set_m_reson(MsgProto::MsgS2CNewNode::cr_mine_del);
    node(change);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1], std::make_pair(static_cast<int>(RK_remove), engine::Vec2(3, 3)));
    // The first call still finds the mine, so the delete notice told the screen but left the
    // element stored. The screen takes it out with removeItem, which returns false once nothing is
    // left at the tile.
    EXPECT_TRUE(map->removeItem(engine::Vec2(3, 3)));
    EXPECT_FALSE(map->removeItem(engine::Vec2(3, 3)));
}

TEST_F(BigMapProxyTest, MarchesThatLeftTheWindow) {
    const engine::Rect view(10, 10, 10, 10);
    struct Case {
        int id;
        int state;
        engine::Vec2 from, to;
        bool stays;
    };
    // March 2 is the trap: extended backwards, its line drops 5 rows for every 10 columns, so from
    // (30, 30) it reaches y = 20 at x = 10, a corner of the window. The march itself never comes
    // near, so the test must use the segment and not the endless line.
    const Case cases[] = {
        {1, 0, {5, 15}, {25, 15}, true},    // moving through the window without ending in it
        {2, 0, {30, 30}, {40, 35}, false},  // moving far away (its line touches a corner)
        {3, 4, {15, 15}, {30, 30}, false},  // holding outside, though it started inside
        {4, 2, {30, 30}, {13, 13}, true},   // gathering inside
        {5, 1, {30, 10}, {30, 40}, false},  // returning beside the window
    };
    // One answer for each march: marches from earlier answers stay stored, so all five are present
    // when the window is checked.
    for (const auto& one : cases) {
        MsgProto::MsgS2CAckDstView answer;
        *answer.add_m_armys() = army(one.id, kOther, one.state, one.from, one.to);
        window(answer);
    }
    const auto gone = map->removeCampaign(view);
    std::vector<int> expected;
    for (const auto& one : cases) {
        EXPECT_EQ(map->getCampaignArmy(one.id) != nullptr, one.stays) << "march " << one.id;
        if (!one.stays) expected.push_back(one.id);
    }
    // The ids come back in the order of the cases, here 2, 3 and 5.
    EXPECT_EQ(gone, expected);
}

TEST_F(BigMapProxyTest, TransferSiteAndGuildPositions) {
    MsgProto::MsgS2CAckDstView answer;
    setView(answer.add_m_citys()->mutable_m_pos(), 10, 10, 2, 2);
    window(answer);
    // A 2x2 site at (9, 9) would cover 9..10 in both directions and run into the city at (10, 10).
    // At (12, 10) it starts just past the city's last column, 11.
    EXPECT_FALSE(map->checkTrasferCityRange(engine::Vec2(9, 9)));
    EXPECT_TRUE(map->checkTrasferCityRange(engine::Vec2(12, 10)));

    map->addAllianceBuildPosition(engine::Vec2(1, 1), 4);
    // Adding the same tile for the same guild twice must leave one entry, otherwise a single
    // removal would not empty the list.
    map->addAllianceBuildPosition(engine::Vec2(1, 1), 4);
    EXPECT_EQ(map->getAllianceBuildPosition(4).size(), 1u);
    map->removeAlliancePosition(4, engine::Vec2(1, 1));
    EXPECT_TRUE(map->getAllianceBuildPosition(4).empty());
}

TEST_F(BigMapProxyTest, RequestsCarryTheirFields) {
    RequestCatcher catcher;
    map->m_windowOrigin = engine::Vec2(4, 5);
    // The source corner comes from m_windowOrigin and the target from the argument. Fractions are
    // cut off, not rounded: 6.7 is sent as 6.
    map->refreshBigMap(engine::Vec2(6.7f, 8.2f), engine::Size(20, 30));
    const auto* view = catcher.last<MsgProto::MsgC2SReqDstView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(
        std::make_tuple(view->m_src_x(), view->m_src_y(), view->m_dst_x(), view->m_dst_y(), view->m_w(), view->m_h()),
        std::make_tuple(4u, 5u, 6u, 8u, 20u, 30u));

    map->trasferCity(BigMapProxy::kCostGoods, engine::Vec2(40, 41));
    const auto* transfer = catcher.last<MsgProto::MsgC2SReqTrasferCity>();
    ASSERT_NE(transfer, nullptr);
    // kCostGoods goes over the wire as 1.
    EXPECT_EQ(transfer->m_costtype(), 1u);
    EXPECT_EQ(transfer->m_pos().m_x(), 40u);
    EXPECT_EQ(transfer->m_pos().m_y(), 41u);
}

}  // namespace

namespace {

// Centring the map ends the follow, so the handler has to remember the followed march before it
// sends the centre action and open the follow again afterwards. If it read the id later, march 21
// would be lost.
TEST_F(BigMapProxyTest, AMarchAnswerCentresOnTheCityAndFollowsTheMarchAgain) {
    RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect = engine::Rect(40, 50, 2, 2);
    CampaignManager::getInstance()->openFollowCampaign(21);
    std::vector<engine::Rect> centred;
    // The screen ends following when it centres, as the real one does.
    const auto screen = EventManager::getInstance()->listen("BigMapLayer", [&](BaseMessage& message) {
        // Other messages to the same target are let through unseen; only the map action is checked
        // and recorded.
        if (const auto* action = message.as<BigMapAction>()) {
            EXPECT_EQ(action->action, BigMapAction::A_centre);
            centred.push_back(action->rect);
            CampaignManager::getInstance()->closeCurrentFollowCampaign();
        }
    });
    // The payload is empty: the rectangle comes from the role's own castle, not from the answer.
    table.feed(MsgProto::MSG_MsgS2CAckMarch, "");
    EXPECT_EQ(centred, std::vector<engine::Rect>{engine::Rect(40, 50, 2, 2)});
    EXPECT_EQ(CampaignManager::getInstance()->getFollowCampaignId(), 21);
    // TearDown resets the role id but not the castle, so the rectangle is put back here.
    RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect = engine::Rect();
}

}  // namespace
