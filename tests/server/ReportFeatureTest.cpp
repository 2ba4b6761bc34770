// The local server's reports: the page cursor of each kind, and over a real connection the pages, the full
// reports, deletions and read marks, each change told as red points.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <vector>

#include "PlayerServerTest.h"
#include "server/Reports.h"
#include "server/WorldModel.h"

namespace {

using Ids = std::vector<std::uint32_t>;

// Ids run on from 1 through both kinds, battles first: 23 battles and 3 gatherings give battles 1
// to 23 and gatherings 24 to 26. Using the id in the same statement that raises it relies on
// C++17, which evaluates the object before the call's arguments.
sample::ReportBook bookOf(std::uint32_t battles, std::uint32_t gatherings) {
    sample::ReportBook book;
    std::uint32_t id = 0;
    for (std::uint32_t i = 0; i < battles; ++i) book.fights[++id].set_m_id(id);
    for (std::uint32_t i = 0; i < gatherings; ++i) book.gatherings[++id].set_m_id(id);
    return book;
}

TEST(ReportPages, IndexZeroStartsAgainAndAnyOtherGoesOnBelowTheLastPageOfItsKind) {
    sample::ReportBook book = bookOf(23, 3);
    struct Step {
        const char* what;
        std::uint32_t kind;
        std::uint32_t index;
        Ids page;
    };
    // The steps share one book, which keeps the cursors, so their order matters. The gatherings
    // page in the middle must not disturb the battles: these stopped at 4 before it and go on with
    // 3 after it.
    const Step steps[] = {
        {"the newest battles", 2, 0, {23, 22, 21, 20, 19, 18, 17, 16, 15, 14}},
        // The client sends the largest id it holds: the server's own cursor decides.
        {"the next page, whatever the index", 2, 23, {13, 12, 11, 10, 9, 8, 7, 6, 5, 4}},
        {"a page of another kind keeps its own cursor", 1, 0, {26, 25, 24}},
        {"the last battles", 2, 23, {3, 2, 1}},
        {"past the oldest", 2, 23, {}},
        {"the newest again", 2, 0, {23, 22, 21, 20, 19, 18, 17, 16, 15, 14}},
        {"a kind without reports", 3, 0, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(sample::Reports::page(book, step.kind, step.index), step.page);
    }
}

TEST(ReportPages, AFirstNextPageWithoutACursorStartsAtTheNewest) {
    sample::ReportBook book = bookOf(12, 0);
    // Index 12 does not mean "below 12": with no page served yet the newest report, 12 itself,
    // must not be skipped.
    EXPECT_EQ(sample::Reports::page(book, 2, 12).front(), 12u);
}

class ReportFeatureTest : public PlayerServerTest {
protected:
    // The server remembers how far each kind was read, so calls depend on those before them: index
    // 0 starts again at the newest, any other index brings the page after the last one.
    MsgProto::MsgS2CAckReport page(std::uint32_t kind, std::uint32_t index) {
        MsgProto::MsgC2SReqReport request;
        request.set_m_type(static_cast<MsgProto::EReportType>(kind));
        request.set_m_index(index);
        send(request);
        const auto answers = all<MsgProto::MsgS2CAckReport>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckReport() : answers[0];
    }
    static Ids battleIds(const MsgProto::MsgS2CAckReport& answer) {
        Ids ids;
        for (const auto& mini : answer.m_fight_mini()) ids.push_back(mini.m_id());
        return ids;
    }
    // The counts of the red-point updates among the frames, by type; a later count of a type wins.
    static std::map<int, std::uint32_t> redPoints(const Frames& frames) {
        // The value of a red-point pair is itself a serialized message with several entries, so it
        // is parsed a second time. A type that was not told is absent from the map, and at() then
        // throws.
        std::map<int, std::uint32_t> counts;
        for (const auto& update : all<Update>(frames)) {
            for (int i = 0; i < update.m_types_size(); ++i) {
                if (update.m_types(i) != Update::E_RedPoint) continue;
                const auto points = parsed<MsgProto::RedPoint>(update.m_values(i));
                for (const auto& entry : points.m_redpoint()) counts[entry.m_redtype()] = entry.m_count();
            }
        }
        return counts;
    }
    // Reads the server's own count without a request. The types here are numbered differently from
    // the kinds page() takes: battles are type 1 but page kind 2, scout reports 2 but 3,
    // gatherings 3 but 1; dungeon fights are 4 in both.
    std::uint32_t unread(std::uint32_t type) const {
        const auto lock = m_server->lock();
        return sample::Reports::unreadCount(m_server->state().world->reports, type);
    }
};

TEST_F(ReportFeatureTest, TheLoginTellsTheUnreadReportsOfTheFourKinds) {
    send(MsgProto::MsgC2SReqRoleInfo());
    const auto counts = redPoints(drain());
    // The four report kinds, and the three mail tags beside them.
    ASSERT_EQ(counts.size(), 7u);
    // The oldest six battles have been read.
    EXPECT_EQ(counts.at(MsgProto::ERPT_Fight), 18u);
    EXPECT_EQ(counts.at(MsgProto::ERPT_Invest), 7u);
    EXPECT_EQ(counts.at(MsgProto::ERPT_Res), 8u);
    EXPECT_EQ(counts.at(MsgProto::ERPT_Pve), 4u);
}

TEST_F(ReportFeatureTest, PagesOfTenOfTheKindAskedComeNewestFirstAndTheNextOnesOlder) {
    const auto first = page(2, 0);
    EXPECT_EQ(first.m_res_size(), 0);
    EXPECT_EQ(first.m_invest_size(), 0);
    const Ids newest = battleIds(first);
    ASSERT_EQ(newest.size(), 10u);
    // Sorted when read backwards, that is, newest first.
    EXPECT_TRUE(std::is_sorted(newest.rbegin(), newest.rend()));
    // The four results, with plunder, from the player's side.
    std::set<int> results;
    for (const auto& mini : first.m_fight_mini()) {
        results.insert(mini.m_type());
        // Battles and dungeon fights share this list in the answer; a monster id of 0 marks a
        // battle between players.
        EXPECT_EQ(mini.m_pve().m_monsterid(), 0u);
    }
    EXPECT_EQ(results.size(), 4u);

    // The client's largest id is sent for both following pages. The same index brings different
    // pages because the server's cursor has moved on.
    const Ids second = battleIds(page(2, newest.front()));
    ASSERT_EQ(second.size(), 10u);
    EXPECT_LT(second.front(), newest.back());
    const Ids third = battleIds(page(2, newest.front()));
    // 10 + 10 + 4 make 24 battles, which are the 18 the login tells as unread and the six already
    // read.
    EXPECT_EQ(third.size(), 4u);
    EXPECT_LT(third.front(), second.back());

    EXPECT_EQ(page(1, 0).m_res_size(), 8);
    EXPECT_EQ(page(3, 0).m_invest_size(), 7);
    const auto pve = page(4, 0);
    ASSERT_EQ(pve.m_fight_mini_size(), 4);
    for (const auto& mini : pve.m_fight_mini()) EXPECT_NE(mini.m_pve().m_monsterid(), 0u);
}

TEST_F(ReportFeatureTest, TheFullReportsAnswerTheirIdsAndNothingAnswersAnIdNotHeld) {
    const auto battles = page(2, 0);
    MsgProto::MsgC2SReqFightReport fight;
    fight.set_m_id(battles.m_fight_mini(0).m_id());
    send(fight);
    const auto full = all<MsgProto::MsgS2CAckFightReport>(drain());
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].m_report().m_id(), fight.m_id());
    EXPECT_EQ(full[0].m_report().m_att_details_size(), 2);
    EXPECT_EQ(full[0].m_report().m_def_details_size(), 2);
    EXPECT_EQ(full[0].m_report().m_plunder_size(), 3);

    const auto scouts = page(3, 0);
    MsgProto::MsgC2SReqInvestReport scout;
    scout.set_m_id(scouts.m_invest(0).m_id());
    send(scout);
    const auto detail = all<MsgProto::MsgS2CAckInvestReport>(drain());
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].m_report().m_id(), scout.m_id());

    // An unknown id gets no answer at all. drain() has waited until the request was handled, so
    // the empty result is not just a late answer.
    fight.set_m_id(99999);
    send(fight);
    EXPECT_TRUE(all<MsgProto::MsgS2CAckFightReport>(drain()).empty());
}

TEST_F(ReportFeatureTest, DeletionsTakeTheIdsOfTheKindOrAllOfItAndTellTheRedPoints) {
    const Ids battles = battleIds(page(2, 0));
    const std::uint32_t scoutId = page(3, 0).m_invest(0).m_id();
    // Taken before the deletion, as the count to compare with.
    const std::uint32_t unreadBattles = unread(1);

    MsgProto::MsgC2SReqDelReport remove;
    remove.set_m_type(MsgProto::ert_fight);
    remove.mutable_m_id()->add_m_ids(battles[0]);
    remove.mutable_m_id()->add_m_ids(battles[1]);
    // An id of another kind is not the battles' to delete.
    remove.mutable_m_id()->add_m_ids(scoutId);
    send(remove);
    const auto frames = drain();
    const auto answers = all<MsgProto::MsgS2CAckDelReport>(frames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_type(), MsgProto::ert_fight);
    EXPECT_FALSE(answers[0].m_isall());
    // The answer repeats all three ids as they were asked for, the scout's too, though that report
    // stays.
    EXPECT_EQ(answers[0].m_id().m_ids_size(), 3);
    // The two newest battles were both unread, so the count falls by two; the scout's id takes
    // nothing off.
    EXPECT_EQ(redPoints(frames).at(1), unreadBattles - 2);
    const Ids after = battleIds(page(2, 0));
    EXPECT_EQ(after.front(), battles[2]);
    EXPECT_EQ(page(3, 0).m_invest(0).m_id(), scoutId);

    // This name hides the fixture's all() for the rest of the test, so the answers below are read
    // through redPoints() and page().
    MsgProto::MsgC2SReqDelReport all;
    all.set_m_type(MsgProto::ert_invest);
    all.set_m_isall(true);
    // Marks the id list as present though it is empty; m_isall alone selects what goes.
    all.mutable_m_id();
    send(all);
    // A kind that has become empty is still told, with a count of 0, so that the client can clear
    // its mark.
    EXPECT_EQ(redPoints(drain()).at(2), 0u);
    EXPECT_EQ(page(3, 0).m_invest_size(), 0);
}

TEST_F(ReportFeatureTest, ReadMarksLowerTheUnreadCountsAndShowInTheNextPage) {
    const auto first = page(2, 0);
    // The rest needs an unread report: marking one already read would not lower the count.
    ASSERT_TRUE(first.m_fight_mini(0).m_is_unread());
    const std::uint32_t before = unread(1);

    MsgProto::MsgC2SReqReadRedPoint read;
    read.set_m_type(MsgProto::ERPT_Fight);
    read.mutable_m_id()->add_m_ids(first.m_fight_mini(0).m_id());
    send(read);
    const auto frames = drain();
    const auto answers = all<MsgProto::MsgS2CAckReadRedPoint>(frames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_id().m_ids(0), first.m_fight_mini(0).m_id());
    const auto counts = redPoints(frames);
    EXPECT_EQ(counts.at(1), before - 1);
    // The other kinds are told in the same update, with their counts untouched.
    EXPECT_GT(counts.at(3), 0u);
    EXPECT_FALSE(page(2, 0).m_fight_mini(0).m_is_unread());

    read.set_m_type(MsgProto::ERPT_Res);
    read.set_m_isall(true);
    // The request is used again, so the battle's id from the first round is taken out before all
    // gatherings are marked.
    read.clear_m_id();
    send(read);
    EXPECT_EQ(redPoints(drain()).at(3), 0u);
    EXPECT_EQ(unread(1), before - 1) << "the battles keep their own marks";
}

TEST_F(ReportFeatureTest, AFiledPveReportComesUnderANewIdUnreadAndIsTold) {
    const std::uint32_t before = unread(4);
    MsgProto::FightReport report;
    // An id set by the caller is not kept: file() gives the report one of its own. The monster id
    // is what makes it a dungeon fight, type 4.
    report.set_m_id(7);
    report.mutable_m_pve()->set_m_monsterid(1001);
    {
        // The test holds the lock around file(), which changes the shared world, and lets it go
        // before draining.
        const auto lock = m_server->lock();
        sample::Reports::file(*m_server, report);
    }
    EXPECT_EQ(redPoints(drain()).at(4), before + 1);
    const auto pve = page(4, 0);
    ASSERT_GT(pve.m_fight_mini_size(), 0);
    EXPECT_NE(pve.m_fight_mini(0).m_id(), 7u);
    EXPECT_TRUE(pve.m_fight_mini(0).m_is_unread());
}

// Each kind keeps its newest reports, and the unread counts follow what is kept: a long run of dungeon fights
// leaves the other kinds and their marks as they were.
TEST_F(ReportFeatureTest, EachKindKeepsItsNewestReportsAndTheCountsFollow) {
    const std::uint32_t battles = unread(1);
    std::uint32_t last = 0;
    {
        const auto lock = m_server->lock();
        MsgProto::FightReport report;
        report.mutable_m_pve()->set_m_monsterid(1001);
        // Five more than a kind may keep, so the reports the world started with and the first five
        // of this run fall out. The rest have unbroken ids from last down to last - kKeptOfKind +
        // 1.
        for (std::size_t at = 0; at < sample::Reports::kKeptOfKind + 5; ++at) sample::Reports::file(*m_server, report);
        last = m_server->state().world->lastReportId;
        const auto& book = m_server->state().world->reports;
        const auto kept = sample::Reports::idsOfKind(book, 4);
        ASSERT_EQ(kept.size(), sample::Reports::kKeptOfKind);
        EXPECT_EQ(kept.front(), last);
        EXPECT_EQ(kept.back(), last - sample::Reports::kKeptOfKind + 1);
    }
    // Clears away the notices of the filing, so that the counts read below come from the requests
    // there.
    drain();
    EXPECT_EQ(unread(4), sample::Reports::kKeptOfKind);
    EXPECT_EQ(unread(1), battles);

    // Read marks and deletions move the counts by what they touch.
    MsgProto::MsgC2SReqReadRedPoint read;
    read.set_m_type(MsgProto::ERPT_Pve);
    read.mutable_m_id()->add_m_ids(last);
    // The same id twice in one request must count once: the unread figure falls by one, not two.
    read.mutable_m_id()->add_m_ids(last);
    send(read);
    EXPECT_EQ(redPoints(drain()).at(MsgProto::ERPT_Pve), sample::Reports::kKeptOfKind - 1);
    MsgProto::MsgC2SReqDelReport remove;
    remove.set_m_type(MsgProto::ert_pve);
    remove.mutable_m_id()->add_m_ids(last);
    // Of the two deleted reports, last was already read and last - 1 was not, so the count falls
    // by only one more, to kKeptOfKind - 2.
    remove.mutable_m_id()->add_m_ids(last - 1);
    send(remove);
    EXPECT_EQ(redPoints(drain()).at(MsgProto::ERPT_Pve), sample::Reports::kKeptOfKind - 2);
}

}  // namespace
