// The player update (message 103) on real bytes: the kinds of the player record, marches, warnings, talents,
// equipment and speed-up pools, with what each one tells the screens.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/talent.pb.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/MessageTable.h"
#include "config/rows/TalentItem.h"
#include "core/TimerKeys.h"
#include "engine/base/Log.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"
#include "player/PlayerFixture.h"
#include "player/UpdateBytes.h"
#include "world/state/BigMapProxy.h"

namespace {

using namespace player_test;
using Kind = MsgProto::MsgS2CUpdateRoleInfo;
using LM = LayerMessage;

// Feeds hand-packed update bodies to the role proxy and checks the state it holds afterwards
// together with the messages that the fixture's listeners caught. A body is a list of kind and
// value pairs handled in order, so several pairs in one body also test their sequence and that one
// pair leaves the next intact. Proxies, tables and timers are shared singletons: the fixture
// resets them around each test, but within a test a later body builds on what earlier ones left.
// Expected message lists are compared in order.
class RoleUpdate : public PlayerState {
protected:
    // Calls the handler directly, without the message number that a frame starts with. The length
    // travels as an unsigned short, so a body has to stay below 65536 bytes.
    void send(const std::vector<Pair>& pairs) {
        const std::string body = updateBody(pairs);
        role().handleMsgS2CUpdateRoleInfo(bytes(body), static_cast<unsigned short>(body.size()));
    }
    // Refers to the live record, not a snapshot, so a reference taken from it before a send shows
    // the new state afterwards.
    const DataStruct::RoleInfo& info() const { return role().m_roleInfo; }
};

TEST_F(RoleUpdate, ArrivesThroughTheMessageTable) {
    MessageHandle registry;
    registerMessageTable(registry);
    const std::string body = updateBody({{Kind::E_Gold, le32(321)}, {Kind::E_role_lv, le32(4)}});
    // A frame is the message number in two bytes followed by the body. The registry needs that
    // number to find the handler, which is why this test adds it and send() does not.
    std::string frame = le(MsgProto::MSG_MsgS2CUpdateRoleInfo, 2) + body;
    registry.handSocketPacket(NetworkPacket(bytes(frame), static_cast<std::uint16_t>(frame.size())));
    EXPECT_EQ(info().m_gold, 321u);
    EXPECT_EQ(info().m_level, 4u);
    // Broadcasts follow the order of the pairs in the body: gold first, then the level.
    EXPECT_EQ(sent("*"), (std::vector<LM::MessageType>{LM::MT_gold_changed, LM::MT_role_lv_changed}));
}

TEST_F(RoleUpdate, SingleNumbersAndTheirMessages) {
    struct Case {
        int kind;
        std::string value;
        // Widens each field to 64 bits for one common comparison. That also exposes a wrong sign:
        // a kill count read as a signed 32-bit number would turn 0x80000000 into
        // 0xFFFFFFFF80000000 here and miss the expected value.
        std::function<std::uint64_t(const DataStruct::RoleInfo&)> field;
        std::uint64_t expected;
        // The complete list of broadcasts for the pair. An empty list, as for the two team fight
        // ids, demands that the value is stored without any broadcast.
        std::vector<LM::MessageType> broadcast;
    };
    const std::vector<Case> cases = {
        {Kind::E_Power, le32(1234), [](auto& r) { return r.m_power; }, 1234, {LM::MT_power_changed}},
        {Kind::E_Gold, le32(88), [](auto& r) { return r.m_gold; }, 88, {LM::MT_gold_changed}},
        {Kind::E_role_lv, le32(12), [](auto& r) { return r.m_level; }, 12, {LM::MT_role_lv_changed}},
        {Kind::E_role_exp, le32(4000), [](auto& r) { return r.m_exp; }, 4000, {LM::MT_role_exp_changed}},
        {Kind::E_update_avatar, le32(3), [](auto& r) { return r.m_avatar; }, 3, {LM::MT_role_avatar_changed}},
        {Kind::E_vip_lv, le32(5), [](auto& r) { return r.m_castle.m_vipLevel; }, 5, {LM::MT_vip_lv_changed}},
        {Kind::E_vip_exp, le32(600), [](auto& r) { return r.m_castle.m_vipExp; }, 600, {LM::MT_vip_exp_changed}},
        {Kind::E_Search_Count_Update,
         le32(9),
         [](auto& r) { return r.m_castle.m_searchCount; },
         9,
         {LM::MT_search_count_reset}},
        // Read unsigned: 2^31 kills stay 2^31.
        {Kind::E_update_killsoldier,
         le32(0x80000000u),
         [](auto& r) { return r.m_killCount; },
         0x80000000ull,
         {LM::MT_player_kill_changed}},
        {Kind::E_teamfight_id, le32(41), [](auto& r) { return r.m_castle.m_teamFightId; }, 41, {}},
        {Kind::E_teamfight_armyid, le32(42), [](auto& r) { return r.m_castle.m_teamFightArmyId; }, 42, {}},
        {Kind::E_talentpoint, le32(7), [](auto& r) { return r.m_talent.m_point; }, 7, {LM::MT_talent_point_changed}},
        {Kind::E_talentpoint_use,
         le32(2),
         [](auto& r) { return r.m_talent.m_pointUsed; },
         2,
         {LM::MT_talent_point_used}},
        // More bytes than the width: the first four count.
        {Kind::E_Gold, le32(5) + "zz", [](auto& r) { return r.m_gold; }, 5, {LM::MT_gold_changed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starts each case from a cleared player, so a value left by an earlier case cannot
        // satisfy a later one; gold, for instance, appears twice. The notes are emptied after the
        // reset because resetAll does not touch them, and whatever the reset itself announces must
        // not count.
        resetAll();
        notes.clear();
        send({{c.kind, c.value}});
        EXPECT_EQ(c.field(info()), c.expected);
        EXPECT_EQ(sent("*"), c.broadcast);
    }
}

TEST_F(RoleUpdate, ShortValuesAndUnknownOrIgnoredKindsAreSkipped) {
    // Held in a named variable so that the log observer lasts to the end of the test instead of
    // ending with this statement.
    const auto quiet = engine::observeLog([](engine::LogLevel, const std::string&) {});
    // Gold and food start at non-zero amounts, so a value that was skipped can be told from one
    // that was overwritten with zero.
    role().m_roleInfo.m_gold = 10;
    role().m_roleInfo.m_castle.m_food = 100;
    std::vector<int> kinds = {Kind::E_Gold, 250, Kind::E_Train, Kind::E_food, Kind::E_Power};
    // Kinds and values match by position: gold gets three bytes, kind 250 gets le32(1), E_Train
    // gets "x", food gets four bytes where eight are needed, and power gets 300. Power comes last
    // on purpose: if a skipped kind did not use up its own value, power would take one of the
    // earlier values instead of 300.
    const std::string body = updateBody(kinds, {std::string("\x01\x02\x03", 3), le32(1), "x", le32(7), le32(300)});
    role().handleMsgS2CUpdateRoleInfo(bytes(body), static_cast<unsigned short>(body.size()));
    EXPECT_EQ(info().m_gold, 10u) << "3 bytes are no gold amount";
    EXPECT_EQ(info().m_castle.m_food, 100u) << "4 bytes are no food amount";
    EXPECT_EQ(info().m_power, 300u) << "the pair after them keeps its own value";
    EXPECT_EQ(sent("*"), std::vector<LM::MessageType>{LM::MT_power_changed});
}

TEST_F(RoleUpdate, ResourcesTellTheDirectionAndTheChange) {
    role().m_roleInfo.m_castle.m_food = 500;
    // Starting from 500, the first food value changes nothing and still counts as an increase, by
    // 0. The second drops to 200, a decrease of 300. Crystal rises from 0 to 2^40, which does not
    // fit in 32 bits.
    send({{Kind::E_food, le64(500)}, {Kind::E_food, le64(200)}, {Kind::E_Crystal, le64(1ull << 40)}});
    EXPECT_EQ(info().m_castle.m_food, 200u);
    EXPECT_EQ(info().m_castle.m_crystal, 1ull << 40);
    // Stops the test before the loop indexes three notes. The count covers the named channels of
    // the fixture as well as the broadcasts, so it also shows that none of those channels was
    // told.
    ASSERT_EQ(notes.size(), 3u);
    const std::vector<std::pair<bool, std::uint64_t>> expected = {{true, 0}, {false, 300}, {true, 1ull << 40}};
    for (std::size_t i = 0; i < 3; ++i) {
        bool increased = false;
        std::uint64_t change = 0;
        // The change is an unsigned amount and the flag alone carries its direction. A message
        // without a parameter, or with one of other types, ends the test here.
        ASSERT_TRUE(notes[i].param && notes[i].param->getParam(increased, change));
        EXPECT_EQ(std::make_pair(increased, change), expected[i]);
    }
    EXPECT_EQ(sent("*"),
              (std::vector<LM::MessageType>{LM::MT_food_changed, LM::MT_food_changed, LM::MT_crystal_changed}));
}

TEST_F(RoleUpdate, NameAndBinding) {
    // The explicit length of 5 keeps the zero byte and the letter after it; built from the literal
    // alone, the string would end after "Ann".
    const std::string name("Ann\0e", 5);
    send({{Kind::E_update_name, name}});
    EXPECT_EQ(info().m_name, name) << "the value's bytes exactly";
    EXPECT_EQ(sent("*"), std::vector<LM::MessageType>{LM::MT_role_name_changed});

    struct Case {
        std::string value;
        bool bound;
    };
    // Among these values only the full four-byte zero unbinds. An empty value and a single byte
    // are too short to be a number, and both bind.
    for (const auto& c : {Case{"", true}, Case{"\x01", true}, Case{le32(0), false}, Case{le32(1), true}}) {
        // The flag starts as the opposite of what is expected, so an update that did nothing would
        // fail.
        role().m_roleInfo.m_isBindAccount = !c.bound;
        send({{Kind::E_isbind_account, c.value}});
        EXPECT_EQ(info().m_isBindAccount, c.bound) << c.value.size() << " bytes";
    }
    // A kind without any value on the wire still binds.
    role().m_roleInfo.m_isBindAccount = false;
    // Lists one kind and no values at all, which send() cannot express because each of its pairs
    // carries a value. The empty string in the cases above was still a value, of length zero.
    const std::string body = updateBody({Kind::E_isbind_account}, {});
    role().handleMsgS2CUpdateRoleInfo(bytes(body), static_cast<unsigned short>(body.size()));
    EXPECT_TRUE(info().m_isBindAccount);
}

TEST_F(RoleUpdate, RechargesRedPointsAndMonthlyCard) {
    MsgProto::RechargeVector recharges;
    auto* bought = recharges.add_m_recharge_vec();
    bought->set_m_productid("gold.pack");
    bought->set_m_total_cnt(3);
    MsgProto::RedPoint points;
    auto* point = points.add_m_redpoint();
    point->set_m_redtype(MsgProto::ERPT_Item);
    point->set_m_count(4);
    // A red-point kind from a newer server: counted nowhere.
    std::string unknownPoint = '\x08' + varint(99) + '\x10' + varint(5);
    // Appends one more entry to the serialised list by hand. 0x0A is field 1 with wire type 2 (1 *
    // 8 + 2), so a length and that many bytes follow; inside the entry, 0x08 and 0x10 are the
    // varint fields 1 and 2, here the kind 99 and the count 5. A parser adds the entry to the same
    // repeated field as the known point.
    std::string withUnknown = serialised(points) + '\x0A' + varint(unknownPoint.size()) + unknownPoint;
    MsgProto::MonthlyCard card;
    card.set_m_card_id(7);
    card.add_m_state()->set_m_id(70);

    // The same card is sent twice so that scores piling up across updates would show as 2 instead
    // of 1. The empty red-point value comes last: the count of 4 has to survive it, yet the update
    // is still announced.
    send({{Kind::E_RechargeInfo_Update, serialised(recharges)},
          {Kind::E_RedPoint, withUnknown},
          {Kind::E_MonthlyCard_Update, serialised(card)},
          {Kind::E_MonthlyCard_Update, serialised(card)},
          {Kind::E_RedPoint, ""}});
    ASSERT_NE(role().getRechargeInfoByProductId("gold.pack"), nullptr);
    EXPECT_EQ(role().getRechargeInfoByProductId("gold.pack")->m_totalCount, 3u);
    EXPECT_EQ(role().getUnreadCnt(DataStruct::RPT_items), 4);
    EXPECT_EQ(role().m_redPoints.size(), 1u) << "the unknown kind is not counted as kind 0";
    EXPECT_EQ(info().m_monthlyCard.m_cardId, 7u);
    EXPECT_EQ(info().m_monthlyCard.m_scores.size(), 1u) << "each update starts from a fresh card";
    // Five pairs give five broadcasts. Card 7 is announced as a mission change when it first
    // arrives and as a score change when the same card comes again.
    EXPECT_EQ(sent("*"), (std::vector<LM::MessageType>{LM::MT_recharge_info_changed, LM::MT_red_point_changed,
                                                       LM::MT_monthly_card_mission, LM::MT_monthly_card_score,
                                                       LM::MT_red_point_changed}));
}

TEST_F(RoleUpdate, SpeedUpPools) {
    MsgProto::Speedup pool;
    pool.set_m_speedup_type(MsgProto::EST_Build);
    pool.set_m_time_pool(600);
    // Copies the pool to keep its type and changes only the seconds, so the second update meets
    // the entry that the first one made.
    MsgProto::Speedup spent = pool;
    spent.set_m_time_pool(0);
    send({{Kind::E_Speedup, serialised(pool)}});
    ASSERT_NE(SpeedUpProxy::getInstance()->getSpeedUpVoByType(3), nullptr);
    EXPECT_EQ(SpeedUpProxy::getInstance()->getSpeedUpVoByType(3)->m_seconds, 600u);
    // An empty pool keeps its entry with 0 seconds rather than losing it. Type 42 is written as
    // raw bytes, field 1 and then field 2, because the schema has no name for it. It adds no entry
    // and no broadcast: the two expected messages belong to the 600 and the 0.
    send({{Kind::E_Speedup, serialised(spent)}, {Kind::E_Speedup, '\x08' + varint(42) + '\x10' + varint(9)}});
    EXPECT_EQ(SpeedUpProxy::getInstance()->getSpeedUpVoByType(3)->m_seconds, 0u);
    EXPECT_EQ(SpeedUpProxy::getInstance()->m_speedUps.size(), 1u) << "an unknown type is no common pool";
    EXPECT_EQ(sent("*"), (std::vector<LM::MessageType>{LM::MT_speedup_changed, LM::MT_speedup_changed}));
}

TEST_F(RoleUpdate, EquipmentWearAndRemoval) {
    MsgProto::Equip piece;
    // An id above 32 bits: cut down to 32 bits, 2^33 would become 0, and the lookups below would
    // miss the piece.
    piece.set_m_equipid(1ull << 33);
    piece.set_m_equipbaseid(5);
    piece.add_m_equipattrs(9);
    auto equips = EquipProxy::getInstance();
    // Starts from a value other than WC_none, so the check after the first update proves that the
    // handler wrote the field.
    equips->m_wearChange = EquipProxy::WC_taken_off;

    send({{Kind::E_fun_equip_update, serialised(piece)}});
    EXPECT_EQ(equips->m_wearChange, EquipProxy::WC_none) << "a piece won just now changes no wear";
    ASSERT_EQ(equips->getRoleEquipCount(), 1);
    EXPECT_TRUE(info().m_equips.contains(1ull << 33));

    // The wear change compares the new state with the one held before. Not worn to worn gives
    // WC_put_on, worn to worn gives WC_none, and worn to not worn gives WC_taken_off. The updates
    // therefore have to run in this order, each relying on the previous one.
    piece.set_m_equip_state(MsgProto::Equip::EES_wear);
    send({{Kind::E_fun_equip_update, serialised(piece)}});
    EXPECT_EQ(equips->m_wearChange, EquipProxy::WC_put_on);
    EXPECT_EQ(equips->getEquipVoById(1ull << 33)->m_state, DataStruct::Equip::ES_worn);
    send({{Kind::E_fun_equip_update, serialised(piece)}});
    EXPECT_EQ(equips->m_wearChange, EquipProxy::WC_none);
    piece.set_m_equip_state(MsgProto::Equip::EES_non);
    send({{Kind::E_fun_equip_update, serialised(piece)}});
    EXPECT_EQ(equips->m_wearChange, EquipProxy::WC_taken_off);
    // One message for each of the four updates, including the one that repeated the worn state.
    EXPECT_EQ(sent("EquipBagLayer").size(), 4u);

    notes.clear();
    // The removal carries the full 64-bit id in eight bytes, while the position level is a
    // four-byte number.
    send({{Kind::E_fun_equip_del, le64(1ull << 33)}, {Kind::E_fun_equip_pos_lv, le32(3)}});
    EXPECT_EQ(equips->getRoleEquipCount(), 0);
    EXPECT_FALSE(info().m_equips.contains(1ull << 33));
    EXPECT_EQ(info().m_equipPos.m_level, 3u);
    for (const char* channel : {"SelectEquipLayer", "EquipBagLayer", "BagLayer"})
        EXPECT_EQ(sent(channel).front(), LM::MT_equip_list_refresh) << channel;
    // The list refreshes went to the three named channels; this single broadcast is all that the
    // two pairs send to everyone.
    EXPECT_EQ(sent("*"), std::vector<LM::MessageType>{LM::MT_equip_info_refresh});
}

TEST_F(RoleUpdate, TalentsReplaceTheirOwnTypeAndSkillsTime) {
    MsgProto::RoleTalent all;
    all.set_m_point(5);
    all.add_m_talents()->set_m_tid(1201);
    // Talents are held by id, so the repeated 1201 takes one place and the three entries leave two
    // talents. No talent rows are filed yet: taking over the whole list does not depend on the
    // table.
    all.add_m_talents()->set_m_tid(1201);
    all.add_m_talents()->set_m_tid(1301);
    send({{Kind::E_talentAll, serialised(all)}});
    EXPECT_EQ(info().m_talent.m_talents.size(), 2u);
    EXPECT_EQ(info().m_talent.m_point, 5u);

    // One talent replaces the held level of its own type and leaves the other types alone.
    auto* store = ItemManager::getInstance().get();
    // A single talent update names only an id, and the table row supplies its type. 1201 and 1202
    // share type 12 while 1301 has type 13, so 1202 pushes out 1201 and leaves 1301 in place.
    for (const auto& [id, type] : {std::pair{1201, 12}, {1202, 12}, {1301, 13}}) {
        TableProto::talent row;
        row.set_m_talentid(id);
        row.set_m_talenttype(type);
        store->insertItem(Item::IT_talent, std::make_unique<TalentItem>(row), false);
    }
    MsgProto::TalentInfo next;
    next.set_m_tid(1202);
    next.set_m_state(MsgProto::TalentInfo::e_work);
    send({{Kind::E_talent, serialised(next)}});
    const auto& talents = info().m_talent.m_talents;
    EXPECT_EQ(talents.size(), 2u);
    EXPECT_FALSE(talents.contains(1201));
    ASSERT_TRUE(talents.contains(1202));
    EXPECT_EQ(talents.at(1202).m_state, MsgProto::TalentInfo::e_work);
    EXPECT_TRUE(talents.contains(1301));

    MsgProto::RoleTalentSkill skill;
    skill.set_m_sid(4011);
    skill.mutable_m_cd()->set_m_leftsecond(30);
    send({{Kind::E_talentskill, serialised(skill)}});
    // The skill's own id is part of the timer key, so the countdown is looked up by 4011.
    const auto* timer = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_talent_skill, 4011));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->m_time, 30);
    // The last second starts one above the remaining time: 31 for a countdown of 30.
    EXPECT_EQ(timer->m_lastSecond, 31);
    EXPECT_EQ(sent("BigMapLayer"), std::vector<LM::MessageType>{LM::MT_gank_frame_remove});
    // Only the last broadcast is compared, since the two talent updates above were recorded in the
    // same notes.
    EXPECT_EQ(sent("*").back(), LM::MT_talent_skill_used);
}

TEST_F(RoleUpdate, IncomingAttackWarnings) {
    MsgProto::IntelligenceVec list;
    auto* first = list.add_m_intelligence_vec();
    first->mutable_m_commander()->set_m_armyid(8);
    first->set_m_type(MsgProto::Intelligence::ET_Fight);
    list.add_m_intelligence_vec()->mutable_m_commander()->set_m_armyid(9);
    MsgProto::ArmyTimeInfo time;
    time.set_m_armyid(9);
    time.mutable_m_timer()->set_m_dsttime(5000);
    // The pairs depend on their order. The list brings armies 8 and 9, the time message then sets
    // the arrival of 9 to 5000, and the removal of 8 leaves 9 alone. Army 77 was never listed, so
    // its removal must do nothing.
    send({{Kind::E_Event_Movetome_enermy, serialised(list)},
          {Kind::E_Movetome_Army_Time, serialised(time)},
          {Kind::E_Movetome_enermy_Del, le32(8)},
          {Kind::E_Movetome_enermy_Del, le32(77)}});
    ASSERT_EQ(role().m_battleWarnings.size(), 1u);
    EXPECT_EQ(role().m_battleWarnings.front().m_commander.m_armyId, 9u);
    EXPECT_EQ(role().m_battleWarnings.front().m_arriveTime, 5000u);
    EXPECT_TRUE(role().isBattleWarning());
    // The "off" message goes out although army 9 is still held, so a listener cannot read it as an
    // empty list; isBattleWarning() answers that question.
    EXPECT_EQ(sent("*"), (std::vector<LM::MessageType>{LM::MT_warning_list_on, LM::MT_warning_list_off}));
    EXPECT_EQ(sent("CastleBuild").size(), 2u) << "an unknown army changes nothing";
}

TEST_F(RoleUpdate, OwnMarchesAndTheirTimers) {
    // Matches the role id in the march below, which makes it the player's own. It has to be set
    // before the first update.
    role().m_roleInfo.m_roleId = 3;
    MsgProto::RoleArmy army;
    army.mutable_m_move()->set_m_uarmyid(21);
    army.mutable_m_move()->set_m_uroleid(3);
    army.mutable_m_move()->mutable_m_time()->set_m_leftsecond(90);
    army.mutable_m_move()->mutable_m_time()->set_m_sumsecond(120);
    send({{Kind::E_army_update, serialised(army)}});
    ASSERT_TRUE(role().isCampaignExist(21));
    const auto key = TimerKeys::of(TK_march, 21);
    ASSERT_NE(TimerManager::getInstance()->getTimerItem(key), nullptr);
    // The timer's total is the whole march, 120 seconds, not the 90 that are left.
    EXPECT_EQ(TimerManager::getInstance()->getTimerItem(key)->m_total, 120);

    // A fight keeps the running timer as it is.
    army.mutable_m_move()->set_m_estate(MsgProto::WorldArmy::E_Fight);
    // A different remaining time makes the rule visible: had the fight restarted the timer, it
    // would read 10 instead of 90.
    army.mutable_m_move()->mutable_m_time()->set_m_leftsecond(10);
    send({{Kind::E_army_update, serialised(army)}});
    EXPECT_EQ(TimerManager::getInstance()->getTimerItem(key)->m_time, 90);

    // The world map gets the march home while it is still held, and it is removed afterwards.
    std::vector<std::pair<int, bool>> handed;
    // The callback runs inside the removal, so it can look into the army map at that very moment.
    // Its flag is true only if the march is still held and the held copy already has the state
    // that was handed over.
    BigMapProxy::getInstance()->onCampaignTime = [this, &handed](const DataStruct::CampaignArmy& march) {
        const auto& armies = info().m_castle.m_armies;
        const auto held = armies.find(static_cast<int>(march.m_armyId));
        handed.emplace_back(march.m_state, held != armies.end() && held->second.m_state == march.m_state);
    };
    send({{Kind::E_army_del, le32(21)}, {Kind::E_army_del, le32(22)}});
    // The callback refers to a local vector and to this test object, while the map proxy outlives
    // both. The fixture does not reset this member, so the test has to clear it.
    BigMapProxy::getInstance()->onCampaignTime = nullptr;
    // Exactly one march is handed over: army 22 was never held, so its removal reaches neither the
    // map nor the screens.
    EXPECT_EQ(handed, (std::vector<std::pair<int, bool>>{{DataStruct::CampaignArmy::E_ArriveHome, true}}));
    EXPECT_FALSE(role().isCampaignExist(21));
    EXPECT_EQ(sent("*"),
              (std::vector<LM::MessageType>{LM::MT_soldier_changed, LM::MT_army_changed, LM::MT_soldier_changed,
                                            LM::MT_army_changed, LM::MT_army_changed}));
}

}  // namespace
