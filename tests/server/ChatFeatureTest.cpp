// The local server's chat: the stamping and history rules of a channel log, and over a real connection the echo
// of a line, the guild channel kept to members, a private message answered by its partner, the read mark and the
// partners told at login.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <vector>

#include "PlayerServerTest.h"
#include "server/ChatModel.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuild.h"

namespace {

constexpr sample::Chat::Speaker kVoice{200102, 5, "Kade Orion", ""};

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
    const auto range = [](std::uint32_t from, std::uint32_t to) {
        std::vector<std::uint32_t> ids;
        if (from <= to) {
            for (std::uint32_t id = from; id <= to; ++id) ids.push_back(id);
        } else {
            for (std::uint32_t id = from; id >= to; --id) ids.push_back(id);
        }
        return ids;
    };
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

class ChatOnServer : public PlayerServerTest {
protected:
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
    const auto& line = echoes[0].m_talk();
    EXPECT_EQ(line.m_info(), "meet 12:34");
    EXPECT_EQ(line.m_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(line.m_guild_short_name(), sample::SampleGuild::kShortName);
    EXPECT_EQ(line.m_time(), kStart);
    // The seeded world log holds thirty lines.
    EXPECT_EQ(line.m_id(), 31u);

    send(talk(MsgProto::tt_guild_talk, "hello guild"));
    echoes = all<MsgProto::MsgS2CRecvTalk>(drain());
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].m_talk().m_type(), MsgProto::tt_guild_talk);

    {
        const auto held = m_server->lock();
        m_server->state().guild->exists = false;
    }
    send(talk(MsgProto::tt_guild_talk, "anyone?"));
    EXPECT_TRUE(all<MsgProto::MsgS2CRecvTalk>(drain(kQuiet)).empty());
    MsgProto::MsgC2SReqTalkHistory asked;
    asked.set_m_type(MsgProto::tt_guild_talk);
    send(asked);
    const auto answers = all<MsgProto::MsgS2CAckTalkHistory>(drain());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_talks_size(), 0);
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

    m_seconds = m_seconds + sample::Chat::kReplyDelay;
    lines = all<MsgProto::MsgS2CRecvTalk>(drain());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].m_talk().m_rid(), sample::Commanders::kMemberRoleId);
    EXPECT_EQ(lines[0].m_talk().m_to_rid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(lines[0].m_talk().m_id(), 2u);

    // The partner now has unread messages, until the player reads them.
    ASSERT_TRUE(sample::Chat::tellAtLogin(*m_server));
    auto partners = all<MsgProto::MsgS2CSyncPrivateChatChatters>(drain());
    ASSERT_EQ(partners.size(), 1u);
    const auto unread = [](const MsgProto::MsgS2CSyncPrivateChatChatters& sync, std::uint32_t roleId) {
        for (const auto& chatter : sync.m_chatters()) {
            if (chatter.m_rid() == roleId) return chatter.m_exist_new();
        }
        ADD_FAILURE() << "no partner " << roleId;
        return false;
    };
    EXPECT_TRUE(unread(partners[0], sample::Commanders::kMemberRoleId));
    EXPECT_TRUE(unread(partners[0], sample::Commanders::kLoneRoleId));

    MsgProto::MsgC2SPrivateReadChatRecord read;
    read.set_m_rid(sample::Commanders::kMemberRoleId);
    send(read);
    drain(kQuiet);
    ASSERT_TRUE(sample::Chat::tellAtLogin(*m_server));
    partners = all<MsgProto::MsgS2CSyncPrivateChatChatters>(drain());
    ASSERT_EQ(partners.size(), 1u);
    EXPECT_FALSE(unread(partners[0], sample::Commanders::kMemberRoleId));
    EXPECT_TRUE(unread(partners[0], sample::Commanders::kLoneRoleId));
}

}  // namespace
