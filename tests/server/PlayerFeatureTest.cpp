// The local server's profiles and rename over a real socket: the player's own sheet agrees with itself and with
// the city (power and its parts, a learned talent, the VIP's load, the wall, the march limit); another commander's
// combat figures agree with each other; a name it cannot take is refused with the matching error notice and nothing is
// used up; a good one takes one rename item and comes back as the new name.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"

namespace {

using Error = MsgProto::MsgS2CNotifyError;

constexpr std::uint32_t kRenameGoods = 103050;

class PlayerFeatureTest : public PlayerServerTest {
protected:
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
    using Num = MsgProto::CityAllNumDef;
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

TEST_F(PlayerFeatureTest, TheOwnSheetAgreesWithItselfAndWithTheCity) {
    using Num = MsgProto::CityAllNumDef;
    const auto sheet = [this] {
        MsgProto::MsgC2SReqAttrInfo request;
        request.set_m_type(MsgProto::MsgC2SReqAttrInfo::at_myinfo);
        send(request);
        const auto sheets = all<MsgProto::MsgS2CAckAttrInfo>(drain());
        std::map<int, MsgProto::CityAllNumDef> figures;
        if (sheets.size() == 1u) {
            for (const auto& figure : sheets[0].m_atts()) figures[figure.m_type()] = figure;
        }
        return figures;
    };
    auto figures = sheet();
    ASSERT_FALSE(figures.empty());
    const auto player = snapshot();
    std::uint64_t parts = 0;
    for (const auto kind : {Num::E_power_lord, Num::E_power_army, Num::E_power_build, Num::E_power_tech,
                            Num::E_power_def, Num::E_power_equip})
        parts += figures[kind].m_val();
    EXPECT_EQ(figures[Num::E_power_sum].m_val(), player.m_city().m_power());
    EXPECT_EQ(parts, player.m_city().m_power());
    EXPECT_GT(figures[Num::E_power_build].m_val(), 0u);
    EXPECT_GT(figures[Num::E_power_army].m_val(), 0u);
    // The sample's VIP level 2 carries 5 % more, in hundredths of a percent.
    EXPECT_EQ(player.m_city().m_vip(), 2u);
    EXPECT_EQ(figures[Num::E_army_per_weight].m_per(), 500u);
    EXPECT_EQ(figures[Num::E_def_val].m_val(), player.m_city().m_def().m_defnum());
    EXPECT_GT(figures[Num::E_def_val].m_val(), 0u);
    EXPECT_EQ(figures[Num::E_amry_march].m_val(), sample::SamplePlayer::kMarchesAtOnce);
    // Construction Drive 1 gives 1 % building speed; its second level 2 %.
    EXPECT_EQ(figures[Num::E_build_speed_per_build].m_per(), 100u);
    MsgProto::MsgC2SReqUpdateTalent learn;
    learn.add_m_tid(110102);
    send(learn);
    drain();
    figures = sheet();
    EXPECT_EQ(figures[Num::E_build_speed_per_build].m_per(), 200u);
}

}  // namespace
