// The local server's bookmarks: the rules of adding and removing, and the list over a real connection, which
// outlasts a reconnection.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <vector>

#include "PlayerServerTest.h"
#include "server/WorldModel.h"

namespace {

using sample::Bookmarks::Added;

// Builds a bookmark for the cases below. The comment is set even when it is left at its empty
// default, so the field is written either way.
MsgProto::Favorite mark(std::uint32_t x, std::uint32_t y, MsgProto::EFavoriteType type, const char* comment = "") {
    MsgProto::Favorite one;
    one.mutable_m_pos()->set_m_x(x);
    one.mutable_m_pos()->set_m_y(y);
    one.set_m_efavoritetype(type);
    one.set_m_comment(comment);
    return one;
}

MsgProto::WorldPos at(std::uint32_t x, std::uint32_t y) {
    MsgProto::WorldPos pos;
    pos.set_m_x(x);
    pos.set_m_y(y);
    return pos;
}

// Each case adds one mark to the same two, friendly at (1, 2) and follow at (5, 5). A duplicate
// needs x, y and kind to match: (1, 2) as hostile goes in, (1, 2) as friendly does not. The limit
// counts marks already held, so with two held a limit of 2 refuses the next.
TEST(Bookmarks, AddingIsRefusedWhenFullOrWhenThePositionIsMarkedUnderThatKind) {
    struct Case {
        const char* what;
        MsgProto::Favorite added;
        std::uint32_t limit;
        Added result;
    };
    const Case cases[] = {
        {"a new position", mark(10, 20, MsgProto::eFavoriteType_follow), 5, Added::added},
        {"the same tile under another kind", mark(1, 2, MsgProto::eFavoriteType_hostile), 5, Added::added},
        {"the same tile under the same kind", mark(1, 2, MsgProto::eFavoriteType_friendly), 5, Added::alreadyMarked},
        {"the same x on another row", mark(1, 3, MsgProto::eFavoriteType_friendly), 5, Added::added},
        {"a list at its limit", mark(10, 20, MsgProto::eFavoriteType_follow), 2, Added::full},
        {"a limit of 0", mark(10, 20, MsgProto::eFavoriteType_follow), 0, Added::full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because a successful add changes the list and would shift the
        // sizes and duplicates of the cases after it.
        std::vector<MsgProto::Favorite> list{mark(1, 2, MsgProto::eFavoriteType_friendly),
                                             mark(5, 5, MsgProto::eFavoriteType_follow)};
        EXPECT_EQ(sample::Bookmarks::add(list, c.added, c.limit), c.result);
        // A refusal has to leave the list as it was, not only return the right result.
        EXPECT_EQ(list.size(), c.result == Added::added ? 3u : 2u);
    }
}

TEST(Bookmarks, RemovingTakesEveryKindAtAPositionAndNamesOnlyThePositionsThatHadOne) {
    std::vector<MsgProto::Favorite> list{mark(1, 2, MsgProto::eFavoriteType_friendly),
                                         mark(1, 2, MsgProto::eFavoriteType_hostile),
                                         mark(5, 5, MsgProto::eFavoriteType_follow)};
    // (1, 2) is asked for twice and holds two kinds, yet is named once; (9, 9) holds nothing and
    // is not named.
    const auto removed = sample::Bookmarks::remove(list, {at(1, 2), at(9, 9), at(1, 2)});
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].m_x(), 1u);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_pos().m_x(), 5u);
}

// Both helpers go over the fixture's connection and drain it after sending, so frames left unread
// by an earlier step would break their expectation of a single answer.
class BookmarkFeatureTest : public PlayerServerTest {
protected:
    std::vector<MsgProto::Favorite> list() {
        send(MsgProto::MsgC2SReqFavorites());
        const auto answers = all<MsgProto::MsgS2CSyncFavorites>(drain());
        EXPECT_EQ(answers.size(), 1u);
        // EXPECT does not stop the function, so an absent answer must return here before the first
        // element is read.
        if (answers.empty()) return {};
        const auto& marks = answers[0].m_favorites().m_favorites();
        // Copies the marks out, since the reference points into answers, which ends with this
        // call.
        return {marks.begin(), marks.end()};
    }
    // Returns the raw frame, so a test can check by its id whether the add was acknowledged or
    // refused before it parses the body.
    GameClient::Frame add(const MsgProto::Favorite& favorite) {
        MsgProto::MsgC2SReqAddFavorite request;
        *request.mutable_m_favorite() = favorite;
        send(request);
        const auto frames = drain();
        EXPECT_EQ(frames.size(), 1u);
        return frames.empty() ? GameClient::Frame() : frames[0];
    }
};

// The list goes from two marks to three with the add and back to two with the delete. The added
// mark then stands last, at index 1, which the new connection checks.
TEST_F(BookmarkFeatureTest, TheListStartsWithTwoAndFollowsAddsAndDeletesAcrossAReconnection) {
    ASSERT_EQ(list().size(), 2u);

    const auto added = add(mark(640, 610, MsgProto::eFavoriteType_friendly, "Ally outpost"));
    ASSERT_EQ(added.id, MsgProto::MSG_MsgS2CResAddFavorite);
    EXPECT_EQ(parsed<MsgProto::MsgS2CResAddFavorite>(added.body).m_favorite().m_comment(), "Ally outpost");
    // The same tile under the same kind is refused with its own error.
    const auto again = add(mark(640, 610, MsgProto::eFavoriteType_friendly, "Twice"));
    ASSERT_EQ(again.id, MsgProto::MSG_MsgS2CNotifyError);
    EXPECT_EQ(parsed<MsgProto::MsgS2CNotifyError>(again.body).m_etype(), 140);

    MsgProto::MsgC2SReqDelFavorite remove;
    *remove.add_m_pos() = at(607, 597);
    *remove.add_m_pos() = at(1, 1);
    send(remove);
    const auto deleted = all<MsgProto::MsgS2CResDelFavorite>(drain());
    ASSERT_EQ(deleted.size(), 1u);
    // Two positions were sent but only (607, 597) held a mark, so (1, 1) is missing from the
    // answer.
    ASSERT_EQ(deleted[0].m_pos_size(), 1);
    EXPECT_EQ(deleted[0].m_pos(0).m_y(), 597u);

    // A new connection of the player finds the same list.
    m_server->drop();
    // The old connection has to be seen closed before the player logs in on a second one.
    m_client.waitForClose();
    GameClient reconnected;
    ASSERT_TRUE(reconnected.connect(m_server->gamePort()));
    ASSERT_TRUE(logIn(reconnected));
    ASSERT_TRUE(reconnected.send(sample::SampleServer::idOf(*MsgProto::MsgC2SReqFavorites::descriptor()),
                                 MsgProto::MsgC2SReqFavorites()));
    const auto frame = reconnected.receiveOf(MsgProto::MSG_MsgS2CSyncFavorites);
    ASSERT_TRUE(frame);
    const auto kept = parsed<MsgProto::MsgS2CSyncFavorites>(frame->body).m_favorites();
    ASSERT_EQ(kept.m_favorites_size(), 2);
    EXPECT_EQ(kept.m_favorites(1).m_comment(), "Ally outpost");
}

TEST_F(BookmarkFeatureTest, AFullListIsRefusedWithItsError) {
    {
        // The lock covers only the direct change of the state; the inner block releases it before
        // the request is sent.
        const auto lock = m_server->lock();
        auto& marks = m_server->state().world->favorites;
        // Counts on from the present size, so the list ends at exactly 100: with two marks held,
        // it adds 98, at x 2 to 99. Each x differs, so no two of these share a tile.
        for (std::uint32_t i = static_cast<std::uint32_t>(marks.size()); i < 100; ++i) {
            marks.push_back(mark(i, 1000, MsgProto::eFavoriteType_follow));
        }
    }
    const auto refused = add(mark(700, 700, MsgProto::eFavoriteType_hostile));
    ASSERT_EQ(refused.id, MsgProto::MSG_MsgS2CNotifyError);
    // A full list answers 139, distinct from the 140 of a duplicate.
    EXPECT_EQ(parsed<MsgProto::MsgS2CNotifyError>(refused.body).m_etype(), 139);
    EXPECT_EQ(list().size(), 100u);
}

}  // namespace
