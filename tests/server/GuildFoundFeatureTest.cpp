// Founding a guild, its settings and the daily greeting on the local server: a player outside a guild founds one
// and leads it, names held by other guilds and malformed short names are refused, only the leader or a manager
// changes the approval and the short name, and the greeting is recorded once a day.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
#include "server/SamplePlayer.h"
#include "server/WorldModel.h"

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
using Error = MsgProto::MsgS2CNotifyError;

// The player starts as the leader of Nova Vanguard, so a test about founding has to take him out
// of it first. Each test sends requests and reads the replies through answers(), which sorts them
// into changes told and errors; ranks and levels are set directly in the state where a rule
// depends on them.
class GuildFoundFeatureTest : public PlayerServerTest {
protected:
    // The player leads the guild, so leaving means disbanding it. Draining here also keeps the
    // farewell update out of the answers read later. A failed ASSERT in a helper ends the helper
    // and not the test that called it.
    void leaveGuild() {
        send(MsgProto::MsgC2SReqGuildDel());
        ASSERT_EQ(all<GuildUpdate>(drain()).size(), 1u);
    }
    // Sends the request and leaves the replies waiting, so that each caller can read them with
    // answers().
    void found(const std::string& name, const std::string& shortName) {
        MsgProto::MsgC2SReqGuildNew request;
        request.set_m_name(name);
        request.set_m_short_name(shortName);
        request.set_m_desc("");
        send(request);
    }
    // Changes the rank behind the player's back, under the lock, so that one test can try the same
    // request as manager and as member.
    void setRank(MsgProto::EPower rank) {
        const auto held = m_server->lock();
        m_server->state().guild->member(sample::SamplePlayer::kRoleId)->rank = rank;
    }
    // The world map round the player's city, with the member's city, the guild's buildings and its super mine.
    std::vector<MsgProto::MsgS2CAckDstView> window() {
        MsgProto::MsgC2SReqDstView request;
        request.set_m_dst_x(585);
        request.set_m_dst_y(598);
        request.set_m_w(20);
        request.set_m_h(14);
        send(request);
        return all<MsgProto::MsgS2CAckDstView>(drain());
    }
    // The kinds of the guild updates that come, and the error codes.
    std::pair<std::vector<int>, std::vector<int>> answers(Frames& frames) {
        // The frames go into the caller's variable, since the returned kinds and codes leave out
        // the values, which some tests read next. Each call replaces what the variable held.
        frames = drain();
        std::vector<int> kinds;
        // Kinds are strung together across all updates in order of arrival, so a comparison with a
        // list checks order and repeats too.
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
    // The record and its members, then the guild's own technology, buildings and buffs, which the client holds no
    // more.
    ASSERT_EQ(kinds, (std::vector<int>{GuildUpdate::get_guild_info, GuildUpdate::get_members,
                                       GuildUpdate::get_guild_tech_all, GuildUpdate::get_build_all,
                                       GuildUpdate::get_supermine_all, GuildUpdate::get_guild_buffer_all}));
    EXPECT_TRUE(errors.empty());
    const auto update = all<GuildUpdate>(frames).front();
    // The values follow the order of the kinds asserted above: index 0 is the guild's record and
    // index 1 the member list.
    const auto db = parsed<MsgProto::GuildDB>(update.m_values(0));
    EXPECT_EQ(db.m_info().m_gid(), sample::GuildFounding::kFoundedId);
    EXPECT_EQ(db.m_info().m_name(), "Star Wardens");
    EXPECT_EQ(db.m_info().m_short_name(), "SWD");
    EXPECT_EQ(db.m_info().m_my_power(), MsgProto::p_ldr);
    EXPECT_EQ(db.m_info().m_leader().m_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(db.m_info().m_curnum(), 1u);
    // A new guild: first level, nothing in its stock.
    EXPECT_EQ(db.m_info().m_lv(), 1u);
    // The three amounts are unsigned and are expected to be zero each, which one sum covers.
    EXPECT_EQ(db.m_info().m_food() + db.m_info().m_iron() + db.m_info().m_crystal(), 0u);
    const auto members = parsed<MsgProto::GuildMemberVector>(update.m_values(1));
    ASSERT_EQ(members.m_members_size(), 1);
    EXPECT_EQ(members.m_members(0).m_power(), MsgProto::p_ldr);
    // The player's city names the guild as well, so both records have to change together.
    EXPECT_EQ(snapshot().m_city().m_gid(), sample::GuildFounding::kFoundedId);

    // Disbanding the founded guild names its own id, which the client compares with the guild it holds.
    send(MsgProto::MsgC2SReqGuildDel());
    const auto gone = all<GuildUpdate>(drain());
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(number<std::uint32_t>(gone[0].m_values(0)), sample::GuildFounding::kFoundedId);
}

TEST_F(GuildFoundFeatureTest, FoundingIsRefusedWithTheMatchingErrorAndChangesNothing) {
    // Each row breaks one rule, so exactly one error is expected. The name is a std::string
    // because one row holds a zero byte: its length is given as 12 (4 + 1 + 7), where a plain
    // literal would end after "Star". The literal split in two is needed because a hex escape
    // would take the letter A after it as a further digit.
    const struct {
        std::string name;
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
        // Named as a player is: at most "Name_max" characters, no control characters, not blank at an end.
        {std::string(17, 'a'), "SWD", Error::E_Name_Len_Err},
        {std::string(65500, 'a'), "SWD", Error::E_Name_Len_Err},
        {"Star\nWardens", "SWD", Error::E_Name_Ilegal},
        {std::string("Star\0Wardens", 12), "SWD", Error::E_Name_Ilegal},
        {" Star Wardens", "SWD", Error::E_Name_Ilegal},
        // The same rules as a player's name: well-formed, no direction controls, not only characters that draw
        // nothing, no space of any kind at an end.
        {"A" + std::string(63, '\x80'), "SWD", Error::E_Name_Ilegal},
        {"Star\xE2\x80\xAEWardens", "SWD", Error::E_Name_Ilegal},
        {"\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4", "SWD", Error::E_Name_Ilegal},
        {"Star Wardens\xE3\x80\x80", "SWD", Error::E_Name_Ilegal},
    };
    // Inside a guild, founding another is refused first.
    found("Star Wardens", "SWD");
    Frames frames;
    // Both names are valid and free, so the refusal comes from the membership alone.
    EXPECT_EQ(answers(frames).second, std::vector<int>{Error::E_GuildJoin_JoinOther});
    leaveGuild();
    // The rows share one server. This works because every row is refused: had one founded a guild,
    // the rows after it would get the error for a player already in a guild. Names held elsewhere
    // are matched without regard to case, as "red AXIS" and "rax" show.
    for (const auto& one : cases) {
        found(one.name, one.shortName);
        const auto [kinds, errors] = answers(frames);
        EXPECT_TRUE(kinds.empty()) << one.name << " " << one.shortName;
        EXPECT_EQ(errors, std::vector<int>{one.error}) << one.name << " " << one.shortName;
    }
    // The main base must have reached "Guild_NewLv" (6); at that level a name of sixteen characters is taken.
    const auto setMainBase = [this](std::uint32_t level) {
        // The row of the city's table serves as the main base's level.
        const auto held = m_server->lock();
        m_server->state().player->mutable_m_city()->set_m_utableid(level);
    };
    // One below the level needed, with a name and short name that are otherwise accepted.
    setMainBase(5);
    found("Star Wardens", "SWD");
    // Not const, as std::tie assigns new results to the same two variables further down.
    auto [kinds, errors] = answers(frames);
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(errors, std::vector<int>{Error::E_GuildNew_CityLv});
    {
        const auto held = m_server->lock();
        // Read from the state as well, since an error alone would not show that no guild was set
        // up.
        EXPECT_FALSE(m_server->state().guild->exists);
    }
    setMainBase(6);
    // Sixteen characters is the longest name taken; the row with seventeen above is refused. The
    // level is also at its lowest accepted value, so both limits are met at once.
    found(std::string(16, 'a'), "SWD");
    std::tie(kinds, errors) = answers(frames);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(kinds.empty());
}

TEST_F(GuildFoundFeatureTest, AFoundedGuildStartsEmptyAndTheGuildLeftStandsOnAsItWas) {
    // Outside Nova Vanguard, which stands on without the player.
    sample::SampleGuilds::startWithoutGuild(*m_server);
    found("Star Wardens", "SWD");
    Frames frames;
    EXPECT_TRUE(answers(frames).second.empty());
    // The player's own contribution record starts again at nothing.
    const auto pairs = updates(frames);
    // Asserted first because at() below throws on a missing kind.
    ASSERT_TRUE(pairs.count(Update::E_GuildTech));
    EXPECT_EQ(parsed<MsgProto::RoleGuildTechInfo>(pairs.at(Update::E_GuildTech)).m_guild_contrib(), 0u);
    {
        const auto held = m_server->lock();
        const auto& guild = *m_server->state().guild;
        EXPECT_EQ(guild.id, sample::GuildFounding::kFoundedId);
        EXPECT_EQ(guild.members.size(), 1u);
        EXPECT_TRUE(guild.applicants.empty());
        EXPECT_TRUE(guild.storage.goods.empty());
        EXPECT_TRUE(guild.storage.log.empty());
        EXPECT_EQ(guild.tech.recommendedType, 0u);
        EXPECT_EQ(guild.tech.contributions, 0u);
        // Without this an empty table would let the loop below pass without having checked a
        // single technology.
        ASSERT_FALSE(guild.tech.nodes.empty());
        for (const auto& [type, node] : guild.tech.nodes) {
            EXPECT_TRUE(node.m_is_lv0_lock()) << type;
            EXPECT_EQ(node.m_hp(), 0u) << type;
        }
        // The building entries exist in a new guild too; it is their places on the map that are
        // missing.
        for (const auto& entry : guild.buildings.builds) EXPECT_EQ(entry.m_worldinfos_size(), 0) << entry.m_gbid();
        EXPECT_TRUE(guild.buildings.mines.empty());
        EXPECT_TRUE(guild.help.atHome.empty());
        EXPECT_TRUE(guild.help.history.empty());
        EXPECT_TRUE(guild.rallies.fights.empty());
        // The contribution is kept in the player's city and not in the guild, so a new guild does
        // not clear it by itself being new.
        EXPECT_EQ(m_server->state().player->m_city().m_guildtech().m_guild_contrib(), 0u);
    }
    // Disbanded, the founded guild goes; Nova Vanguard is found and joined again with all it had.
    send(MsgProto::MsgC2SReqGuildDel());
    drain();
    send(MsgProto::MsgC2SReqGuildList());
    const auto lists = all<MsgProto::MsgS2CAckGuildList>(drain());
    ASSERT_EQ(lists.size(), 1u);
    // The size is asserted because the next line takes index 0, where the guild left behind is
    // expected.
    ASSERT_GE(lists[0].m_guilds_size(), 1);
    EXPECT_EQ(lists[0].m_guilds(0).m_name(), "Nova Vanguard");
    for (const auto& one : lists[0].m_guilds()) EXPECT_NE(one.m_gid(), sample::GuildFounding::kFoundedId);
    MsgProto::MsgC2SReqGuildJoin join;
    // Joining by the sample guild's id makes it the player's guild again, and the checks below
    // compare it with the data it had before he was outside it.
    join.set_m_gid(sample::SampleGuild::kId);
    send(join);
    drain();
    const auto held = m_server->lock();
    const auto& guild = *m_server->state().guild;
    EXPECT_TRUE(guild.exists);
    EXPECT_EQ(guild.name, "Nova Vanguard");
    EXPECT_EQ(guild.members.size(), 5u);
    EXPECT_FALSE(guild.storage.goods.empty());
    // The progress on the recommended technology is the sample's own value, so the guild's data
    // was kept rather than set up anew as for a founded one.
    EXPECT_EQ(guild.tech.nodes.at(sample::GuildTech::kRecommendedType).m_hp(), sample::GuildTech::kRecommendedProgress);
    EXPECT_EQ(guild.buildings.builds[0].m_worldinfos_size(), 1);
    EXPECT_FALSE(guild.help.atHome.empty());
    EXPECT_FALSE(guild.rallies.fights.empty());
    EXPECT_TRUE(guild.directory.standing.empty());
}

TEST_F(GuildFoundFeatureTest, TheLeaderOrAManagerChangesTheSettingsAndAMemberIsRefused) {
    Frames frames;
    MsgProto::MsgC2SReqChgApproval approval;
    approval.set_m_b_approval(true);
    send(approval);
    auto [kinds, errors] = answers(frames);
    ASSERT_EQ(kinds, std::vector<int>{GuildUpdate::get_b_approval});
    // The flag travels as a single byte of value 1 and not as the text "1".
    EXPECT_EQ(all<GuildUpdate>(frames)[0].m_values(0), std::string(1, '\1'));

    setRank(MsgProto::p_mgr);
    MsgProto::MsgC2SReqGuildShortName shortName;
    shortName.set_m_short_name("XYZ");
    send(shortName);
    std::tie(kinds, errors) = answers(frames);
    ASSERT_EQ(kinds, std::vector<int>{GuildUpdate::get_short_name});
    // The short name, in contrast, is sent as plain text.
    EXPECT_EQ(all<GuildUpdate>(frames)[0].m_values(0), "XYZ");
    // The player is still a manager here, so this error and the next are about the short name
    // itself: two characters are too few, and RAX belongs to another guild.
    shortName.set_m_short_name("XY");
    send(shortName);
    EXPECT_EQ(answers(frames).second, std::vector<int>{Error::E_Guild_ShortName_Illegal});
    shortName.set_m_short_name("RAX");
    send(shortName);
    EXPECT_EQ(answers(frames).second, std::vector<int>{Error::E_Guild_ShortName_Exist});

    setRank(MsgProto::p_usr);
    // Approval is on at this point, so a request that slipped through would switch it off and be
    // noticed at the end.
    approval.set_m_b_approval(false);
    send(approval);
    std::tie(kinds, errors) = answers(frames);
    EXPECT_TRUE(kinds.empty());
    // The two settings refuse a plain member with different codes: the approval with the general
    // permission error, the short name with one of its own.
    EXPECT_EQ(errors, std::vector<int>{Error::E_Guild_Permission});
    shortName.set_m_short_name("QRS");
    send(shortName);
    EXPECT_EQ(answers(frames).second, std::vector<int>{Error::E_Guild_ShortName_NoPower});
    const auto held = m_server->lock();
    // Both values are those set earlier by the leader and by the manager, so neither the member's
    // requests nor the refused short names changed them.
    EXPECT_TRUE(m_server->state().guild->approval);
    EXPECT_EQ(m_server->state().guild->shortName, "XYZ");
}

TEST_F(GuildFoundFeatureTest, TheNewShortNameShowsWhereverAMemberDoes) {
    MsgProto::MsgC2SReqGuildShortName shortName;
    shortName.set_m_short_name("XYZ");
    send(shortName);
    drain();
    // Another member than the player is watched, so the name has to come from the guild and not
    // from the player's own record.
    constexpr std::uint32_t kMember = sample::Commanders::kMemberRoleId;
    // Each answer that shows the member, and the short name it carries for him (empty when he is not in it).
    const struct {
        const char* where;
        // A function rather than a stored result, because every call has to ask the server again:
        // once with the new short name and, for some places, again after the guild is gone.
        std::function<std::vector<std::string>()> shown;
    } places[] = {
        {"profile",
         [this] {
             MsgProto::MsgC2SReqAttrInfo request;
             request.set_m_type(MsgProto::MsgC2SReqAttrInfo::at_dstinfo);
             request.set_m_dst_rid(kMember);
             send(request);
             std::vector<std::string> names;
             for (const auto& one : all<MsgProto::MsgS2CAckAttrInfo>(drain()))
                 names.push_back(one.m_guild_short_name());
             return names;
         }},
        {"short profile",
         [this] {
             MsgProto::MsgC2SReqRoleMiniInfo request;
             request.set_m_rid(kMember);
             send(request);
             std::vector<std::string> names;
             for (const auto& one : all<MsgProto::MsgS2CAckRoleMiniInfo>(drain()))
                 names.push_back(one.m_guildmininame());
             return names;
         }},
        {"guild chat",
         [this] {
             MsgProto::MsgC2SReqTalkHistory request;
             request.set_m_type(MsgProto::tt_guild_talk);
             send(request);
             std::vector<std::string> names;
             for (const auto& one : all<MsgProto::MsgS2CAckTalkHistory>(drain())) {
                 // The history holds lines of several speakers, so only the watched member's are
                 // kept.
                 for (const auto& line : one.m_talks())
                     if (line.m_rid() == kMember) names.push_back(line.m_guild_short_name());
             }
             return names;
         }},
        {"ranking",
         [this] {
             MsgProto::MsgC2SReqRank request;
             request.set_m_type(MsgProto::rt_player_power);
             send(request);
             std::vector<std::string> names;
             for (const auto& one : all<MsgProto::MsgS2CAckRankInfo>(drain())) {
                 for (const auto& entry : one.m_lst_player())
                     if (entry.m_rid() == kMember) names.push_back(entry.m_guild_short_name());
             }
             return names;
         }},
        {"world map",
         [this] {
             std::vector<std::string> names;
             for (const auto& one : window()) {
                 for (const auto& city : one.m_citys())
                     if (city.m_uroleid() == kMember) names.push_back(city.m_guild_short_name());
             }
             return names;
         }},
        {"guild's buildings and mine on the map",
         [this] {
             std::vector<std::string> names;
             // The buildings are taken without a filter, so every one in this view has to carry
             // the short name, while mines are kept only if they belong to the guild.
             for (const auto& one : window()) {
                 for (const auto& building : one.m_build()) names.push_back(building.m_guild_short_name());
                 for (const auto& mine : one.m_mines())
                     if (mine.m_guildid() == sample::SampleGuild::kId) names.push_back(mine.m_guild_short_name());
             }
             return names;
         }},
        {"super mine",
         [this] {
             MsgProto::MsgC2SReqSuperMineInfo request;
             // A super mine is asked for by its place on the map and not by an id.
             request.mutable_m_pos()->set_m_x(sample::SampleWorld::kSuperMineX);
             request.mutable_m_pos()->set_m_y(sample::SampleWorld::kSuperMineY);
             send(request);
             std::vector<std::string> names;
             for (const auto& one : all<MsgProto::MsgS2CAckSuperMineInfo>(drain()))
                 names.push_back(one.m_super_mine().m_guild_short_name());
             return names;
         }},
    };
    for (const auto& place : places) {
        const auto names = place.shown();
        // An empty list would pass the loop below without a check, so each place must really show
        // the name while the guild stands.
        ASSERT_FALSE(names.empty()) << place.where;
        for (const auto& name : names) EXPECT_EQ(name, "XYZ") << place.where;
    }
    // Once the guild is disbanded its members are in none.
    send(MsgProto::MsgC2SReqGuildDel());
    drain();
    for (const auto& place : places) {
        // Made a std::string so that the comparisons below look at the text; comparing the
        // pointers would not.
        const std::string where = place.where;
        // The guild's chat, its buildings and its super mine are passed over here; the four places
        // kept show the member himself, with or without a guild.
        if (where != "profile" && where != "short profile" && where != "ranking" && where != "world map") continue;
        for (const auto& name : place.shown()) EXPECT_EQ(name, "") << place.where;
    }
}

TEST_F(GuildFoundFeatureTest, TheGreetingIsRecordedOnceADayAndLengthensTheStreak) {
    EXPECT_FALSE(snapshot().m_city().m_sayhi().m_issaidhi());
    EXPECT_EQ(snapshot().m_city().m_sayhi().m_serialhi_cnt(), sample::GuildGreeting::kStartStreak);
    send(MsgProto::MsgC2SReqSayHiToday());
    const auto pairs = updates(drain());
    ASSERT_EQ(pairs.count(Update::E_SayHi_Update), 1u);
    const auto sayHi = parsed<MsgProto::SayHi>(pairs.at(Update::E_SayHi_Update));
    EXPECT_TRUE(sayHi.m_issaidhi());
    // The greeting marks the day and lengthens the streak by one in the same update.
    EXPECT_EQ(sayHi.m_serialhi_cnt(), sample::GuildGreeting::kStartStreak + 1);
    send(MsgProto::MsgC2SReqSayHiToday());
    // The second greeting of the day is met with silence, neither an error nor an update.
    EXPECT_TRUE(drain().empty());

    // Called on a record of its own, without the server: at the full streak the greeting is still
    // accepted, but the count stays where it is instead of growing past the maximum.
    MsgProto::SayHi full;
    full.set_m_serialhi_cnt(sample::GuildGreeting::kFullStreak);
    EXPECT_TRUE(sample::GuildGreeting::greet(full));
    EXPECT_EQ(full.m_serialhi_cnt(), sample::GuildGreeting::kFullStreak);
}

// The greeting pays the new streak day's reward of the main base's level: up to level 15 one of each day's goods,
// from level 16 two; the fourth day's is a rename card.
TEST_F(GuildFoundFeatureTest, TheGreetingPaysTheStreakDaysRewardOfTheMainBasesLevel) {
    constexpr std::uint32_t kFourthDayGoods = 103051;
    // The two levels lie on either side of the step from one piece to two.
    const struct {
        std::uint32_t mainBase;
        std::uint32_t paid;
    } cases[] = {{15, 1}, {16, 2}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.mainBase);
        {
            const auto held = m_server->lock();
            auto& city = *m_server->state().player->mutable_m_city();
            city.set_m_utableid(entry.mainBase);
            // The round before left the day marked and the streak longer. Both are set back, as
            // otherwise the second greeting would be ignored or would pay for another day. The
            // streak grows before the reward is chosen, so the day paid is kStartStreak + 1.
            city.mutable_m_sayhi()->set_m_issaidhi(false);
            city.mutable_m_sayhi()->set_m_serialhi_cnt(sample::GuildGreeting::kStartStreak);
        }
        // Here held() is the fixture's count of the player's goods. The braces above end the lock
        // variable of the same name, which would otherwise hide it. The count is taken anew in
        // each round, because the first round's reward is already in it.
        const std::uint32_t before = held(kFourthDayGoods);
        send(MsgProto::MsgC2SReqSayHiToday());
        const auto pairs = updates(drain());
        ASSERT_EQ(pairs.count(Update::E_Item), 1u);
        const auto goods = parsed<MsgProto::SKeyValuePair>(pairs.at(Update::E_Item));
        EXPECT_EQ(goods.m_ukey(), kFourthDayGoods);
        // The update carries the new total and not the amount paid: with level 16 it is the count
        // before plus 2.
        EXPECT_EQ(goods.m_uvalue(), before + entry.paid);
        EXPECT_EQ(held(kFourthDayGoods), before + entry.paid);
        // A second greeting that day pays nothing.
        send(MsgProto::MsgC2SReqSayHiToday());
        EXPECT_TRUE(drain().empty());
        EXPECT_EQ(held(kFourthDayGoods), before + entry.paid);
    }
}

}  // namespace
