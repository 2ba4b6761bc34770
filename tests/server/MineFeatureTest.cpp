// The local server's mines and search over a real connection: the detail of a gathering march, the guild's super
// mine that a march joins and leaves, and the nearest target of a search kind.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerServerTest.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/WorldModel.h"

namespace {

using Army = MsgProto::WorldArmy;
using Notice = MsgProto::MsgS2CNewNode;
using sample::SampleWorld::kSuperMineX;
using sample::SampleWorld::kSuperMineY;

constexpr std::uint32_t kSoldier = 1001;
constexpr std::uint32_t kSoldierLoad = 10;
constexpr std::uint32_t kMetalX = 603, kMetalY = 596;

TEST(SuperMineStock, FallsByTheArmiesSpeedsAndStartsAgainFromARebase) {
    sample::SuperMine mine;
    mine.since = 100;
    mine.stock = 1000;
    auto& first = mine.armies.emplace_back();
    first.info.set_m_collect_speed(3600);
    struct Case {
        double at;
        double stock;
    };
    for (const auto& c : {Case{100, 1000}, Case{50, 1000}, Case{110, 990}, Case{1100, 0}, Case{5000, 0}}) {
        SCOPED_TRACE(c.at);
        EXPECT_DOUBLE_EQ(mine.stockAt(c.at), c.stock);
    }
    // A second army from 200 on: the first 100 s at one speed, then at both.
    mine.rebase(200);
    mine.armies.emplace_back().info.set_m_collect_speed(7200);
    EXPECT_FLOAT_EQ(mine.totalSpeed(), 10800);
    EXPECT_DOUBLE_EQ(mine.stockAt(200), 900);
    EXPECT_DOUBLE_EQ(mine.stockAt(210), 870);
}

class MineFeatureTest : public PlayerServerTest {
protected:
    Frames march(std::uint32_t x, std::uint32_t y, std::uint32_t soldiers) {
        MsgProto::MsgC2SReqMarch request;
        request.mutable_m_pos_to()->set_m_x(x);
        request.mutable_m_pos_to()->set_m_y(y);
        auto& soldier = *request.add_m_soldier();
        soldier.set_m_usoldierid(kSoldier);
        soldier.set_m_usoldiernum(soldiers);
        send(request);
        return drain();
    }
    static std::vector<Army> marches(const Frames& frames) {
        std::vector<Army> found;
        for (const auto& notice : all<Notice>(frames)) {
            if (notice.has_m_army()) found.push_back(notice.m_army());
        }
        return found;
    }
    Frames after(double seconds) {
        m_seconds = m_seconds + seconds;
        return drain();
    }
    template <typename Request, typename Answer>
    Answer ask(std::uint32_t x, std::uint32_t y) {
        Request request;
        request.mutable_m_pos()->set_m_x(x);
        request.mutable_m_pos()->set_m_y(y);
        send(request);
        const auto answers = all<Answer>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? Answer() : answers[0];
    }
    MsgProto::SuperMineInfo superMine() {
        return ask<MsgProto::MsgC2SReqSuperMineInfo, MsgProto::MsgS2CAckSuperMineInfo>(kSuperMineX, kSuperMineY)
            .m_super_mine();
    }
    std::vector<MsgProto::MsgS2CAckSearch> search(std::uint32_t kind, Frames* frames = nullptr) {
        MsgProto::MsgC2SReqSearch request;
        request.set_m_search_type(kind);
        send(request);
        const auto got = drain();
        if (frames) *frames = got;
        return all<MsgProto::MsgS2CAckSearch>(got);
    }
};

TEST_F(MineFeatureTest, AGatheringMarchsDetailComesFromTheMarchAndElsewhereTheDetailIsEmpty) {
    EXPECT_FALSE(
        (ask<MsgProto::MsgC2SReqMineDetailInfo, MsgProto::MsgS2CAckMineDetailInfo>(kMetalX, kMetalY)).has_m_mine());
    const auto out = marches(march(kMetalX, kMetalY, 100));
    ASSERT_EQ(out.size(), 1u);
    after(out[0].m_time().m_leftsecond());
    m_seconds = m_seconds + 5;

    const auto detail =
        ask<MsgProto::MsgC2SReqMineDetailInfo, MsgProto::MsgS2CAckMineDetailInfo>(kMetalX, kMetalY).m_mine();
    EXPECT_EQ(detail.m_role_id(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(detail.m_role_name(), snapshot().m_role().m_strname());
    EXPECT_EQ(detail.m_armyid(), out[0].m_uarmyid());
    ASSERT_EQ(detail.m_soldier_size(), 1);
    EXPECT_EQ(detail.m_soldier(0).m_usoldiernum(), 100u);
    EXPECT_EQ(detail.m_can_collect_max(), 100 * kSoldierLoad);
    EXPECT_EQ(detail.m_node_left(), 3000u);
    // The whole load over the stay, and the stay's time as of now.
    EXPECT_FLOAT_EQ(detail.m_collect_speed(), 100.0f * kSoldierLoad * 3600 / detail.m_time().m_sumsecond());
    EXPECT_EQ(detail.m_time().m_leftsecond(), detail.m_time().m_sumsecond() - 5);
    // Another tile of the map, even beside the mine, has no detail.
    EXPECT_FALSE(
        (ask<MsgProto::MsgC2SReqMineDetailInfo, MsgProto::MsgS2CAckMineDetailInfo>(kMetalX + 1, kMetalY)).has_m_mine());
}

TEST_F(MineFeatureTest, TheGuildsSuperMineTakesAMarchBesideItsOccupantsAndStaysTheGuilds) {
    const auto before = superMine();
    EXPECT_EQ(before.m_guild_id(), sample::SampleGuild::kId);
    EXPECT_EQ(before.m_guild_name(), "Nova Vanguard");
    EXPECT_EQ(before.m_guild_short_name(), "NVA");
    EXPECT_EQ(before.m_tableid(), 801u);
    ASSERT_EQ(before.m_army_cnt(), 2u);
    ASSERT_EQ(before.m_army_list_size(), 2);
    EXPECT_FLOAT_EQ(before.m_total_speed(), 6300);
    // The stock shown now is the capacity less what the speed took over the time since.
    const auto elapsed = before.m_time().m_sumsecond() - before.m_time().m_leftsecond();
    EXPECT_EQ(before.m_capacity(), sample::SampleWorld::kSuperMineStock);
    EXPECT_EQ(elapsed, 0u);
    m_seconds = m_seconds + 60;
    const auto later = superMine();
    EXPECT_EQ(later.m_time().m_sumsecond() - later.m_time().m_leftsecond(), 60u);
    // An occupant's time runs from when it came.
    EXPECT_EQ(later.m_army_list(0).m_time().m_sumsecond() - later.m_army_list(0).m_time().m_leftsecond(), 660u);

    const auto out = marches(march(kSuperMineX, kSuperMineY, 100));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].m_mt(), Army::mt_get);
    const auto arrived = after(out[0].m_time().m_leftsecond());
    const auto at = marches(arrived);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at.back().m_estate(), Army::E_GetSuperMine);
    bool mineTold = false;
    for (const auto& notice : all<Notice>(arrived)) {
        if (notice.m_reson() != Notice::cr_mine_update) continue;
        mineTold = true;
        EXPECT_EQ(notice.m_mine().m_guildid(), sample::SampleGuild::kId);
        EXPECT_EQ(notice.m_mine().m_owner(), MsgProto::E_None);
        EXPECT_GT(notice.m_mine().m_collect_all_speed(), 6300);
    }
    EXPECT_TRUE(mineTold);

    const auto joined = superMine();
    ASSERT_EQ(joined.m_army_list_size(), 3);
    const auto& own = joined.m_army_list(2);
    EXPECT_EQ(own.m_role_id(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(own.m_armyid(), out[0].m_uarmyid());
    EXPECT_EQ(own.m_soldier_cnt(), 100u);
    EXPECT_EQ(own.m_soldier_weight(), 100 * kSoldierLoad);
    EXPECT_FLOAT_EQ(joined.m_total_speed(), 6300 + own.m_collect_speed());
    // A second march to the mine while the first is there is refused.
    EXPECT_TRUE(marches(march(kSuperMineX, kSuperMineY, 10)).empty());

    // Recalled half-way through its stay, it brings home half its load and leaves the others there.
    m_seconds = m_seconds + own.m_time().m_sumsecond() / 2.0;
    MsgProto::MsgC2SReqArmyBackHome recall;
    recall.set_m_armyid(out[0].m_uarmyid());
    send(recall);
    const auto back = marches(drain());
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.back().m_estate(), Army::E_BackCity);
    ASSERT_EQ(back.back().m_res_size(), 1);
    EXPECT_EQ(back.back().m_res(0).m_ukey(), 1u);
    EXPECT_NEAR(back.back().m_res(0).m_uvalue(), 100 * kSoldierLoad / 2, 1);
    EXPECT_EQ(superMine().m_army_list_size(), 2);
}

TEST_F(MineFeatureTest, ASearchFindsTheNearestOfItsKindAndCountsTheSearch) {
    Frames frames;
    struct Case {
        std::uint32_t kind;
        std::uint32_t x, y;
    };
    // From the city at (600, 600): the particle mine at (597, 597), the enemy's city at (607, 597).
    for (const auto& c : {Case{1, 597, 597}, Case{2, 607, 597}}) {
        SCOPED_TRACE(c.kind);
        const auto found = search(c.kind, &frames);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].m_search_type(), c.kind);
        EXPECT_EQ(found[0].m_pos().m_x(), c.x);
        EXPECT_EQ(found[0].m_pos().m_y(), c.y);
        const auto pairs = updates(frames);
        ASSERT_TRUE(pairs.count(Update::E_Search_Count_Update));
        EXPECT_EQ(number<std::uint32_t>(pairs.at(Update::E_Search_Count_Update)), c.kind);
    }
    // A mine that a march holds is not free.
    const auto holding = marches(march(597, 597, 10));
    ASSERT_EQ(holding.size(), 1u);
    after(holding[0].m_time().m_leftsecond());
    const auto next = search(1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].m_pos().m_x(), 603u);
    // A kind that is not open finds nothing and is not counted.
    EXPECT_TRUE(search(3, &frames).empty());
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(snapshot().m_city().m_search_cnt(), 3u);
}

}  // namespace
