// Every list the local server keeps for the player, filled with the largest values it accepts, still comes back
// whole when it is asked for: nothing it holds grows past what one frame carries, and a message that would not
// fit is told of rather than dropped unseen.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "GameClient.h"
#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace {

using sample::Bookmarks::comment;

// A character of four bytes, and a name of the most characters a name may have, each of four bytes.
const std::string kWide = "\xF0\x9D\x95\x8F";
std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t at = 0; at < times; ++at) all += text;
    return all;
}

TEST(BookmarkComment, IsCutToTheClientsTwentyFourCharactersAtACharactersEnd) {
    struct Case {
        const char* what;
        std::string text;
        std::string kept;
    };
    const Case cases[] = {
        {"short", "home", "home"},
        {"exactly the limit", std::string(24, 'a'), std::string(24, 'a')},
        {"long ASCII", std::string(700, 'a'), std::string(24, 'a')},
        {"two-byte characters", repeated("\xC3\xA9", 20'000), repeated("\xC3\xA9", 24)},
        {"four-byte characters", repeated(kWide, 100), repeated(kWide, 24)},
        {"a stray continuation run", std::string(200, '\x80'), ""},
        {"empty", "", ""},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_EQ(comment(one.text), one.kept);
    }
}

class ListBoundsTest : public PlayerServerTest {
protected:
    void SetUp() override {
        PlayerServerTest::SetUp();
        // The player's name at its longest in bytes: it goes into chat lines and guild log entries.
        const auto held = m_server->lock();
        m_server->state().player->mutable_m_role()->set_m_strname(repeated(kWide, 16));
    }

    // The one answer of its kind among what the server sends now.
    template <typename Answer>
    Answer only() {
        const auto answers = all<Answer>(drain());
        EXPECT_EQ(answers.size(), 1u) << Answer::descriptor()->name();
        return answers.empty() ? Answer() : answers[0];
    }
};

TEST_F(ListBoundsTest, TheFullestBookmarksComeBackOnEveryLogin) {
    constexpr int kLimit = 100;  // MAX_PLAYER_FAVORITES_SIZE
    const int seeded = [this] {
        const auto held = m_server->lock();
        return static_cast<int>(m_server->state().world->favorites.size());
    }();
    const int added = kLimit - seeded;
    for (int at = 0; at < added + 1; ++at) {
        MsgProto::MsgC2SReqAddFavorite add;
        add.mutable_m_favorite()->mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(at));
        add.mutable_m_favorite()->mutable_m_pos()->set_m_y(7);
        add.mutable_m_favorite()->set_m_comment(std::string(40'000, 'c'));
        // A field the message does not know is not kept either.
        add.mutable_m_favorite()
            ->GetReflection()
            ->MutableUnknownFields(add.mutable_m_favorite())
            ->AddLengthDelimited(9, std::string(20'000, 'u'));
        send(add);
    }
    const auto frames = drain();
    EXPECT_EQ(all<MsgProto::MsgS2CResAddFavorite>(frames).size(), static_cast<std::size_t>(added));
    // Compared by size first, so that a comment kept whole does not fill the failure's report.
    const std::string kept = all<MsgProto::MsgS2CResAddFavorite>(frames).front().m_favorite().m_comment();
    ASSERT_EQ(kept.size(), 24u);
    EXPECT_EQ(kept, std::string(24, 'c'));
    EXPECT_EQ(errors(frames).size(), 1u) << "the one past the limit is refused";

    send(MsgProto::MsgC2SReqFavorites());
    const auto list = only<MsgProto::MsgS2CSyncFavorites>();
    ASSERT_EQ(list.m_favorites().m_favorites_size(), kLimit);
    EXPECT_EQ(list.m_favorites().m_favorites(kLimit - 1).m_pos().m_x(), static_cast<std::uint32_t>(added - 1));
    EXPECT_TRUE(list.m_favorites().m_favorites(kLimit - 1).unknown_fields().empty());

    // A later login is answered the same list.
    GameClient again;
    ASSERT_TRUE(again.connect(m_server->gamePort()));
    ASSERT_TRUE(logIn(again));
    ASSERT_TRUE(again.send(MsgProto::MSG_MsgC2SReqFavorites, MsgProto::MsgC2SReqFavorites()));
    std::optional<MsgProto::MsgS2CSyncFavorites> later;
    if (const auto frame = again.receiveOf(MsgProto::MSG_MsgS2CSyncFavorites)) {
        later.emplace();
        ASSERT_TRUE(later->ParseFromString(frame->body));
    }
    ASSERT_TRUE(later) << "no bookmark list after the new login";
    EXPECT_EQ(later->m_favorites().m_favorites_size(), kLimit);
}

TEST_F(ListBoundsTest, FullChatChannelsAndConversationsAnswerTheirHistory) {
    // Lines far past the longest a line keeps, in the world and the guild channel, and to a partner.
    MsgProto::MsgC2SSendTalk talk;
    talk.mutable_m_talk()->set_m_info(repeated(kWide, 1'500));
    for (const auto channel : {MsgProto::tt_server_talk, MsgProto::tt_guild_talk}) {
        talk.mutable_m_talk()->set_m_type(channel);
        for (int at = 0; at < 1'000; ++at) send(talk);
    }
    MsgProto::MsgC2SSendPrivateChat line;
    line.mutable_m_talk()->set_m_to_rid(sample::Commanders::kLoneRoleId);
    line.mutable_m_talk()->set_m_info(repeated(kWide, 1'500));
    for (int at = 0; at < 200; ++at) send(line);
    drain();

    struct Ask {
        const char* what;
        MsgProto::TalkType channel;
        std::uint32_t partner;
        MsgProto::MsgC2SReqTalkHistory::EReqType kind;
        std::uint32_t from;
    };
    const Ask asks[] = {
        {"world, newest", MsgProto::tt_server_talk, 0, MsgProto::MsgC2SReqTalkHistory::e_get_new, 0},
        {"world, all newer than the first", MsgProto::tt_server_talk, 0, MsgProto::MsgC2SReqTalkHistory::e_get_new, 1},
        {"world, older", MsgProto::tt_server_talk, 0, MsgProto::MsgC2SReqTalkHistory::e_get_index, 900},
        {"guild, all newer than the first", MsgProto::tt_guild_talk, 0, MsgProto::MsgC2SReqTalkHistory::e_get_new, 1},
        {"private, all newer than the first", MsgProto::tt_private_talk, sample::Commanders::kLoneRoleId,
         MsgProto::MsgC2SReqTalkHistory::e_get_new, 1},
    };
    for (const Ask& ask : asks) {
        SCOPED_TRACE(ask.what);
        MsgProto::MsgC2SReqTalkHistory request;
        request.set_m_type(ask.channel);
        request.set_m_rid(ask.partner);
        request.set_m_reqtype(ask.kind);
        request.set_m_talkid(ask.from);
        send(request);
        const auto history = only<MsgProto::MsgS2CAckTalkHistory>();
        EXPECT_GT(history.ByteSizeLong(), 0u);
    }
}

TEST_F(ListBoundsTest, MailPagesTheStorageAndItsLogsAnswerWhenFull) {
    for (const auto type : {MsgProto::mt_sys, MsgProto::mt_guild, MsgProto::mt_activity}) {
        MsgProto::MsgC2SReqMail request;
        request.set_m_mtype(type);
        send(request);
        EXPECT_EQ(only<MsgProto::MsgS2CAckMail>().m_type(), type);
    }

    // Every piece of the storage handed out one at a time, so that the distributed log is as long as it gets.
    send(MsgProto::MsgC2SReqGuildStorage());
    const auto storage = only<MsgProto::MsgS2CAckGuildStorage>();
    int handed = 0;
    for (const auto& goods : storage.m_items()) {
        for (std::uint32_t piece = 0; piece < goods.m_uvalue(); ++piece, ++handed) {
            MsgProto::MsgC2SReqGuildItemAllot allot;
            allot.set_m_itemid(goods.m_ukey());
            allot.set_m_num(1);
            allot.set_m_rid(sample::Commanders::kMemberRoleId);
            send(allot);
        }
    }
    EXPECT_EQ(all<MsgProto::MsgS2CAckGuildItemAllot>(drain()).size(), static_cast<std::size_t>(handed));
    for (const auto type : {MsgProto::et_guild_log_in, MsgProto::et_guild_log_out}) {
        MsgProto::MsgC2SReqGuildLogList request;
        request.set_m_type(type);
        send(request);
        EXPECT_GT(only<MsgProto::MsgS2CAckGuildLogList>().m_logs_size(), 0);
    }
    send(MsgProto::MsgC2SReqGuildStorage());
    EXPECT_EQ(only<MsgProto::MsgS2CAckGuildStorage>().m_items_size(), 0);
}

TEST_F(ListBoundsTest, AMessageTooLargeForAFrameIsToldOfNotDroppedUnseen) {
    testing::internal::CaptureStderr();
    const bool sent = m_server->sendBody(MsgProto::MSG_MsgS2CSyncFavorites, std::string(70'000, 'x'));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sent);
    EXPECT_NE(told.find("does not fit a frame"), std::string::npos) << told;
    EXPECT_NE(told.find(std::to_string(MsgProto::MSG_MsgS2CSyncFavorites)), std::string::npos) << told;
}

}  // namespace
