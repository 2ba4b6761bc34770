// The local server's profiles and rename over a real socket: the player's own sheet agrees with itself and with
// the city (power and its parts, the VIP's privileges, the wall, the march limits) and follows each source of its
// figures (a research, a VIP level, a talent, a won battle); another commander's combat figures agree with each
// other; a name it cannot take is refused with the matching error notice and nothing is used up; a good one takes one
// rename item and comes back as the new name.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/magic.pb.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/Reports.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace {

using Error = MsgProto::MsgS2CNotifyError;

constexpr std::uint32_t kRenameGoods = 103050;

using Num = MsgProto::CityAllNumDef;

class PlayerFeatureTest : public PlayerServerTest {
protected:
    std::map<int, MsgProto::CityAllNumDef> ownSheet();
    std::string name() const {
        const auto lock = m_server->lock();
        return m_server->state().player->m_role().m_strname();
    }
    void rename(const std::string& to) {
        MsgProto::MsgC2SReqUpdateName request;
        request.set_m_itemid(kRenameGoods);
        request.set_m_name(to);
        ASSERT_TRUE(m_client.send(sample::SampleServer::idOf(*request.GetDescriptor()), request));
    }
};

TEST_F(PlayerFeatureTest, ANameThatCannotBeTakenIsRefusedAndUsesNothing) {
    const std::string before = name();
    const std::uint32_t items = held(kRenameGoods);
    ASSERT_GE(items, 1u);
    const struct {
        std::string name;
        Error::ErrorType error;
    } cases[] = {
        {"", Error::E_Name_Len_Err},
        {"Seventeen letters", Error::E_Name_Len_Err},
        {"   ", Error::E_Name_Ilegal},
        {" Vega", Error::E_Name_Ilegal},
        {std::string("Ve\nga"), Error::E_Name_Ilegal},
        // One letter and stray continuation bytes, which would count as one character.
        {"A" + std::string(65000, '\x80'), Error::E_Name_Len_Err},
        {"Vega\xE2\x80\xAE"
         "emirP",
         Error::E_Name_Ilegal},
        {"kade orion", Error::E_PlayerName_Exist},
        {before, Error::E_PlayerName_Exist},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE("name \"" + entry.name + "\"");
        rename(entry.name);
        const auto frame = nextFrame();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->id, MsgProto::MSG_MsgS2CNotifyError);
        Error notice;
        ASSERT_TRUE(notice.ParseFromString(frame->body));
        EXPECT_EQ(notice.m_etype(), entry.error);
    }
    EXPECT_EQ(name(), before);
    EXPECT_EQ(held(kRenameGoods), items);
}

TEST_F(PlayerFeatureTest, AGoodNameTakesOneRenameItemAndComesBackAsTheNewName) {
    const std::uint32_t items = held(kRenameGoods);
    // Sixteen characters, three of them of two bytes.
    const std::string name16 = "Véga Prîme Nørth";
    rename(name16);
    const auto frame = nextFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->id, MsgProto::MSG_MsgS2CUpdateRoleInfo);
    Update update;
    ASSERT_TRUE(update.ParseFromString(frame->body));
    ASSERT_EQ(update.m_types_size(), 2);
    EXPECT_EQ(update.m_types(1), Update::E_update_name);
    EXPECT_EQ(update.m_values(1), name16);
    EXPECT_EQ(name(), name16);
    EXPECT_EQ(held(kRenameGoods), items - 1);

    // With none left, renaming is refused.
    for (std::uint32_t left = items - 1; left > 0; --left) {
        rename("Name " + std::to_string(left));
        ASSERT_TRUE(nextFrame());
    }
    rename("Another Name");
    const auto refused = nextFrame();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->id, MsgProto::MSG_MsgS2CNotifyError);
}

// With a name and a guild name as long in bytes as they may be, every answer that carries them still fits a frame:
// the next login's snapshot comes, and so do the guild's record and the player's own sheet.
TEST_F(PlayerFeatureTest, TheLongestNamesStillLetTheLoginAndTheGuildsAnswersThrough) {
    std::string longest;
    for (std::uint32_t i = 0; i < sample::Names::kDefaultMaxCharacters; ++i) longest += "\xF0\x9F\x9A\x80";
    ASSERT_EQ(longest.size(), sample::Names::maxBytes(sample::Names::kDefaultMaxCharacters));
    rename(longest);
    ASSERT_EQ(all<Update>(drain()).size(), 1u);
    send(MsgProto::MsgC2SReqGuildDel());
    drain();
    MsgProto::MsgC2SReqGuildNew found;
    found.set_m_name(longest);
    found.set_m_short_name("SWD");
    send(found);
    EXPECT_TRUE(errors(drain()).empty());
    {
        const auto held = m_server->lock();
        ASSERT_EQ(m_server->state().player->m_role().m_strname(), longest);
        ASSERT_EQ(m_server->state().guild->name, longest);
    }

    GameClient again;
    ASSERT_TRUE(again.connect(m_server->gamePort()));
    ASSERT_TRUE(logIn(again));
    MsgProto::MsgC2SReqGuildInfo record;
    record.set_m_gid(sample::GuildFounding::kFoundedId);
    ASSERT_TRUE(again.send(MsgProto::MSG_MsgC2SReqGuildInfo, record));
    ASSERT_TRUE(again.send(MsgProto::MSG_MsgC2SReqGuildMemberUI, MsgProto::MsgC2SReqGuildMemberUI()));
    MsgProto::MsgC2SReqAttrInfo sheet;
    sheet.set_m_type(MsgProto::MsgC2SReqAttrInfo::at_myinfo);
    ASSERT_TRUE(again.send(MsgProto::MSG_MsgC2SReqAttrInfo, sheet));
    // Read until all three have come (or the connection ends), whatever the server pushes among them.
    std::set<std::uint16_t> answered;
    const std::set<std::uint16_t> asked{MsgProto::MSG_MsgS2CAckGuildInfo, MsgProto::MSG_MsgS2CUpdateGuild,
                                        MsgProto::MSG_MsgS2CAckAttrInfo};
    while (!std::includes(answered.begin(), answered.end(), asked.begin(), asked.end())) {
        const auto frame = again.receive();
        if (!frame) break;
        answered.insert(frame->id);
    }
    EXPECT_TRUE(answered.count(MsgProto::MSG_MsgS2CAckGuildInfo)) << "the guild's record";
    EXPECT_TRUE(answered.count(MsgProto::MSG_MsgS2CUpdateGuild)) << "the members";
    EXPECT_TRUE(answered.count(MsgProto::MSG_MsgS2CAckAttrInfo)) << "the own sheet";
}

TEST_F(PlayerFeatureTest, EveryCommandersWinRateIsMadeOfTheBattlesWonAndLost) {
    for (const sample::Commander& commander : sample::Commanders::kAll) {
        SCOPED_TRACE(commander.name);
        MsgProto::MsgC2SReqAttrInfo request;
        request.set_m_type(MsgProto::MsgC2SReqAttrInfo::at_dstinfo);
        request.set_m_dst_rid(commander.roleId);
        send(request);
        const auto sheets = all<MsgProto::MsgS2CAckAttrInfo>(drain());
        ASSERT_EQ(sheets.size(), 1u);
        std::map<int, MsgProto::CityAllNumDef> figures;
        for (const auto& figure : sheets[0].m_atts()) figures[figure.m_type()] = figure;
        const std::uint64_t won = figures[Num::E_fight_win].m_val();
        const std::uint64_t lost = figures[Num::E_fight_lose].m_val();
        // Hundredths of a percent.
        EXPECT_EQ(figures[Num::E_fight_winrate].m_per(), won + lost == 0 ? 0 : won * 10000 / (won + lost))
            << won << " won, " << lost << " lost";
    }
}

// The own sheet, by figure; empty when no sheet came.
std::map<int, MsgProto::CityAllNumDef> PlayerFeatureTest::ownSheet() {
    MsgProto::MsgC2SReqAttrInfo request;
    request.set_m_type(MsgProto::MsgC2SReqAttrInfo::at_myinfo);
    send(request);
    const auto sheets = all<MsgProto::MsgS2CAckAttrInfo>(drain());
    std::map<int, MsgProto::CityAllNumDef> figures;
    if (sheets.size() == 1u) {
        // The first entry of a kind counts, as the client reads it.
        for (const auto& figure : sheets[0].m_atts()) figures.emplace(figure.m_type(), figure);
    }
    return figures;
}

TEST_F(PlayerFeatureTest, TheOwnSheetAgreesWithItselfAndWithTheCity) {
    auto figures = ownSheet();
    ASSERT_FALSE(figures.empty());
    const auto player = snapshot();
    std::uint64_t parts = 0;
    for (const auto kind : {Num::E_power_lord, Num::E_power_army, Num::E_power_build, Num::E_power_tech,
                            Num::E_power_def, Num::E_power_equip})
        parts += figures[kind].m_val();
    EXPECT_EQ(figures[Num::E_power_sum].m_val(), player.m_city().m_power());
    EXPECT_EQ(parts, player.m_city().m_power());
    EXPECT_GT(figures[Num::E_power_army].m_val(), 0u);
    // The buildings the sample city has built, at their levels; its locked slots stand for nothing.
    std::uint64_t built = 0;
    for (const auto& [type, level] : sample::SamplePlayer::cityLevels()) {
        for (const auto& row : m_server->tables().builds().m_datas())
            if (row.m_buildtype() == type && row.m_buildlevel() == level) built += row.m_buildpower();
    }
    EXPECT_GT(built, 0u);
    EXPECT_EQ(figures[Num::E_power_build].m_val(), built);
    // The learned technologies, each at the power its level's row states.
    std::uint64_t researched = 0;
    for (const auto id : player.m_city().m_tech().m_ids()) {
        for (const auto& row : m_server->tables().technologies().m_datas())
            if (row.m_magicid() == id) researched += row.m_magicpower();
    }
    EXPECT_GT(researched, 0u);
    EXPECT_EQ(figures[Num::E_power_tech].m_val(), researched);
    // The march limits the client marches by: the march count and the troops one march takes.
    EXPECT_EQ(figures[Num::E_amry_march].m_val(), sample::SamplePlayer::kMarchesAtOnce);
    EXPECT_EQ(figures[Num::E_army_march_soldier_max].m_val(), sample::SamplePlayer::kTroopsPerMarch);
    EXPECT_EQ(figures[Num::E_def_val].m_val(), player.m_city().m_def().m_defnum());
    EXPECT_GT(figures[Num::E_def_val].m_val(), 0u);
    // The sample's VIP level 2 carries 5 % more and heals 10 % faster, in hundredths of a percent.
    EXPECT_EQ(player.m_city().m_vip(), 2u);
    EXPECT_EQ(figures[Num::E_army_per_weight].m_per(), 500u);
    EXPECT_EQ(figures[Num::E_army_per_treat].m_per(), 1000u);
    EXPECT_EQ(figures[Num::E_buf_march_speed_monster].m_per(), 1000u);
    // The battles of the reports the player holds: some won, some lost.
    EXPECT_GT(figures[Num::E_fight_win].m_val(), 0u);
    EXPECT_GT(figures[Num::E_fight_lose].m_val(), 0u);
}

// Each source of a figure changes it: a research, a VIP level, a talent and a won battle, each read on the sheet
// before and after.
TEST_F(PlayerFeatureTest, EachSourceOfAFigureShowsOnTheSheetOnceHeld) {
    const auto player = snapshot();
    // The hour's food of the farms, and the hospital's room, before any bonus.
    std::uint64_t food = player.m_city().m_fun_food().m_bph();
    for (const auto& farm : player.m_city().m_resourceex_data().m_fun_food_ex()) food += farm.m_bph();
    std::uint64_t room = 0;
    for (const auto& node : player.m_nodelist().m_buffnode())
        if (node.m_etype() == MsgProto::soldier_hurt_max) room += node.m_val();
    ASSERT_GT(food, 0u);
    ASSERT_GT(room, 0u);
    const auto rateOf = [](std::uint64_t base, std::uint64_t percent) { return base * (10000 + percent) / 10000; };

    struct Expected {
        Num::NumDef figure;
        bool percent;
        std::uint64_t before;
        std::uint64_t after;
    };
    struct Case {
        const char* source;
        std::function<void()> change;
        std::vector<Expected> figures;
        // What the source adds to the total power.
        std::uint64_t power;
    };
    // Agriculture stands at level 1 (+2 %), VIP 2 grants 10 % production, room and healing, 3 grants 15 %.
    const Case cases[] = {
        {"Agriculture's second level, for gold",
         [this] {
             MsgProto::MsgC2STechLvUpOneKey research;
             research.set_m_tech_type(1);
             send(research);
             drain();
         },
         {{Num::E_power_tech, false, 60, 80},
          {Num::E_res_prospeed_alloy, false, rateOf(food, 200 + 1000), rateOf(food, 400 + 1000)}},
         20},
        {"VIP level 3",
         [this] {
             ASSERT_TRUE(sample::VipPoints::add(*m_server, 1000));
             drain();
         },
         {{Num::E_army_per_treat, true, 1000, 1500},
          // VIP 3's extra march queue is not one the local server grants: the row keeps the limit that holds.
          {Num::E_amry_march, false, sample::SamplePlayer::kMarchesAtOnce, sample::SamplePlayer::kMarchesAtOnce},
          {Num::E_army_hospital_max, false, rateOf(room, 1000), rateOf(room, 1500)},
          {Num::E_buf_march_speed_monster, true, 1000, 1500},
          {Num::E_res_prospeed_alloy, false, rateOf(food, 400 + 1000), rateOf(food, 400 + 1500)}},
         0},
        {"Construction Drive's second level",
         [this] {
             MsgProto::MsgC2SReqUpdateTalent learn;
             learn.add_m_tid(110102);
             send(learn);
             drain();
         },
         {{Num::E_build_speed_per_build, true, 100, 200}},
         0},
        {"ten wounded healed at once for gold",
         [this] {
             MsgProto::MsgC2SReqHealAllByGold heal;
             auto& wounded = *heal.add_m_soldiers();
             wounded.set_m_ukey(1001);
             wounded.set_m_uvalue(10);
             send(heal);
             drain();
         },
         {{Num::E_fight_treat, false, 0, 10}},
         0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.source);
        auto figures = ownSheet();
        for (const auto& expected : entry.figures) {
            const auto& figure = figures[expected.figure];
            EXPECT_EQ(expected.percent ? figure.m_per() : figure.m_val(), expected.before) << expected.figure;
        }
        const std::uint64_t power = figures[Num::E_power_sum].m_val();
        entry.change();
        figures = ownSheet();
        for (const auto& expected : entry.figures) {
            const auto& figure = figures[expected.figure];
            EXPECT_EQ(expected.percent ? figure.m_per() : figure.m_val(), expected.after) << expected.figure;
        }
        // The total follows its parts, and is the player's power.
        EXPECT_EQ(figures[Num::E_power_sum].m_val(), power + entry.power);
        EXPECT_EQ(figures[Num::E_power_sum].m_val(), snapshot().m_city().m_power());
    }

    // A won attack counts as a battle won and an attack won.
    auto figures = ownSheet();
    const auto won = figures[Num::E_fight_win].m_val();
    const auto attacksWon = figures[Num::E_fight_att_win].m_val();
    const auto lost = figures[Num::E_fight_lose].m_val();
    {
        const auto held = m_server->lock();
        sample::Reports::AttackOutcome outcome;
        outcome.defenderRoleId = sample::Commanders::kEnemyRoleId;
        outcome.soldiers.push_back({1001, 100, 10});
        sample::Reports::fileAttack(*m_server, outcome);
    }
    drain();
    figures = ownSheet();
    EXPECT_EQ(figures[Num::E_fight_win].m_val(), won + 1);
    EXPECT_EQ(figures[Num::E_fight_att_win].m_val(), attacksWon + 1);
    EXPECT_EQ(figures[Num::E_fight_lose].m_val(), lost);
    EXPECT_EQ(figures[Num::E_fight_winrate].m_per(), (won + 1) * 10000 / (won + 1 + lost));
}

}  // namespace
