// The login answer rebuilds the player from scratch on real bytes, starts its countdowns and announces the
// player; a second answer leaves only its own things; an answer that does not parse changes nothing.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <string>

#include "core/TimerKeys.h"
#include "engine/base/Log.h"
#include "player/PlayerFixture.h"
#include "player/PlayerTables.h"
#include "player/state/BagProxy.h"

namespace {

using namespace player_test;
using LM = LayerMessage;

// A full login answer is built by first(), turned into raw bytes by login() and handed to the
// player record, as it would come from the network. The tests then read the record, the proxies
// beside it, the timers and the notes, because one answer has to fill or start all of them.
// Logging in twice on the same objects shows what is replaced, and a cut-off answer shows that the
// old state stays whole. The table rows of SetUp() must be there before the login, which looks up
// the research tree and the level of the main base in them.
class LoginSnapshot : public PlayerState {
protected:
    void SetUp() override {
        PlayerState::SetUp();
        addTechnology(501, 5, 3);
        addBuild(10005, 100, 5);
    }

    bool login(const MsgProto::MsgS2CAckRoleInfo& answer) {
        const std::string body = answer.SerializeAsString();
        // The length is passed as 16 bits, so an answer built here has to stay below 65536 bytes.
        return role().initializeRoleInfo(bytes(body), static_cast<unsigned short>(body.size()));
    }

    static MsgProto::MsgS2CAckRoleInfo first() {
        MsgProto::MsgS2CAckRoleInfo answer;
        auto* role = answer.mutable_m_role();
        role->set_m_uid(3);
        role->set_m_strname("Vega");
        role->set_m_gold(1);  // the city's gold counts
        role->set_m_exp_level(70);
        auto* city = answer.mutable_m_city();
        city->set_m_ucityid(30);
        // Does not last: the main base built below is level 5, and the login puts that level in
        // place of this 2.
        city->set_m_utableid(2);
        city->set_m_gold(250);
        // This amount and the kill count after it do not fit in 32 bits, so a narrower field on
        // the way would show as a wrong number.
        city->set_m_food(1ull << 36);
        city->set_m_sum_kill_soldier(1ull << 35);
        // Both corners belong to the city: from x 10 to x 11 makes a width of 11 - 10 + 1 = 2.
        city->mutable_m_pos()->mutable_m_pos_from()->set_m_x(10);
        city->mutable_m_pos()->mutable_m_pos_from()->set_m_y(20);
        city->mutable_m_pos()->mutable_m_pos_to()->set_m_x(11);
        city->mutable_m_pos()->mutable_m_pos_to()->set_m_y(21);
        // Research in progress is kept apart from finished technologies: 501 only gets a timer,
        // while 400 below goes into the list of known ids.
        auto* research = city->mutable_m_tech()->mutable_m_lvup();
        research->set_m_tid(501);
        research->mutable_m_timer()->set_m_leftsecond(100);
        research->mutable_m_timer()->set_m_sumsecond(300);
        city->mutable_m_tech()->add_m_ids(400);
        // Both armies are stored, but only 21 still has seconds to run and gets a march timer.
        for (const auto [id, left] : {std::pair{21u, 40u}, std::pair{22u, 0u}}) {
            auto* army = city->add_m_armys()->mutable_m_move();
            army->set_m_uarmyid(id);
            army->set_m_uroleid(3);
            army->mutable_m_time()->set_m_leftsecond(left);
        }
        auto* soldier = city->add_m_soldier();
        soldier->set_m_usoldierid(7);
        soldier->set_m_usoldiernum(50);
        auto* main = city->add_m_build();
        // The id refers to the row added in SetUp(), where level 5 comes from; the message itself
        // carries no level.
        main->set_m_buildid(10005);
        main->set_m_state(MsgProto::RoleBuild::ebs_operate);
        auto* worker = city->add_m_worker();
        worker->set_m_isfree(true);
        // Item 12 comes with 0 pieces and must not reach the bag, so one entry is left of the two.
        for (const auto [id, count] : {std::pair{11u, 3u}, std::pair{12u, 0u}}) {
            auto* goods = city->mutable_m_bag()->add_m_items();
            goods->set_m_ukey(id);
            goods->set_m_uvalue(count);
        }
        city->mutable_m_talent()->add_m_talents()->set_m_tid(1201);
        // No cooldown is set, so it reads as 0; unlike a march, the skill gets its timer all the
        // same.
        city->mutable_m_skill()->add_m_skill()->set_m_sid(4001);
        auto* equip = city->mutable_m_equipbag()->add_m_equips();
        equip->set_m_equipid(77);
        city->mutable_m_equip_pos()->set_m_lv(4);
        auto* pool = city->mutable_m_speed_pool()->add_m_speedup();
        pool->set_m_speedup_type(MsgProto::EST_Build);
        pool->set_m_time_pool(600);
        city->mutable_m_monthly_card()->set_m_card_id(2);
        city->set_m_teamfight_id(6);
        return answer;
    }
};

TEST_F(LoginSnapshot, FillsTheRecordStartsItsTimersAndAnnouncesThePlayer) {
    // A warning from before the login, which the new answer must sweep away.
    role().m_battleWarnings.emplace_back();
    ASSERT_TRUE(login(first()));
    const auto& info = role().m_roleInfo;
    EXPECT_EQ(info.m_roleId, 3u);
    EXPECT_EQ(info.m_name, "Vega");
    EXPECT_EQ(info.m_gold, 250u);
    EXPECT_EQ(info.m_exp, 70u);
    EXPECT_EQ(info.m_killCount, 1ull << 35);
    EXPECT_EQ(info.m_castle.m_food, 1ull << 36);
    EXPECT_EQ(info.m_castle.m_rect.origin.x, 10);
    EXPECT_EQ(info.m_castle.m_rect.size.width, 2);
    EXPECT_EQ(info.m_castle.m_technology.m_techIds, std::vector<int>{400});
    EXPECT_EQ(info.m_castle.m_soldiers.at(7).m_count, 50u);
    EXPECT_EQ(info.m_castle.m_armies.size(), 2u);
    EXPECT_EQ(info.m_castle.m_workers.size(), 1u);
    EXPECT_TRUE(info.m_castle.m_workers[0].m_isFree);
    ASSERT_NE(BagProxy::getInstance()->getGoodsById(11), nullptr);
    EXPECT_EQ(BagProxy::getInstance()->getGoodsById(12), nullptr) << "an entry of 0 pieces is not stored";
    EXPECT_TRUE(info.m_talent.m_talents.contains(1201));
    EXPECT_EQ(EquipProxy::getInstance()->getRoleEquipCount(), 1);
    EXPECT_TRUE(info.m_equips.contains(77));
    EXPECT_EQ(info.m_equipPos.m_level, 4u);
    EXPECT_EQ(info.m_monthlyCard.m_cardId, 2u);
    EXPECT_EQ(info.m_castle.m_teamFightId, 6u);
    EXPECT_TRUE(role().m_battleWarnings.empty());
    // The main base's level is the city's level and its table id.
    EXPECT_EQ(role().getCastleLevel(), 5u);
    EXPECT_EQ(info.m_castle.m_level, 5u);
    EXPECT_EQ(info.m_castle.m_tableId, 5u);

    auto timers = TimerManager::getInstance();
    // The key ends in 3, the tree given as the last number of the technology row, and not in 501.
    // Two researches in one tree would therefore share a timer name.
    const auto* research = timers->getTimerItem(TimerKeys::of(TK_tech, 3));
    ASSERT_NE(research, nullptr) << "named after the row's tree, not its id";
    EXPECT_EQ(research->m_time, 100);
    EXPECT_EQ(research->m_total, 300);
    EXPECT_EQ(research->m_lastSecond, 101);
    EXPECT_NE(timers->getTimerItem(TimerKeys::of(TK_march, 21)), nullptr);
    EXPECT_EQ(timers->getTimerItem(TimerKeys::of(TK_march, 22)), nullptr) << "a march with 0 seconds left";
    EXPECT_NE(timers->getTimerItem(TimerKeys::of(TK_talent_skill, 4001)), nullptr) << "also with a cooldown of 0";
    // The pool sent as EST_Build is found under type 3, and EST_Tech in the next test under type
    // 4.
    ASSERT_NE(SpeedUpProxy::getInstance()->getSpeedUpVoByType(3), nullptr);

    const auto announced = sent("*");
    // Counted, not just looked for: announcing the player twice would make the listeners set
    // themselves up twice.
    EXPECT_EQ(std::count(announced.begin(), announced.end(), LM::MT_role_info_init), 1);
    EXPECT_EQ(sent("CScientificPopupLayer"), std::vector<LM::MessageType>{LM::MT_tech_research_changed});
}

TEST_F(LoginSnapshot, ASecondAnswerLeavesOnlyItsOwnThings) {
    ASSERT_TRUE(login(first()));
    // Armies, buildings and talents are left out on purpose, so whatever is found of them after
    // this login can only be left over from the first.
    MsgProto::MsgS2CAckRoleInfo second;
    second.mutable_m_role()->set_m_uid(4);
    auto* city = second.mutable_m_city();
    auto* goods = city->mutable_m_bag()->add_m_items();
    goods->set_m_ukey(13);
    goods->set_m_uvalue(1);
    city->mutable_m_equipbag()->add_m_equips()->set_m_equipid(78);
    auto* pool = city->mutable_m_speed_pool()->add_m_speedup();
    pool->set_m_speedup_type(MsgProto::EST_Tech);
    pool->set_m_time_pool(300);
    ASSERT_TRUE(login(second));

    const auto& info = role().m_roleInfo;
    EXPECT_EQ(info.m_roleId, 4u);
    ASSERT_EQ(info.m_bag.m_goods.size(), 1u);
    EXPECT_EQ(info.m_bag.m_goods[0].m_first, 13);
    EXPECT_TRUE(info.m_castle.m_armies.empty());
    EXPECT_TRUE(info.m_castle.m_builds.empty());
    EXPECT_TRUE(info.m_talent.m_talents.empty());
    EXPECT_EQ(info.m_equips.size(), 1u);
    // The equipment proxy keeps its own list beside the map in the record, so both have to be
    // emptied before the new piece goes in.
    ASSERT_EQ(EquipProxy::getInstance()->getRoleEquipCount(), 1);
    EXPECT_EQ(EquipProxy::getInstance()->getEquipVoByIndex(0)->m_equipId, 78u);
    EXPECT_EQ(SpeedUpProxy::getInstance()->getSpeedUpVoByType(3), nullptr) << "the first account's pool is gone";
    ASSERT_NE(SpeedUpProxy::getInstance()->getSpeedUpVoByType(4), nullptr);
    EXPECT_EQ(SpeedUpProxy::getInstance()->getSpeedUpVoByType(4)->m_seconds, 300u);
}

TEST_F(LoginSnapshot, AnAnswerThatDoesNotParseChangesNothing) {
    ASSERT_TRUE(login(first()));
    // The first login has sent its own notes; without this they would hide whether the failed one
    // sent any.
    notes.clear();
    std::string body = first().SerializeAsString();
    // The cut falls inside the nested city message, whose stated length then runs past the end of
    // the bytes, so protobuf refuses the whole answer.
    body.resize(body.size() / 2);
    const auto quiet = engine::observeLog([](engine::LogLevel, const std::string&) {});
    EXPECT_FALSE(role().initializeRoleInfo(bytes(body), static_cast<unsigned short>(body.size())));
    EXPECT_EQ(role().m_roleInfo.m_name, "Vega");
    // This is the one stored item of the first answer, so the old bag was not cleared before the
    // parse failed.
    EXPECT_EQ(role().m_roleInfo.m_bag.m_goods.size(), 1u);
    EXPECT_EQ(EquipProxy::getInstance()->getRoleEquipCount(), 1);
    EXPECT_NE(SpeedUpProxy::getInstance()->getSpeedUpVoByType(3), nullptr);
    EXPECT_TRUE(notes.empty()) << "nothing is announced";
    // Zero bytes parse as a message with every field at its default. This check comes last because
    // it succeeds and replaces the player that the checks above look at.
    EXPECT_TRUE(role().initializeRoleInfo(nullptr, 0)) << "an empty answer is a valid, empty player";
}

}  // namespace
