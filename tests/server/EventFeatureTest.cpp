// The local server's events: the schedule on its clock, the weekly ranks and the past rankings over a connection.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include "PlayerServerTest.h"
#include "server/Features.h"

namespace {

// Passed both as the schedule's start and, in the first call, as the present moment, so every
// expected time in the test is an offset from it.
constexpr std::uint64_t kAt = 1717200000;

// Asks for the same schedule at four moments by keeping the first argument and moving only the
// second: the start, one second before the first stage ends, that end itself, and eight days on.
TEST(EventSchedule, TheRunningWeeklyActivityMovesToItsSecondStageAndWhatIsOverGoes) {
    const auto first = sample::eventList(kAt, kAt);
    ASSERT_EQ(first.m_activity_info_size(), 2);
    EXPECT_LT(first.m_activity_info(0).m_open_time(), kAt) << "the login event runs";
    EXPECT_GT(first.m_activity_info(1).m_open_time(), kAt) << "the builders' week is announced";
    EXPECT_LE(first.m_activity_info(1).m_pre_time(), kAt);
    ASSERT_EQ(first.m_weekly_activity_size(), 2);
    const auto& running = first.m_weekly_activity(0);
    EXPECT_EQ(running.m_child().m_child_id(), sample::kFirstStage);
    EXPECT_EQ(running.m_child().m_time().m_dsttime(), kAt + sample::kFirstStageSeconds);
    EXPECT_EQ(running.m_child_ids_size(), 2);
    EXPECT_EQ(first.m_weekly_activity(1).m_child().m_child_id(), 0u) << "the announced one has no stage yet";
    EXPECT_GT(first.m_weekly_activity(1).m_open_time(), kAt);

    // A stage's end no longer belongs to it: one second before kFirstStageSeconds has passed the
    // first stage still runs, and at exactly that many seconds the second has taken over.
    const auto last = sample::eventList(kAt, kAt + sample::kFirstStageSeconds - 1);
    EXPECT_EQ(last.m_weekly_activity(0).m_child().m_child_id(), sample::kFirstStage);
    const auto second = sample::eventList(kAt, kAt + sample::kFirstStageSeconds);
    EXPECT_EQ(second.m_weekly_activity(0).m_child().m_child_id(), sample::kSecondStage);
    EXPECT_EQ(second.m_weekly_activity(0).m_child().m_fun_type(), 2u);

    // Eight days are 691200 seconds. By then both lists are empty, including the entries that were
    // only announced at the start.
    const auto weekLater = sample::eventList(kAt, kAt + 8 * 86400);
    EXPECT_EQ(weekLater.m_activity_info_size(), 0);
    EXPECT_EQ(weekLater.m_weekly_activity_size(), 0);
}

class EventFeatureTest : public PlayerServerTest {};

TEST_F(EventFeatureTest, TheListFollowsTheClockFromTheFirstAskAndTheRanksAndHistoryAnswer) {
    send(MsgProto::MsgC2SReqActivityInfo());
    const auto lists = all<MsgProto::MsgS2CAckActivityInfo>(drain());
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].m_weekly_activity_size(), 2);
    const auto stageEnd = lists[0].m_weekly_activity(0).m_child().m_time().m_dsttime();
    EXPECT_EQ(stageEnd, static_cast<std::uint32_t>(kStart + sample::kFirstStageSeconds));

    // Moves the clock by exactly the first stage's length, so the second ask lands on the boundary
    // and must show the next stage on the same connection.
    m_seconds = m_seconds.load() + static_cast<double>(sample::kFirstStageSeconds);
    send(MsgProto::MsgC2SReqActivityInfo());
    const auto later = all<MsgProto::MsgS2CAckActivityInfo>(drain());
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].m_weekly_activity(0).m_child().m_child_id(), sample::kSecondStage);

    send(MsgProto::MsgC2SReqWeeklyRank());
    const auto ranks = all<MsgProto::MsgS2CAckWeeklyRank>(drain());
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].m_weeklyrank().m_dayrank_score(), sample::kStagePoints);

    send(MsgProto::MsgC2SReqWeeklyHistory());
    const auto history = all<MsgProto::MsgS2CAckWeeklyHistory>(drain());
    ASSERT_EQ(history.size(), 1u);
    const auto& rankings = history[0].m_history_list();
    // Asserted rather than expected, because the reads of entries 0 and 1 below need both to be
    // there.
    ASSERT_EQ(rankings.m_rank_size(), 2);
    EXPECT_LT(rankings.m_rank(0).m_startitme(), rankings.m_rank(1).m_startitme());
    // The rankings run from older to newer, and the newer one starts 604800 seconds, one week,
    // before kStart.
    EXPECT_EQ(rankings.m_rank(1).m_startitme(), static_cast<std::uint32_t>(kStart - 7 * 86400));
    ASSERT_EQ(rankings.m_rank(0).m_list().m_lst_player_size(), 5);
    EXPECT_EQ(rankings.m_rank(0).m_list().m_lst_player(0).m_rank(), 1u);
    EXPECT_FALSE(rankings.m_rank(0).m_list().m_lst_player(0).m_name().empty());
}

}  // namespace
