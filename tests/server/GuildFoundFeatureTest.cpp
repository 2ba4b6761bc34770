// Founding a guild, its settings and the daily greeting on the local server: a player outside a guild founds one
// and leads it, names held by other guilds and malformed short names are refused, only the leader or a manager
// changes the approval and the short name, and the greeting is recorded once a day.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
using Error = MsgProto::MsgS2CNotifyError;

class GuildFoundFeatureTest : public PlayerServerTest {
protected:
    void leaveGuild() {
        send(MsgProto::MsgC2SReqGuildDel());
        ASSERT_EQ(all<GuildUpdate>(drain(std::chrono::milliseconds(500))).size(), 1u);
    }
    void found(const std::string& name, const std::string& shortName) {
        MsgProto::MsgC2SReqGuildNew request;
        request.set_m_name(name);
        request.set_m_short_name(shortName);
        request.set_m_desc("");
        send(request);
    }
    void setRank(MsgProto::EPower rank) {
        const auto held = m_server->lock();
        m_server->state().guild->member(sample::SamplePlayer::kRoleId)->rank = rank;
    }
    // The kinds of the guild updates that come, and the error codes.
    std::pair<std::vector<int>, std::vector<int>> answers(Frames& frames) {
        frames = drain(std::chrono::milliseconds(500));
        std::vector<int> kinds;
        for (const auto& update : all<GuildUpdate>(frames))
            kinds.insert(kinds.end(), update.m_types().begin(), update.m_types().end());
        std::vector<int> errors;
        for (const auto& error : all<Error>(frames)) errors.push_back(error.m_etype());
        return {kinds, errors};
    }
};

TEST_F(GuildFoundFeatureTest, APlayerOutsideAGuildFoundsOneAndLeadsItAlone) {
    leaveGuild();
    found("Star Wardens", "SWD");
    Frames frames;
    const auto [kinds, errors] = answers(frames);
    ASSERT_EQ(kinds, (std::vector<int>{GuildUpdate::get_guild_info, GuildUpdate::get_members}));
    EXPECT_TRUE(errors.empty());
    const auto update = all<GuildUpdate>(frames).front();
    const auto db = parsed<MsgProto::GuildDB>(update.m_values(0));
    EXPECT_EQ(db.m_info().m_gid(), sample::GuildFounding::kFoundedId);
    EXPECT_EQ(db.m_info().m_name(), "Star Wardens");
    EXPECT_EQ(db.m_info().m_short_name(), "SWD");
    EXPECT_EQ(db.m_info().m_my_power(), MsgProto::p_ldr);
    EXPECT_EQ(db.m_info().m_leader().m_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(db.m_info().m_curnum(), 1u);
    // A new guild: first level, nothing in its stock.
    EXPECT_EQ(db.m_info().m_lv(), 1u);
    EXPECT_EQ(db.m_info().m_food() + db.m_info().m_iron() + db.m_info().m_crystal(), 0u);
    const auto members = parsed<MsgProto::GuildMemberVector>(update.m_values(1));
    ASSERT_EQ(members.m_members_size(), 1);
    EXPECT_EQ(members.m_members(0).m_power(), MsgProto::p_ldr);
    EXPECT_EQ(snapshot().m_city().m_gid(), sample::GuildFounding::kFoundedId);

    // Disbanding the founded guild names its own id, which the client compares with the guild it holds.
    send(MsgProto::MsgC2SReqGuildDel());
    const auto gone = all<GuildUpdate>(drain(std::chrono::milliseconds(500)));
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(number<std::uint32_t>(gone[0].m_values(0)), sample::GuildFounding::kFoundedId);
}

TEST_F(GuildFoundFeatureTest, FoundingIsRefusedWithTheMatchingErrorAndChangesNothing) {
    const struct {
        const char* name;
        const char* shortName;
        int error;
    } cases[] = {
        {"Red Axis", "QQQ", Error::E_GuildName_Exist},
        {"red AXIS", "QQQ", Error::E_GuildName_Exist},
        {"Star Wardens", "rax", Error::E_Guild_ShortName_Exist},
        {"Star Wardens", "SOL", Error::E_Guild_ShortName_Exist},
        {"Star Wardens", "A_B", Error::E_Guild_ShortName_Illegal},
        {"Star Wardens", "AB", Error::E_Guild_ShortName_Illegal},
        {"Star Wardens",
         "\xC3\xA9"
         "A",
         Error::E_Guild_ShortName_Illegal},
        {"", "SWD", Error::E_Name_Len_Err},
    };
    // Inside a guild, founding another is refused first.
    found("Star Wardens", "SWD");
    Frames frames;
    EXPECT_EQ(answers(frames).second, std::vector<int>{Error::E_GuildJoin_JoinOther});
    leaveGuild();
    for (const auto& one : cases) {
        found(one.name, one.shortName);
        const auto [kinds, errors] = answers(frames);
        EXPECT_TRUE(kinds.empty()) << one.name << " " << one.shortName;
        EXPECT_EQ(errors, std::vector<int>{one.error}) << one.name << " " << one.shortName;
    }
    const auto held = m_server->lock();
    EXPECT_FALSE(m_server->state().guild->exists);
}

TEST_F(GuildFoundFeatureTest, TheLeaderOrAManagerChangesTheSettingsAndAMemberIsRefused) {
    Frames frames;
    MsgProto::MsgC2SReqChgApproval approval;
    approval.set_m_b_approval(true);
    send(approval);
    auto [kinds, errors] = answers(frames);
    ASSERT_EQ(kinds, std::vector<int>{GuildUpdate::get_b_approval});
    EXPECT_EQ(all<GuildUpdate>(frames)[0].m_values(0), std::string(1, '\1'));

    setRank(MsgProto::p_mgr);
    MsgProto::MsgC2SReqGuildShortName shortName;
    shortName.set_m_short_name("XYZ");
    send(shortName);
    std::tie(kinds, errors) = answers(frames);
    ASSERT_EQ(kinds, std::vector<int>{GuildUpdate::get_short_name});
    EXPECT_EQ(all<GuildUpdate>(frames)[0].m_values(0), "XYZ");
    shortName.set_m_short_name("XY");
    send(shortName);
    EXPECT_EQ(answers(frames).second, std::vector<int>{Error::E_Guild_ShortName_Illegal});
    shortName.set_m_short_name("RAX");
    send(shortName);
    EXPECT_EQ(answers(frames).second, std::vector<int>{Error::E_Guild_ShortName_Exist});

    setRank(MsgProto::p_usr);
    approval.set_m_b_approval(false);
    send(approval);
    std::tie(kinds, errors) = answers(frames);
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(errors, std::vector<int>{Error::E_Guild_Permission});
    shortName.set_m_short_name("QRS");
    send(shortName);
    EXPECT_EQ(answers(frames).second, std::vector<int>{Error::E_Guild_ShortName_NoPower});
    const auto held = m_server->lock();
    EXPECT_TRUE(m_server->state().guild->approval);
    EXPECT_EQ(m_server->state().guild->shortName, "XYZ");
}

TEST_F(GuildFoundFeatureTest, TheGreetingIsRecordedOnceADayAndLengthensTheStreak) {
    EXPECT_FALSE(snapshot().m_city().m_sayhi().m_issaidhi());
    EXPECT_EQ(snapshot().m_city().m_sayhi().m_serialhi_cnt(), sample::GuildGreeting::kStartStreak);
    send(MsgProto::MsgC2SReqSayHiToday());
    const auto pairs = updates(drain(std::chrono::milliseconds(500)));
    ASSERT_EQ(pairs.count(Update::E_SayHi_Update), 1u);
    const auto sayHi = parsed<MsgProto::SayHi>(pairs.at(Update::E_SayHi_Update));
    EXPECT_TRUE(sayHi.m_issaidhi());
    EXPECT_EQ(sayHi.m_serialhi_cnt(), sample::GuildGreeting::kStartStreak + 1);
    send(MsgProto::MsgC2SReqSayHiToday());
    EXPECT_TRUE(drain(kQuiet).empty());

    MsgProto::SayHi full;
    full.set_m_serialhi_cnt(sample::GuildGreeting::kFullStreak);
    EXPECT_TRUE(sample::GuildGreeting::greet(full));
    EXPECT_EQ(full.m_serialhi_cnt(), sample::GuildGreeting::kFullStreak);
}

}  // namespace
