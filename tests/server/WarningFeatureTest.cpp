// The local server's attack warnings over a real connection: the enemy's two runs announced, the attack's detail,
// each run withdrawn on arrival and filed as its report.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <set>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/WorldModel.h"

namespace {

using Intelligence = MsgProto::Intelligence;

// Drives one attack warning from announcement to filed report, with the army id as the key that
// ties the stages together. The test starts the warnings, asks for details by army id, then moves
// the server's clock to each arrival time and reads what was pushed and what was filed in the
// world's reports.
class WarningFeatureTest : public PlayerServerTest {
protected:
    // Returns every answer found rather than one, so a caller can tell a refused request (empty)
    // from an answered one (size 1).
    std::vector<MsgProto::MsgS2CAckIntelligenceDetail> detail(std::uint32_t armyId) {
        MsgProto::MsgC2SReqIntelligenceDetail request;
        request.set_m_armyid(armyId);
        send(request);
        return all<MsgProto::MsgS2CAckIntelligenceDetail>(drain());
    }
};

TEST_F(WarningFeatureTest, AnAttackAndAScoutingRunAreAnnouncedDetailedAndWithdrawnOnArrival) {
    ASSERT_TRUE(sample::Warnings::start(*m_server));
    const auto pairs = updates(drain());
    ASSERT_TRUE(pairs.count(Update::E_Event_Movetome_enermy));
    const auto news = parsed<MsgProto::IntelligenceVec>(pairs.at(Update::E_Event_Movetome_enermy));
    // Stops here on a wrong count, since both entries are indexed below. The attack is listed
    // first although it arrives last.
    ASSERT_EQ(news.m_intelligence_vec_size(), 2);
    const Intelligence& attack = news.m_intelligence_vec(0);
    const Intelligence& scout = news.m_intelligence_vec(1);
    EXPECT_EQ(attack.m_type(), Intelligence::ET_Fight);
    EXPECT_EQ(scout.m_type(), Intelligence::ET_Scout);
    for (const auto& one : news.m_intelligence_vec()) {
        EXPECT_EQ(one.m_commander().m_rname(), "Vega Maren");
        EXPECT_EQ(one.m_commander().m_guild_short_name(), "RAX");
        EXPECT_EQ(one.m_pos().m_x(), 607u);
        EXPECT_GT(one.m_timer().m_dsttime(), static_cast<std::uint32_t>(kStart + 60));
    }
    // Details and withdrawals are matched by army id alone, so the two runs must not share one.
    EXPECT_NE(attack.m_commander().m_armyid(), scout.m_commander().m_armyid());

    // The attack's detail: two armies of three soldier kinds between them, attributes and talent skills.
    const auto answers = detail(attack.m_commander().m_armyid());
    ASSERT_EQ(answers.size(), 1u);
    // Refers into answers, and is read again at the end to compare the filed fight with what was
    // foretold.
    const auto& full = answers[0].m_detail();
    EXPECT_EQ(full.m_armyid(), attack.m_commander().m_armyid());
    ASSERT_EQ(full.m_armyinfo_size(), 2);
    // A set, so a kind that both armies bring counts once: kinds {a, b} and {b, c} make three.
    std::set<std::uint32_t> kinds;
    for (const auto& army : full.m_armyinfo()) {
        EXPECT_FALSE(army.m_rolename().empty());
        for (const auto& soldier : army.m_soldiers()) kinds.insert(soldier.m_usoldierid());
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(full.m_attribute_size(), 3);
    EXPECT_EQ(full.m_attribute(0).m_attrval(), 1234u);
    EXPECT_EQ(full.m_talent_skill_size(), 2);
    // An unknown army id gets no answer at all, not an empty detail.
    EXPECT_TRUE(detail(4242).empty());

    // Each run is withdrawn when it arrives, the scout first.
    const auto withdrawn = [this](std::uint32_t arrival) {
        // The arrival is an absolute time, so only the gap to the server's present time is added:
        // with 90 seconds to go, the clock moves on by 90.
        m_seconds = m_seconds + (arrival - static_cast<double>(m_server->clock().unixNow()));
        const auto gone = updates(drain());
        return gone.count(Update::E_Movetome_enermy_Del) ? number<std::uint32_t>(gone.at(Update::E_Movetome_enermy_Del))
                                                         : 0u;
    };
    EXPECT_EQ(withdrawn(scout.m_timer().m_dsttime()), scout.m_commander().m_armyid());
    {
        // The scouting run filed, unread, that the enemy scouted the city.
        const auto held = m_server->lock();
        // A reference into the server's live state, read only while the lock is held. The block
        // releases it before the next request goes out.
        const auto& reports = m_server->state().world->reports;
        ASSERT_FALSE(reports.scouts.empty());
        const auto& [id, report] = *reports.scouts.rbegin();
        EXPECT_TRUE(reports.unread.contains(id));
        EXPECT_FALSE(report.m_is_active());
        EXPECT_EQ(report.m_roleid(), scout.m_commander().m_roleid());
        EXPECT_EQ(report.m_time(), scout.m_timer().m_dsttime());
    }
    // The scout's arrival leaves the attack's warning standing, so its detail is still answered.
    EXPECT_EQ(detail(attack.m_commander().m_armyid()).size(), 1u);
    // Taken before the attack lands, as the base for the kill count checked at the end.
    const std::uint64_t kills = snapshot().m_city().m_sum_kill_soldier();
    EXPECT_EQ(withdrawn(attack.m_timer().m_dsttime()), attack.m_commander().m_armyid());
    EXPECT_TRUE(detail(attack.m_commander().m_armyid()).empty());
    {
        // The attack filed, unread, a defence won against the armies of its detail, a tenth of each falling.
        const auto held = m_server->lock();
        const auto& reports = m_server->state().world->reports;
        const auto& [id, report] = *reports.fights.rbegin();
        EXPECT_TRUE(reports.unread.contains(id));
        EXPECT_EQ(report.m_result(), MsgProto::fight_def_win);
        EXPECT_EQ(report.m_attacker().m_roleid(), attack.m_commander().m_roleid());
        EXPECT_EQ(report.m_defer().m_roleid(), m_server->state().player->m_role().m_uid());
        ASSERT_EQ(report.m_att_details_size(), full.m_armyinfo_size());
        std::uint32_t fallen = 0;
        for (int a = 0; a < full.m_armyinfo_size(); ++a) {
            const auto& told = full.m_armyinfo(a).m_soldiers();
            const auto& fought = report.m_att_details(a).m_soldiers();
            ASSERT_EQ(fought.size(), told.size());
            for (int k = 0; k < told.size(); ++k) {
                EXPECT_EQ(fought.Get(k).m_num(), told.Get(k).m_usoldiernum());
                // The tenth is rounded down for each soldier row, so the losses must be summed row
                // by row: two rows of 15 lose 1 each, 2 in all, where 30 / 10 would give 3.
                EXPECT_EQ(fought.Get(k).m_die(), told.Get(k).m_usoldiernum() / 10);
                fallen += fought.Get(k).m_die();
            }
        }
        EXPECT_EQ(report.m_att_view().m_soldier_die(), fallen);
        EXPECT_GT(report.m_att_view().m_power_lose(), 0u);
        EXPECT_EQ(report.m_def_view().m_soldier_die(), 0u);
        EXPECT_EQ(report.m_def_view().m_power_lose(), 0u);
        // The attacker's dead are the defender's kills, and the same number is added to the city's
        // running total.
        EXPECT_EQ(report.m_def_view().m_soldier_kill(), fallen);
        EXPECT_EQ(m_server->state().player->m_city().m_sum_kill_soldier(), kills + fallen);
    }
}

}  // namespace
