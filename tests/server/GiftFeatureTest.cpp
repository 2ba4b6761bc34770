// The local server's timed gifts and gift packs over real sockets: what follows the snapshot, the pack list, a
// claim that opens the gift's box into the bag and marks it taken, a claim that is refused, and the page like that
// makes the like gift ready.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include "PlayerServerTest.h"

namespace {

using Node = MsgProto::GiveGiftNode;
using List = MsgProto::GetGiftNodeList;

constexpr std::uint32_t kFirstPayGift = 1;
constexpr std::uint32_t kLikeGift = 3;
// The first top-up box (104001) holds 2 of 101002, 1 of 102003 and 5 of 101301.
constexpr std::uint32_t kBoxGoods = 101301;

// Adds a summary of the typed gifts to the shared fixture, so a test can compare all types at once
// or look up one.
class GiftFeatureTest : public PlayerServerTest {
protected:
    // The state of each typed gift in the last 2603 of the frames, by type; -1 for a type not told.
    static std::map<int, int> states(const Frames& frames) {
        // Without such a notice the map stays empty, so a test that looks up a type with at()
        // fails on the exception rather than reading a made-up state.
        std::map<int, int> found;
        const auto notices = all<MsgProto::MsgS2CNotifyGiveGiftList>(frames);
        if (notices.empty()) return found;
        // Only the last notice counts, as a later one replaces what an earlier one told. Of each
        // type's list only the first gift is read, and an empty list gives -1.
        for (const auto& list : notices.back().m_gifts()) {
            found[list.m_types()] = list.m_gifts_size() > 0 ? list.m_gifts(0).m_estate() : -1;
        }
        return found;
    }
};

TEST_F(GiftFeatureTest, TheSnapshotIsFollowedByTheTypedGiftsAndTheHolidayGift) {
    send(MsgProto::MsgC2SReqRoleInfo());
    const auto frames = drain();
    // Comparing the whole map also catches a type too many or one missing, not just a wrong state.
    EXPECT_EQ(states(frames), (std::map<int, int>{{List::gt_givegift, Node::e_wait_get},
                                                  {List::gt_facebook, Node::e_lock},
                                                  {List::gt_facebook_likes, Node::e_lock}}));
    const auto typed = all<MsgProto::MsgS2CNotifyGiveGiftList>(frames);
    ASSERT_FALSE(typed.empty());
    for (const auto& list : typed.back().m_gifts()) {
        ASSERT_EQ(list.m_gifts_size(), 1);
        EXPECT_TRUE(list.m_gifts(0).m_alwayalive());
        // The typed gifts end exactly one day, 86400 seconds, after the start, while the holiday
        // gift below ends somewhere within that day.
        EXPECT_EQ(list.m_gifts(0).m_time().m_dsttime(), kStart + 86400);
    }
    const auto holiday = all<MsgProto::MsgS2CNotifyActiveGiftList>(frames);
    ASSERT_EQ(holiday.size(), 1u);
    ASSERT_EQ(holiday[0].m_gifts_size(), 1);
    const auto& gift = holiday[0].m_gifts(0);
    EXPECT_EQ(gift.m_active_id(), 1u);
    EXPECT_EQ(gift.m_estate(), Node::e_lock);
    EXPECT_GT(gift.m_time().m_dsttime(), kStart);
    EXPECT_LT(gift.m_time().m_dsttime(), kStart + 86400);
}

TEST_F(GiftFeatureTest, ThePackListOffersTheStarterAndTheHolidayPackWithTheirEnds) {
    send(MsgProto::MsgC2SReqGiftList());
    const auto answers = all<MsgProto::MsgS2CAckGiftList>(drain());
    ASSERT_EQ(answers.size(), 1u);
    const auto& answer = answers[0];
    ASSERT_EQ(answer.m_gifts_size(), 2);
    EXPECT_EQ(answer.m_gifts(0).m_gift_id(), 3001u);
    EXPECT_EQ(answer.m_gifts(1).m_gift_id(), 4001u);
    for (const auto& pack : answer.m_gifts()) {
        EXPECT_GT(pack.m_time().m_dsttime(), kStart);
        // Holds to the second because the test's clock stands at kStart while the answer is made;
        // the remaining time is the end less that moment.
        EXPECT_EQ(pack.m_time().m_leftsecond(), pack.m_time().m_dsttime() - kStart);
    }
    EXPECT_GT(answer.m_time().m_dsttime(), kStart);
}

TEST_F(GiftFeatureTest, AClaimOfTheReadyGiftOpensItsBoxAndMarksItTakenOnce) {
    // The bag may already hold some of these goods, so the test measures the gain of 5 from one
    // box and not the total.
    const std::uint32_t before = held(kBoxGoods);
    MsgProto::MsgC2SReqGiveGiftList claim;
    claim.set_m_gift_id(kFirstPayGift);
    send(claim);
    auto frames = drain();
    EXPECT_EQ(held(kBoxGoods), before + 5);
    // The bag on the server is not enough: the client must also be told of the change among the
    // frames that answer the claim.
    ASSERT_TRUE(updates(frames).count(Update::E_Item));
    auto answers = all<MsgProto::MsgS2CAckGiveGiftList>(frames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_gift_id(), kFirstPayGift);
    EXPECT_EQ(answers[0].m_res(), MsgProto::MsgS2CAckGiveGiftList::e_succ);
    // The claim is followed by a fresh notice of the typed gifts, which now shows this one as
    // taken.
    EXPECT_EQ(states(frames).at(List::gt_givegift), Node::e_getted);

    // Taken, and the like gift still locked: both claims fail and give nothing.
    for (const std::uint32_t gift : {kFirstPayGift, kLikeGift}) {
        claim.set_m_gift_id(gift);
        send(claim);
        frames = drain();
        answers = all<MsgProto::MsgS2CAckGiveGiftList>(frames);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].m_res(), MsgProto::MsgS2CAckGiveGiftList::e_failed);
        EXPECT_FALSE(updates(frames).count(Update::E_Item));
    }
    // Checked once after both refusals, so a box opened by either of them would show up here as a
    // larger count.
    EXPECT_EQ(held(kBoxGoods), before + 5);
}

// The like gift starts out locked, as the snapshot test shows. The like request alone moves it to
// ready, with a notice that says so, and the claim then moves it on to taken.
TEST_F(GiftFeatureTest, ThePageLikeMakesTheLikeGiftReadyToClaim) {
    send(MsgProto::MsgC2SReqFaceBookLikes());
    EXPECT_EQ(states(drain()).at(List::gt_facebook_likes), Node::e_wait_get);
    MsgProto::MsgC2SReqGiveGiftList claim;
    claim.set_m_gift_id(kLikeGift);
    send(claim);
    const auto frames = drain();
    const auto answers = all<MsgProto::MsgS2CAckGiveGiftList>(frames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_res(), MsgProto::MsgS2CAckGiveGiftList::e_succ);
    EXPECT_EQ(states(frames).at(List::gt_facebook_likes), Node::e_getted);
}

// Follows one online gift through its states: waiting for 60 seconds, refused when claimed early,
// ready on the tick that reaches the 60th second, then claimed and replaced by the next gift,
// which waits in its turn.
TEST_F(GiftFeatureTest, TheOnlineGiftTurnsReadyOnTheClockAndItsClaimGivesItsGoodsAndTheNextGift) {
    // The gift waits from the login on.
    send(MsgProto::MsgC2SReqRoleInfo());
    // Takes the snapshot's frames off the connection, so that the later drains hold only the
    // answers to the claims.
    drain();
    // Reads the state under the server's lock and returns a copy of the message, so the caller can
    // look at it after the lock is released.
    const auto online = [this] {
        const auto lock = m_server->lock();
        return m_server->state().player->m_city().m_onlinegift();
    };
    EXPECT_EQ(online().m_id(), 1u);
    EXPECT_EQ(online().m_status(), MsgProto::EOGS_None);
    EXPECT_EQ(online().m_time().m_leftsecond(), 60u);
    // Claimed too early: refused with the gift's state error, nothing given.
    MsgProto::MsgC2SReqOnlineGift claim;
    claim.set_m_id(1);
    send(claim);
    auto frames = drain();
    ASSERT_EQ(all<MsgProto::MsgS2CNotifyError>(frames).size(), 1u);
    EXPECT_EQ(static_cast<int>(all<MsgProto::MsgS2CNotifyError>(frames)[0].m_etype()), 131);
    EXPECT_TRUE(all<MsgProto::MsgS2CAckOnlineGift>(frames).empty());

    // At 59 of the 60 seconds a tick must stay silent; one second more and the same call reports
    // the gift as ready. The pair pins the change to the exact second.
    m_seconds = m_seconds + 59;
    m_server->tickNow();
    EXPECT_TRUE(nextUpdate().empty());
    m_seconds = m_seconds + 1;
    m_server->tickNow();
    const auto ready = nextUpdate();
    ASSERT_TRUE(ready.count(Update::E_OnlineGift));
    EXPECT_EQ(parsed<MsgProto::OnlineGift>(ready.at(Update::E_OnlineGift)).m_status(), MsgProto::EOGS_Can_Get);

    // Counted after the gift turned ready and before the claim, so the difference comes from the
    // claim alone.
    const std::uint32_t before = held(102002);
    send(claim);
    frames = drain();
    const auto answers = all<MsgProto::MsgS2CAckOnlineGift>(frames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_item().m_itemid(), 102002u);
    EXPECT_EQ(answers[0].m_item().m_itemcnt(), 2u);
    EXPECT_EQ(answers[0].m_item().m_extrarate(), 2u);
    // The answer names 2 pieces and an extra rate of 2, and the bag gains their product, 4.
    EXPECT_EQ(held(102002), before + 4);
    const auto next = parsed<MsgProto::OnlineGift>(updates(frames).at(Update::E_OnlineGift));
    EXPECT_EQ(next.m_id(), 2u);
    EXPECT_EQ(next.m_status(), MsgProto::EOGS_None);
    // The next gift's wait starts at the claim: its full 60 seconds are left although the clock
    // has already moved on by 60.
    EXPECT_EQ(next.m_time().m_leftsecond(), 60u);
}

}  // namespace
