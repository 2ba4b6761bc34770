// The local server's chat: the stamping, keeping and history rules of a channel log, and over a real connection
// the echo of a line with only what a player may say in it, the guild channel kept to members, a private message
// answered by its partner, the read mark and the partners told at login.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerServerTest.h"
#include "server/ChatModel.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"

namespace {

// Checks the chat in two layers. The first tests call the stamping and history functions directly
// on a log in memory, with this fixed speaker and hand-picked times, so ids and bounds can be
// worked out exactly. The later ones send requests over the fixture's connection and look at the
// echoes, history answers and partner lists that return, changing the server's state under its
// lock or moving the test clock where a case needs it. In both layers a line gets its id from its
// log, so the expected ids follow from how many lines that log has taken.
constexpr sample::Chat::Speaker kVoice{200102, 5, "Kade Orion", ""};

// Stamps empty lines one second apart, starting at 1000. Ids start at 1, so a log of 35 lines
// holds ids 1 to 35.
sample::ChatLog logOf(std::size_t lines) {
    sample::ChatLog log;
    for (std::size_t i = 0; i < lines; ++i) sample::Chat::stamp(log, MsgProto::TalkNode(), kVoice, 1000 + i);
    return log;
}

std::vector<std::uint32_t> idsOf(const std::vector<MsgProto::TalkNode>& lines) {
    std::vector<std::uint32_t> ids;
    for (const auto& line : lines) ids.push_back(line.m_id());
    return ids;
}

TEST(ChatLog, ALineTakesTheNextIdItsSpeakerAndATimeLineAfterFiveMinutes) {
    sample::ChatLog log;
    // The gap is measured from the line before, not from the last line that showed its time. 1399
    // is 399 seconds after the time line at 1000 but only 299 after 1100, so it shows none; 1699
    // is exactly 300 after 1399 and does.
    const struct {
        std::uint64_t time;
        bool timeLine;
    } said[] = {{1000, true}, {1100, false}, {1399, false}, {1699, true}, {1700, false}};
    std::uint32_t id = 0;
    for (const auto& line : said) {
        SCOPED_TRACE(line.time);
        const auto& stamped = sample::Chat::stamp(log, MsgProto::TalkNode(), kVoice, line.time);
        EXPECT_EQ(stamped.m_id(), ++id);
        EXPECT_EQ(stamped.m_is_show_time(), line.timeLine);
        EXPECT_EQ(stamped.m_rid(), kVoice.roleId);
        EXPECT_EQ(stamped.m_name(), kVoice.name);
        EXPECT_FALSE(stamped.has_m_guild_short_name());
    }
}

TEST(ChatLog, HistoryGivesWhatFollowsAnIdOrTheTenBeforeItNewestFirst) {
    const sample::ChatLog log = logOf(35);
    // Both ends are included, and the direction follows from their order: range(31, 35) counts up,
    // range(19, 10) counts down as older pages do. When counting down, the lower end has to be at
    // least 1, since an unsigned id never falls below 0 and the loop would not end.
    const auto range = [](std::uint32_t from, std::uint32_t to) {
        std::vector<std::uint32_t> ids;
        if (from <= to) {
            for (std::uint32_t id = from; id <= to; ++id) ids.push_back(id);
        } else {
            for (std::uint32_t id = from; id >= to; --id) ids.push_back(id);
        }
        return ids;
    };
    // Without an id the answer is the newest twenty of the 35 lines, 16 to 35, oldest first. Older
    // pages exclude the id asked and turn the order round: before 20 come 19 down to 10, before 4
    // only 3, 2 and 1 are left, and before 1 there is nothing.
    const struct {
        const char* what;
        std::uint32_t talkId;
        bool older;
        std::vector<std::uint32_t> ids;
    } cases[] = {
        {"newest without an id", 0, false, range(16, 35)},
        {"after an id", 30, false, range(31, 35)},
        {"after the last", 35, false, {}},
        {"before an id", 20, true, range(19, 10)},
        {"before an early id", 4, true, range(3, 1)},
        {"before the first", 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(idsOf(sample::Chat::history(log, c.talkId, c.older)), c.ids);
    }
}

TEST(ChatLog, AChannelAndAConversationKeepTheirNewestLines) {
    sample::ChatModel model;
    // The logs are held by reference, so the loop fills the model's own logs and the bounds are
    // checked where the model keeps them.
    const struct {
        const char* what;
        sample::ChatLog& log;
        std::size_t kept;
    } cases[] = {{"a channel", model.world, sample::Chat::kChannelLines},
                 {"a conversation", model.conversation(200102), sample::Chat::kConversationLines}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Five lines more than are kept push out ids 1 to 5. The first line left is therefore 6
        // and the last is the bound plus 5: dropping old lines does not renumber the others.
        for (std::size_t i = 0; i < c.kept + 5; ++i) sample::Chat::stamp(c.log, MsgProto::TalkNode(), kVoice, 1000);
        ASSERT_EQ(c.log.lines.size(), c.kept);
        EXPECT_EQ(c.log.lines.front().m_id(), 6u);
        EXPECT_EQ(c.log.lines.back().m_id(), c.kept + 5);
    }
}

// A channel full of the longest lines still answers every history request, each page within one frame: newer
// lines up to the newest, older ones from just before the id asked.
TEST(ChatLog, HistoryPagesOfTheLongestLinesFitAFrame) {
    sample::ChatLog log;
    MsgProto::TalkNode longest;
    longest.set_m_info(std::string(sample::Chat::kLineBytes, 'W'));
    // Fills the channel exactly to its bound, so nothing is dropped and the newest id equals the
    // number of lines.
    for (std::size_t i = 0; i < sample::Chat::kChannelLines; ++i) sample::Chat::stamp(log, longest, kVoice, 1000);
    const auto newest = static_cast<std::uint32_t>(sample::Chat::kChannelLines);
    const struct {
        const char* what;
        std::uint32_t talkId;
        bool older;
    } cases[] = {{"newest", 0, false}, {"after the first", 1, false}, {"before the newest", newest, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole answer is built, with type, id and request kind as well as the lines, because
        // the size check below measures the complete message.
        MsgProto::MsgS2CAckTalkHistory answer;
        answer.set_m_type(MsgProto::tt_server_talk);
        answer.set_m_talkid(c.talkId);
        answer.set_m_reqtype(c.older ? MsgProto::MsgS2CAckTalkHistory::e_get_index
                                     : MsgProto::MsgS2CAckTalkHistory::e_get_new);
        for (auto& line : sample::Chat::history(log, c.talkId, c.older)) *answer.add_m_talks() = std::move(line);
        // The reads of the first and last id below need at least one line.
        ASSERT_GT(answer.m_talks_size(), 0);
        EXPECT_LE(answer.ByteSizeLong(), 65531u);
        const auto ids = idsOf({answer.m_talks().begin(), answer.m_talks().end()});
        if (c.older) {
            EXPECT_EQ(ids.front(), newest - 1);
        } else {
            // Holds for the request after id 1 too: if a page cannot carry all the newer lines, it
            // has to leave out the older ones and still reach the newest.
            EXPECT_EQ(ids.back(), newest);
        }
        // Neighbouring ids differ by exactly one, downwards for an older page and upwards
        // otherwise, so a page has no gap and no line twice.
        for (std::size_t at = 1; at < ids.size(); ++at) EXPECT_EQ(ids[at], c.older ? ids[at - 1] - 1 : ids[at - 1] + 1);
    }
}

class ChatOnServer : public PlayerServerTest {
protected:
    // Only builds the request and does not send it, so a test can add further fields first.
    MsgProto::MsgC2SSendTalk talk(MsgProto::TalkType channel, const char* text) {
        MsgProto::MsgC2SSendTalk request;
        request.mutable_m_talk()->set_m_type(channel);
        request.mutable_m_talk()->set_m_info(text);
        request.mutable_m_talk()->set_m_avatar(2);
        return request;
    }
};

TEST_F(ChatOnServer, AWorldLineIsStampedAndEchoedAndTheGuildChannelIsForMembersOnly) {
    send(talk(MsgProto::tt_server_talk, "meet 12:34"));
    auto echoes = all<MsgProto::MsgS2CRecvTalk>(drain());
    ASSERT_EQ(echoes.size(), 1u);
    // Refers into the vector of echoes, which is assigned again for the next message. Checks on
    // this line have to come before that assignment.
    const auto& line = echoes[0].m_talk();
    EXPECT_EQ(line.m_info(), "meet 12:34");
    EXPECT_EQ(line.m_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(line.m_guild_short_name(), sample::SampleGuild::kShortName);
    // The test clock has not been moved, so the server's time is still the starting one.
    EXPECT_EQ(line.m_time(), kStart);
    // The seeded world log holds thirty lines.
    EXPECT_EQ(line.m_id(), 31u);

    send(talk(MsgProto::tt_guild_talk, "hello guild"));
    echoes = all<MsgProto::MsgS2CRecvTalk>(drain());
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].m_talk().m_type(), MsgProto::tt_guild_talk);

    {
        // Membership is taken away directly in the server's state; the block ends the lock before
        // the next message is sent.
        const auto held = m_server->lock();
        m_server->state().guild->exists = false;
    }
    send(talk(MsgProto::tt_guild_talk, "anyone?"));
    EXPECT_TRUE(all<MsgProto::MsgS2CRecvTalk>(drain()).empty());
    MsgProto::MsgC2SReqTalkHistory asked;
    asked.set_m_type(MsgProto::tt_guild_talk);
    send(asked);
    const auto answers = all<MsgProto::MsgS2CAckTalkHistory>(drain());
    // Sending without a guild brings no echo at all, while asking for the history is still
    // answered, with no lines in it.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_talks_size(), 0);
}

// A player's line carries its channel, its text, cut to its bound at a character's end, and a share's kind; who
// says it, to whom, its kind and its time are the server's.
TEST_F(ChatOnServer, APlayersLineKeepsOnlyWhatAPlayerMaySay) {
    // The expected name and avatar are read from the server's own snapshot, so the checks below do
    // not depend on fixed sample values.
    const auto own = snapshot().m_role();
    const auto avatar = snapshot().m_city().m_avatar();
    MsgProto::MsgC2SSendTalk request = talk(MsgProto::tt_server_talk, "");
    auto& claimed = *request.mutable_m_talk();
    std::string text;
    while (text.size() < 40000) text += "\xC3\xA9";  // "é"
    // One single-byte character in front of two-byte ones makes each whole prefix that includes it
    // odd in length: 1, 3, 5 and so on. An even bound then falls in the middle of a character.
    // With a bound of 10, for example, the longest whole text is 9 bytes, the first character and
    // four others.
    text = "x" + text;
    claimed.set_m_info(text);
    // Differs from the player's own avatar, so an echo that merely copied the request would fail
    // the check.
    claimed.set_m_avatar(avatar + 7);
    // From here on the request claims what is not the player's to choose: another speaker, an id,
    // a time, a system kind and a partner. Each claim has its check below, either replaced by the
    // server's value or absent from the echo.
    claimed.set_m_rid(sample::Commanders::kHeraldRoleId);
    claimed.set_m_name("Herald");
    claimed.set_m_id(99999);
    claimed.set_m_time(12345);
    claimed.set_m_talk_message_type(MsgProto::eTalkMessageType_system);
    claimed.set_m_talk_message_systemtype(MsgProto::eTalkMessageSystemType_addGuild);
    claimed.set_m_to_rid(sample::Commanders::kMemberRoleId);
    claimed.set_m_to_name("Lyra Stone");
    claimed.set_m_to_avatar(4);
    send(request);
    auto echoes = all<MsgProto::MsgS2CRecvTalk>(drain());
    ASSERT_EQ(echoes.size(), 1u);
    const auto& line = echoes[0].m_talk();
    EXPECT_EQ(line.m_info().size(), sample::Chat::kLineBytes - 1) << "cut before a character's second byte";
    EXPECT_EQ(line.m_info(), text.substr(0, sample::Chat::kLineBytes - 1));
    EXPECT_EQ(line.m_avatar(), avatar);
    EXPECT_EQ(line.m_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(line.m_name(), own.m_strname());
    // The id follows the thirty seeded lines; the claimed one has no effect on the numbering.
    EXPECT_EQ(line.m_id(), 31u);
    EXPECT_EQ(line.m_time(), kStart);
    EXPECT_EQ(line.m_talk_message_type(), MsgProto::eTalkMessageType_normal);
    EXPECT_FALSE(line.has_m_talk_message_systemtype());
    // A line in a public channel has no partner, so the claimed one is removed rather than
    // corrected.
    EXPECT_FALSE(line.has_m_to_rid());
    EXPECT_FALSE(line.has_m_to_name());
    EXPECT_FALSE(line.has_m_to_avatar());

    // A share keeps its kind; a private line its partner, named by the server.
    MsgProto::MsgC2SSendTalk share = talk(MsgProto::tt_guild_talk, "601:598");
    share.mutable_m_talk()->set_m_talk_message_type(MsgProto::eTalkMessageType_share);
    share.mutable_m_talk()->set_m_talk_message_sharetype(MsgProto::eTalkShareType_BookMark);
    send(share);
    echoes = all<MsgProto::MsgS2CRecvTalk>(drain());
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].m_talk().m_talk_message_type(), MsgProto::eTalkMessageType_share);
    EXPECT_EQ(echoes[0].m_talk().m_talk_message_sharetype(), MsgProto::eTalkShareType_BookMark);
    MsgProto::MsgC2SSendPrivateChat whisper;
    whisper.mutable_m_talk()->set_m_type(MsgProto::tt_private_talk);
    whisper.mutable_m_talk()->set_m_to_rid(sample::Commanders::kMemberRoleId);
    // A wrong name beside a valid role id: the echo has to carry the name that belongs to the id,
    // not this one.
    whisper.mutable_m_talk()->set_m_to_name("Someone Else");
    whisper.mutable_m_talk()->set_m_avatar(avatar + 7);
    // The same overlong text again, to show that the private request is cut as well as the channel
    // one.
    whisper.mutable_m_talk()->set_m_info(text);
    send(whisper);
    echoes = all<MsgProto::MsgS2CRecvTalk>(drain());
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].m_talk().m_to_name(), "Lyra Stone");
    EXPECT_EQ(echoes[0].m_talk().m_avatar(), avatar);
    EXPECT_LE(echoes[0].m_talk().m_info().size(), sample::Chat::kLineBytes);
}

TEST_F(ChatOnServer, TheGuildLogHoldsEveryKindOfShare) {
    MsgProto::MsgC2SReqTalkHistory asked;
    asked.set_m_type(MsgProto::tt_guild_talk);
    send(asked);
    const auto answers = all<MsgProto::MsgS2CAckTalkHistory>(drain());
    ASSERT_EQ(answers.size(), 1u);
    std::vector<int> kinds;
    for (const auto& line : answers[0].m_talks()) {
        if (line.m_talk_message_type() == MsgProto::eTalkMessageType_share)
            kinds.push_back(line.m_talk_message_sharetype());
    }
    // Compares an ordered list, so the shares have to appear once each and in this order. The
    // request names no id and so gets the newest page, which means all five have to lie within
    // that page.
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ChatOnServer, APrivateMessageIsEchoedAndItsPartnerAnswersAFewSecondsLater) {
    MsgProto::MsgC2SSendPrivateChat request;
    request.mutable_m_talk()->set_m_type(MsgProto::tt_private_talk);
    request.mutable_m_talk()->set_m_to_rid(sample::Commanders::kMemberRoleId);
    request.mutable_m_talk()->set_m_info("Need help?");
    send(request);
    auto lines = all<MsgProto::MsgS2CRecvTalk>(drain());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].m_talk().m_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(lines[0].m_talk().m_to_rid(), sample::Commanders::kMemberRoleId);
    EXPECT_EQ(lines[0].m_talk().m_to_name(), "Lyra Stone");

    // The reply falls due by the server's clock, so the test moves that clock on instead of
    // waiting.
    m_seconds = m_seconds + sample::Chat::kReplyDelay;
    lines = all<MsgProto::MsgS2CRecvTalk>(drain());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].m_talk().m_rid(), sample::Commanders::kMemberRoleId);
    EXPECT_EQ(lines[0].m_talk().m_to_rid(), sample::SamplePlayer::kRoleId);
    // A conversation numbers its own lines: the player's message took 1, the reply takes 2.
    EXPECT_EQ(lines[0].m_talk().m_id(), 2u);

    // The partner now has unread messages, until the player reads them.
    ASSERT_TRUE(sample::Chat::tellAtLogin(*m_server));
    auto partners = all<MsgProto::MsgS2CSyncPrivateChatChatters>(drain());
    ASSERT_EQ(partners.size(), 1u);
    // A partner missing from the list is recorded as a failure before false is returned. Otherwise
    // the later check for no unread messages would pass for a partner who was not listed at all.
    const auto unread = [](const MsgProto::MsgS2CSyncPrivateChatChatters& sync, std::uint32_t roleId) {
        for (const auto& chatter : sync.m_chatters()) {
            if (chatter.m_rid() == roleId) return chatter.m_exist_new();
        }
        ADD_FAILURE() << "no partner " << roleId;
        return false;
    };
    EXPECT_TRUE(unread(partners[0], sample::Commanders::kMemberRoleId));
    // A second partner has unread messages from the start. Checking it before and after the read
    // request shows that reading one conversation leaves the other unread.
    EXPECT_TRUE(unread(partners[0], sample::Commanders::kLoneRoleId));

    MsgProto::MsgC2SPrivateReadChatRecord read;
    read.set_m_rid(sample::Commanders::kMemberRoleId);
    send(read);
    // Lets the read request be dealt with before the partners are told again; otherwise the list
    // could still show the old mark.
    drain();
    ASSERT_TRUE(sample::Chat::tellAtLogin(*m_server));
    partners = all<MsgProto::MsgS2CSyncPrivateChatChatters>(drain());
    ASSERT_EQ(partners.size(), 1u);
    EXPECT_FALSE(unread(partners[0], sample::Commanders::kMemberRoleId));
    EXPECT_TRUE(unread(partners[0], sample::Commanders::kLoneRoleId));
}

}  // namespace
