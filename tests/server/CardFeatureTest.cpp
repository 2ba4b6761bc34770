// The local server's monthly card: the snapshot's card, purchase record and missions, and the chest claim with its
// goods, its answer and the card that follows, or the refusal of a chest that may not be claimed.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "PlayerServerTest.h"
#include "server/Features.h"

namespace {

// Reads the monthly card out of the player's snapshot and claims its chests over the connection.
// The claim helper returns all drained frames instead of one parsed answer, because the tests
// check how many frames a claim causes and in which order. The state helper looks a chest up in a
// card, whether that card came from a snapshot or from an update frame. The refusal test also
// changes the card directly in the server's state, under the server's lock, before each claim.
class CardFeatureTest : public PlayerServerTest {
protected:
    Frames claim(std::uint32_t chest) {
        MsgProto::MsgC2SReqMonthlyCardReward request;
        request.set_m_score_lv_id(chest);
        send(request);
        return drain();
    }
    static int stateOf(const MsgProto::MonthlyCard& card, std::uint32_t chest) {
        for (const auto& entry : card.m_state()) {
            if (entry.m_id() == chest) return entry.m_state();
        }
        // Stands for a chest the card has no entry for, as chest 3 in the snapshot test.
        return -1;
    }
};

TEST_F(CardFeatureTest, TheSnapshotHoldsTheActiveSeniorCardItsPurchaseAndItsMissions) {
    const auto player = snapshot();
    const auto& card = player.m_city().m_monthly_card();
    EXPECT_TRUE(card.m_is_active());
    EXPECT_EQ(card.m_card_id(), sample::Card::kSeniorCard);
    EXPECT_EQ(card.m_card_score(), 70u);
    EXPECT_GT(card.m_time().m_dsttime(), static_cast<std::uint32_t>(kStart));
    EXPECT_EQ(stateOf(card, 1), MsgProto::ERS_Already_Get);
    EXPECT_EQ(stateOf(card, 2), MsgProto::ERS_Can_Get);
    EXPECT_EQ(stateOf(card, 3), -1);
    ASSERT_EQ(player.m_city().m_recharge().m_recharge_vec_size(), 1);
    EXPECT_EQ(player.m_city().m_recharge().m_recharge_vec(0).m_productid(), sample::Card::kSeniorCardProduct);

    int missions = 0;
    int done = 0;
    for (const auto& task : player.m_city().m_task_list().m_task()) {
        // The city's task list is shared by several task types, so only the card's missions are
        // counted.
        if (task.m_task_type() != MsgProto::ett_MonthlyCard) continue;
        ++missions;
        if (task.m_task_status() == MsgProto::ets_End) ++done;
    }
    EXPECT_EQ(missions, 5);
    EXPECT_EQ(done, 1);
}

TEST_F(CardFeatureTest, AReadyChestGivesItsSeniorGoodsAnswersAndIsThenTaken) {
    const std::uint32_t before = held(103001);
    const Frames frames = claim(2);
    // The goods, the answer, then the card with the chest taken, in that order.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].id, MsgProto::MSG_MsgS2CUpdateRoleInfo);
    EXPECT_EQ(frames[1].id, MsgProto::MSG_MsgS2CAckMonthlyCardReward);
    EXPECT_EQ(frames[2].id, MsgProto::MSG_MsgS2CUpdateRoleInfo);
    EXPECT_EQ(held(103001), before + 4);
    // Only the last frame is handed over, so a card update sent earlier could not satisfy the
    // checks below.
    const auto pairs = updates({frames[2]});
    // Asserted first because at() throws when the key is missing.
    ASSERT_TRUE(pairs.count(Update::E_MonthlyCard_Update));
    EXPECT_EQ(stateOf(parsed<MsgProto::MonthlyCard>(pairs.at(Update::E_MonthlyCard_Update)), 2),
              MsgProto::ERS_Already_Get);

    // Once taken, the chest is refused like any other that is not ready.
    const Frames again = claim(2);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(parsed<MsgProto::MsgS2CNotifyError>(again[0].body).m_etype(), 125);
    // The amount is still the one after the first claim: with 10 held at the start, it is 14 after
    // the paid claim and 14 after the refused one.
    EXPECT_EQ(held(103001), before + 4);
}

TEST_F(CardFeatureTest, ClaimsThatMayNotBeMadeAreRefusedByTheirNotice) {
    struct Case {
        const char* what;
        std::uint32_t chest;
        bool active;
        std::uint32_t notice;
    };
    // Chest 2 is ready in the starting state, so in the last case the inactive card is the only
    // ground for refusal. The flag is set again for each case, so none inherits it from the one
    // before.
    const Case cases[] = {
        {"a chest already taken", 1, true, 125},
        {"a chest the points do not reach", 3, true, 125},
        {"no such chest", 99, true, 124},
        {"a card that is not active", 2, false, 126},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner block releases the lock before the request goes out, so the test does not
            // hold the server's state while it waits for the answer.
            const auto lock = m_server->lock();
            m_server->state().player->mutable_m_city()->mutable_m_monthly_card()->set_m_is_active(c.active);
        }
        const Frames frames = claim(c.chest);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].id, MsgProto::MSG_MsgS2CNotifyError);
        EXPECT_EQ(parsed<MsgProto::MsgS2CNotifyError>(frames[0].body).m_etype(), c.notice);
    }
    // None of the refusals may mark the ready chest as taken, not even the one that named it while
    // the card was inactive.
    EXPECT_EQ(stateOf(snapshot().m_city().m_monthly_card(), 2), MsgProto::ERS_Can_Get);
}

}  // namespace
