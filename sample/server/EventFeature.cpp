// The events and weekly activities. The schedule is laid out from the moment the client first asks for the list:
// an ordinary event running and one announced; a weekly activity running in the first of its two stages, which
// ends five minutes later, and one announced. The list (3201 -> 3202) follows the server's clock: the running
// activity moves on to its second stage, and what is over is no longer listed. The player's weekly ranks
// (3205 -> 3206) and two past rankings of sample commanders (3203 -> 3204) are fixed.
#include <Protocol/MsgDefine.pb.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleServer.h"

namespace sample {

namespace {

constexpr std::uint64_t kDay = 86400;
constexpr std::uint64_t kHour = 3600;

// An ordinary event or a weekly activity: both carry the same times.
template <typename Event>
void timed(Event& event, std::uint32_t id, std::uint64_t announce, std::uint64_t open, std::uint64_t over) {
    event.set_m_activity_id(id);
    event.set_m_pre_time(announce);
    event.set_m_open_time(open);
    event.set_m_over_time(over);
}

void stage(MsgProto::WeeklyActivity& event, std::uint32_t childId, std::uint32_t funType, std::uint64_t from,
           std::uint64_t to, std::uint64_t now) {
    auto& child = *event.mutable_m_child();
    child.set_m_child_id(childId);
    child.set_m_fun_type(funType);
    auto& time = *child.mutable_m_time();
    time.set_m_srctime(static_cast<std::uint32_t>(from));
    time.set_m_dsttime(static_cast<std::uint32_t>(to));
    time.set_m_sumsecond(static_cast<std::uint32_t>(to - from));
    time.set_m_leftsecond(now < to ? static_cast<std::uint32_t>(to - now) : 0);
}

}  // namespace

MsgProto::MsgS2CAckActivityInfo eventList(std::uint64_t start, std::uint64_t now) {
    MsgProto::MsgS2CAckActivityInfo list;
    const auto listed = [now](std::uint64_t announce, std::uint64_t over) { return announce <= now && now < over; };
    if (listed(start - kDay, start + 6 * kDay))
        timed(*list.add_m_activity_info(), kLoginEventId, start - kDay, start - kHour, start + 6 * kDay);
    if (listed(start - kHour, start + 5 * kDay))
        timed(*list.add_m_activity_info(), kBuildEventId, start - kHour, start + 2 * kHour, start + 5 * kDay);

    const std::uint64_t firstEnd = start + kFirstStageSeconds;
    const std::uint64_t over = firstEnd + kDay;
    if (listed(start - 2 * kHour, over)) {
        auto& weekly = *list.add_m_weekly_activity();
        timed(weekly, kRunningWeeklyId, start - 2 * kHour, start - kHour, over);
        weekly.set_m_is_open(true);
        weekly.add_m_child_ids(kFirstStage);
        weekly.add_m_child_ids(kSecondStage);
        if (now < firstEnd) {
            stage(weekly, kFirstStage, 1, start - kHour, firstEnd, now);
        } else {
            stage(weekly, kSecondStage, 2, firstEnd, over, now);
        }
    }
    const std::uint64_t warmOpen = start + 3 * kHour;
    if (listed(start - 10 * 60, warmOpen + 2 * kDay)) {
        auto& weekly = *list.add_m_weekly_activity();
        timed(weekly, kAnnouncedWeeklyId, start - 10 * 60, warmOpen, warmOpen + 2 * kDay);
        weekly.add_m_child_ids(kSecondStage);
        weekly.add_m_child_ids(kFirstStage);
    }
    return list;
}

MsgProto::MsgS2CAckWeeklyHistory weeklyHistory(std::uint64_t start) {
    MsgProto::MsgS2CAckWeeklyHistory answer;
    auto& rankings = *answer.mutable_m_history_list();
    // Two past weeks, the older first; each ranks five of the sample commanders.
    for (std::uint64_t weeksAgo : {2u, 1u}) {
        auto& past = *rankings.add_m_rank();
        past.set_m_startitme(static_cast<std::uint32_t>(start - weeksAgo * 7 * kDay));
        std::uint32_t rank = 1;
        for (std::size_t i = 0; i < 5; ++i) {
            const Commander& who = Commanders::kAll[(i + weeksAgo) % std::size(Commanders::kAll)];
            auto& player = *past.mutable_m_list()->add_m_lst_player();
            player.set_m_rid(who.roleId);
            player.set_m_name(who.name);
            player.set_m_avatar(who.avatar);
            player.set_m_guild_short_name(who.guildShortName);
            player.set_m_rank(rank);
            player.set_m_score(static_cast<std::uint64_t>(9000 - 1500 * rank));
            ++rank;
        }
    }
    return answer;
}

void installEvents(SampleServer& server) {
    auto start = std::make_shared<std::optional<std::uint64_t>>();
    const auto startOf = [&server, start] {
        if (!*start) *start = server.clock().unixNow();
        return **start;
    };
    server.onRequest<MsgProto::MsgC2SReqActivityInfo>([&server, startOf](const MsgProto::MsgC2SReqActivityInfo&) {
        server.send(eventList(startOf(), server.clock().unixNow()));
    });
    server.onRequest<MsgProto::MsgC2SReqWeeklyRank>([&server](const MsgProto::MsgC2SReqWeeklyRank&) {
        MsgProto::MsgS2CAckWeeklyRank answer;
        auto& rank = *answer.mutable_m_weeklyrank();
        rank.set_m_dayrank(kStageRank);
        rank.set_m_dayrank_score(kStagePoints);
        rank.set_m_totalrank(7);
        rank.set_m_totalrank_score(820);
        server.send(answer);
    });
    server.onRequest<MsgProto::MsgC2SReqWeeklyHistory>(
        [&server, startOf](const MsgProto::MsgC2SReqWeeklyHistory&) { server.send(weeklyHistory(startOf())); });
}

}  // namespace sample
