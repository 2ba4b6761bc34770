// Bag queries and item use, equipment bonuses, speed-up requests, the player's rules and its small messages.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <string>

#include "player/PlayerFixture.h"
#include "player/PlayerTables.h"
#include "player/state/BagProxy.h"

namespace {

using namespace player_test;
using LM = LayerMessage;

// The tests write table rows and the shared player record directly, then call the proxies that
// read them. Results come back as return values, as messages collected in requests, or as notes
// sent to the layers. The fixture adds the item rows, so a bag test mostly has to say only what
// the player holds; rows for equipment and technologies are added where they are needed.
class Bag : public PlayerState {
protected:
    void SetUp() override {
        PlayerState::SetUp();
        // The first three numbers are the item's id, type and function type. The fourth is what
        // the speed-up list is sorted by: 300, 60 and 900 are out of order on purpose, so that the
        // sorted list 2, 1, 3 differs from the order of the ids.
        addGoods(1, 3, 5, 300);
        addGoods(2, 3, 5, 60);
        addGoods(3, 3, 5, 900);
        addGoods(4, 3, 3);
        addGoods(5, 1, 5, 0, {6});  // resource type 6 is none: a speed-up by its function type
        addGoods(6, 1, 0, 0, {2});  // a resource item
    }
    // Replaces the whole bag and keeps the order, repeated ids and zero counts as given. The
    // lookups depend on that order, which is why this takes a list and not a map.
    void hold(std::vector<std::pair<int, int>> goods) {
        auto& list = role().m_roleInfo.m_bag.m_goods;
        list.clear();
        for (const auto& [id, count] : goods) list.emplace_back(id, count);
    }
    BagProxy& bag() const { return *BagProxy::getInstance(); }
};

TEST_F(Bag, EntriesOfZeroPiecesArePassedOver) {
    // An update left item 4 at 0 pieces in front of a held speed-up of the same function type.
    hold({{4, 0}, {1, 2}, {4, 5}});
    // The search by function type passes over index 0 and ends at index 2 with 5 pieces, while the
    // search by id stops at the first entry of item 4, the empty one.
    ASSERT_NE(bag().getGoodsByFunType(3), nullptr);
    EXPECT_EQ(bag().getGoodsByFunType(3)->m_second, 5) << "the empty entry does not hide the held one";
    EXPECT_EQ(bag().getGoodsById(4)->m_second, 0) << "found by id, count 0 included";
    // Indexes count empty entries too, so item 1 is at 1 and not at 0. The list below leaves the
    // empty entry out and has 2 of the 3.
    EXPECT_EQ(bag().getGoodsIndexById(1), 1);
    EXPECT_EQ(bag().getGoodsList().size(), 2u);

    // Both ways of using an item must skip the empty entry and ask for the whole held stack, 5
    // pieces of item 4.
    bag().UseGoodsByTypeAndFunType(3, 3, false);
    bag().useGoodsByFunType(3);
    ASSERT_EQ(requests.size(), 2u) << "no request for 0 pieces";
    for (std::size_t i = 0; i < 2; ++i) {
        const auto* use = request<MsgProto::MsgC2SUseItem>(i);
        ASSERT_NE(use, nullptr);
        EXPECT_EQ(use->m_itemid(), 4u);
        EXPECT_EQ(use->m_itemnum(), 5u);
        // The has_ calls tell a field that was set to its default value from one that was never
        // set.
        EXPECT_TRUE(use->has_m_dst_type() && use->has_m_dst_val()) << "every field is set";
    }
    hold({{4, 0}});
    EXPECT_EQ(bag().getGoodsByFunType(3), nullptr);
    // Item 4 would fit this kind by its function type, so the answer is false only because no
    // piece is held.
    EXPECT_FALSE(bag().hasAnyAccelerateItem(1));
}

TEST_F(Bag, ListsUseTypesAndSpeedUps) {
    hold({{1, 1}, {2, 1}, {3, 1}, {6, 4}, {99, 1}});
    const auto sorted = bag().getGoodsListByType(3, 5);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(std::vector<int>({sorted[0].m_first, sorted[1].m_first, sorted[2].m_first}), std::vector<int>({2, 1, 3}));
    EXPECT_EQ(bag().getGoodsListByType(3, true).size(), 1u) << "the row-less item 99 counts for no type";
    // The use type comes from the item's row, not from the bag, which does not hold item 5 here.
    // Its parameter 6 names no resource, so function type 5 decides and gives 2; item 6 has a real
    // resource and gives 1; item 99 has no row and gives 0.
    EXPECT_EQ(bag().getItemUseType(5), 2);
    EXPECT_EQ(bag().getItemUseType(6), 1);
    EXPECT_EQ(bag().getItemUseType(99), 0);
    // The function type looked for is the timer kind plus 2: kind 3 is served by function type 5,
    // and kind 5 by 7 further down. Kind 1 would need function type 3, which this bag lacks.
    EXPECT_TRUE(bag().hasAnyAccelerateItem(3));
    EXPECT_FALSE(bag().hasAnyAccelerateItem(1));
    // The last timer kind, revival, is function type 7.
    addGoods(8, 3, 7);
    hold({{8, 1}});
    EXPECT_TRUE(bag().hasAnyAccelerateItem(5));
    EXPECT_FALSE(bag().hasAnyAccelerateItem(4));
    // Function type 2 is the exception to that step and is accepted for whatever kind is asked.
    addGoods(7, 3, 2);
    hold({{7, 1}});
    EXPECT_TRUE(bag().hasAnyAccelerateItem(9)) << "a general speed-up fits every kind";

    // The kind 3 at the end becomes the target type dt_build_train, and 102 is passed on unchanged
    // as the target value.
    bag().useItem(6, 2, 102, 3);
    const auto* use = request<MsgProto::MsgC2SUseItem>(0);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->m_dst_type(), MsgProto::MsgC2SUseItem::dt_build_train);
    EXPECT_EQ(use->m_dst_val(), 102u);
}

TEST_F(Bag, SpeedUpRequests) {
    SpeedUpProxy::getInstance()->useSpeedUp(102, 3, false, 5);
    SpeedUpProxy::getInstance()->useFreeSpeedUp(10005);
    const auto* spend = request<MsgProto::MsgC2SAccelerateUseGold>(0);
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(spend->m_dst_type(), MsgProto::MsgC2SAccelerateUseGold::dt_build_train);
    EXPECT_EQ(spend->m_dst_val(), 102u);
    // False is also the default of a bool field, so only this presence check shows that the choice
    // was really sent.
    EXPECT_TRUE(spend->has_m_b_use_gold());
    EXPECT_FALSE(spend->m_b_use_gold());
    EXPECT_EQ(spend->m_speedup_type(), MsgProto::EST_Soldier_Train);
    ASSERT_NE(request<MsgProto::MsgC2SReqBuildGoldFinish>(1), nullptr);
    EXPECT_EQ(request<MsgProto::MsgC2SReqBuildGoldFinish>(1)->m_buildid(), 10005u);
}

TEST_F(Bag, EquipmentBonusesAndLists) {
    addEquipBase(50, 2);
    // Values count in hundredths of a percent: 250 on a base of 1000 gives 1000 * 250 / 10000 =
    // 25.
    addEquipAttr(1, 168, 250);
    addEquipAttr(2, 102, 5);
    auto equips = EquipProxy::getInstance();
    DataStruct::Equip loose;
    loose.m_equipId = 1;
    loose.m_baseId = 50;
    DataStruct::Equip worn = loose;
    worn.m_equipId = 2;
    worn.m_state = DataStruct::Equip::ES_worn;
    // Attribute 77 has no row and must add nothing, so the sums below come from row 1 alone.
    worn.m_attrs = {1, 77};
    equips->insetEquip(loose);
    equips->insetEquip(worn);
    EXPECT_EQ(equips->getOnLoadEquipVoVectByPart(2)->m_equipId, 2u);
    EXPECT_EQ(equips->getEquipVoVectByPart(2).size(), 2u);
    // Two pieces are held, so 0 and 1 are the valid indexes; one step outside at either end gives
    // null.
    EXPECT_EQ(equips->getEquipVoByIndex(-1), nullptr);
    EXPECT_EQ(equips->getEquipVoByIndex(2), nullptr);
    // A row of type 168 adds to attributes 101 to 103, both ends included, and to nothing beside them.
    for (const auto& [attribute, added] : {std::pair{100, 0}, {101, 25}, {102, 25}, {103, 25}, {104, 0}}) {
        EXPECT_EQ(equips->getEquipPropeAddValue(1000, attribute), added) << attribute;
    }
    // Two rows of 0.05 % on 150: each adds 0.075, truncated every time.
    equips->getEquipVoById(2)->m_attrs = {2, 2};
    EXPECT_EQ(equips->getEquipPropeAddValue(150, 102), 0);

    // The same id with a new state replaces the stored piece at index 0 and does not append a
    // third one.
    DataStruct::Equip changed = loose;
    changed.m_state = DataStruct::Equip::ES_worn;
    equips->updateEquip(changed);
    EXPECT_EQ(equips->getEquipVoByIndex(0)->m_state, DataStruct::Equip::ES_worn) << "keeps its place";
    // Removal goes by equipment id, not by index, and the later piece moves up to index 0.
    equips->removeEquip(1);
    EXPECT_EQ(equips->getEquipVoByIndex(0)->m_equipId, 2u);

    // An id above 32 bits: cut to 32 bits it would arrive as 0.
    equips->breakEquip(1ull << 40);
    ASSERT_NE(request<MsgProto::MsgC2SReqEquipDecompose>(0), nullptr);
    EXPECT_EQ(request<MsgProto::MsgC2SReqEquipDecompose>(0)->m_equipid(), 1ull << 40);
    const auto white = EquipProxy::getColorByEquipQuality(0);
    const auto other = EquipProxy::getColorByEquipQuality(9);
    EXPECT_EQ(std::tuple(white.r, white.g, white.b), std::tuple(255, 255, 255));
    EXPECT_EQ(std::tuple(other.r, other.g, other.b), std::tuple(255, 127, 0));
}

TEST_F(Bag, ThePlayersRules) {
    auto& castle = role().m_roleInfo.m_castle;
    // A price of nothing sets no limit, so the answer is the largest 32-bit number.
    EXPECT_EQ(role().caculateMaxCntToConsume(0, 0, 0), 4294967295u);
    castle.m_food = 250;
    castle.m_iron = 90;
    // Whole pieces only, and the scarcest resource decides: 250 / 100 gives 2, and a second price
    // that cannot be paid even once brings it down to 0.
    EXPECT_EQ(role().caculateMaxCntToConsume(100, 0, 0), 2u);
    EXPECT_EQ(role().caculateMaxCntToConsume(100, 100, 0), 0u);
    // The low 32 bits of this amount are all zero, so a plain cast would give 0 in place of the
    // cap.
    castle.m_food = 1ull << 40;
    EXPECT_EQ(role().caculateMaxCntToConsume(1, 0, 0), 4294967295u) << "capped, not wrapped";

    EXPECT_FALSE(role().isResourceEnabled(RoleProxy::RT_food)) << "no main base";
    // Iron opens at exactly level 10, since 9 is still refused. Crystal is closed at 10 and open
    // at 15.
    for (const auto [level, iron, crystal] :
         {std::tuple{9, false, false}, std::tuple{10, true, false}, std::tuple{15, true, true}}) {
        // The main base is looked up under key 100; the first round creates the entry, which is
        // what makes food available.
        castle.m_builds[100].m_level = level;
        EXPECT_TRUE(role().isResourceEnabled(RoleProxy::RT_food));
        EXPECT_EQ(role().isResourceEnabled(RoleProxy::RT_iron), iron) << level;
        EXPECT_EQ(role().isResourceEnabled(RoleProxy::RT_crystal), crystal) << level;
    }
    EXPECT_FALSE(role().isResourceEnabled(3));

    auto& talents = role().m_roleInfo.m_talent.m_talents;
    talents[1203].m_talentId = 1203;
    EXPECT_EQ(role().getUsableTalentInfoByTalentTypeId(12)->m_talentId, 1203u);
    talents[1201].m_talentId = 1201;
    // Both ids belong to talent type 12, and the lower one is chosen although it was added later.
    EXPECT_EQ(role().getUsableTalentInfoByTalentTypeId(12)->m_talentId, 1201u);
    EXPECT_TRUE(role().isTalentMeetCondition(0));

    // Rows 300 and 302 share type 7. Holding 302 therefore also opens the earlier 300, and 302 is
    // the id reported for the type.
    addTechnology(300, 7, 1);
    addTechnology(302, 7, 1);
    castle.m_technology.m_techIds = {302};
    EXPECT_TRUE(role().isTechnologyOpen(300));
    EXPECT_FALSE(role().isTechnologyOpen(303)) << "no row";
    EXPECT_EQ(role().getTechnologyId(7), 302);

    int first = 0;
    // Callbacks are kept by owner, and both registrations use the same one.
    role().addCallBack([&first](const DataStruct::RoleInfo&) { first = 1; }, this);
    role().addCallBack([&first](const DataStruct::RoleInfo&) { first = 2; }, this);
    role().m_callBacks.at(this)(role().m_roleInfo);
    EXPECT_EQ(first, 1) << "the first registration stays";
    role().m_redPoints[6] = 3;
    role().m_events.emplace_back();
    role().clear();
    EXPECT_EQ(role().getUnreadCnt(6), 0);
    EXPECT_TRUE(role().m_callBacks.empty());
    EXPECT_EQ(role().m_events.size(), 1u) << "events stay over a logout";
}

TEST_F(Bag, ReadMarksEventsAndSearch) {
    // Type 0 is refused even with ids, and an empty id list is refused unless everything is to be
    // marked.
    role().sendMarkReadStateMsg(0, {5}, false);
    role().sendMarkReadStateMsg(1, {}, false);
    EXPECT_TRUE(requests.empty());
    role().sendMarkReadStateMsg(1, {}, true);
    role().sendMarkReadStateMsg(8, {4, 5}, false);
    const auto* all = request<MsgProto::MsgC2SReqReadRedPoint>(0);
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->m_isall());
    // The id list is present but empty when all are marked.
    EXPECT_TRUE(all->has_m_id());
    EXPECT_EQ(all->m_id().m_ids_size(), 0);
    EXPECT_EQ(request<MsgProto::MsgC2SReqReadRedPoint>(1)->m_id().m_ids_size(), 2);

    MsgProto::MsgS2CAckActivityInfo events;
    // Weekly events and activities arrive in separate lists but end up in one, sorted by opening
    // time: 100, 300, 500. The activity therefore lands between the two weekly events.
    for (const auto open : {500u, 100u}) events.add_m_weekly_activity()->set_m_open_time(open);
    events.add_m_activity_info()->set_m_open_time(300);
    const std::string body = events.SerializeAsString();
    role().handleMsgS2CAckActivityInfo(bytes(body), static_cast<unsigned short>(body.size()));
    ASSERT_EQ(role().m_events.size(), 3u);
    EXPECT_EQ(role().m_events[0].m_openTime, 100u);
    EXPECT_EQ(role().m_events[1].m_eventType, DataStruct::EventData::ET_activity);
    EXPECT_EQ(role().m_events[2].m_openTime, 500u);

    MsgProto::MsgS2CAckSearch search;
    search.set_m_search_type(2);
    search.mutable_m_pos()->set_m_x(12);
    search.mutable_m_pos()->set_m_y(40);
    const std::string found = search.SerializeAsString();
    role().HandleMsgS2CAckSearch(bytes(found), static_cast<unsigned short>(found.size()));
    ASSERT_EQ(notes.back().type, LM::MT_search_answered);
    int type = 0;
    float x = 0, y = 0;
    ASSERT_TRUE(notes.back().param->getParam(type, x, y));
    EXPECT_EQ(std::tuple(type, x, y), std::tuple(2, 12.0f, 40.0f));
}

}  // namespace
