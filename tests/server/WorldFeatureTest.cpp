// The local server's world map over real sockets: windows answered with what stands in them, a march's life out,
// at the target and home, the limit of marches out at once, recalls, scouting marks, march speed-ups, and the city
// transfer refused or done.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Commanders.h"
#include "server/Reports.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace {

using Army = MsgProto::WorldArmy;
using Notice = MsgProto::MsgS2CNewNode;
using March = MsgProto::MsgC2SReqMarch;
using sample::SampleWorld::kEnemyCityId;
using sample::SampleWorld::kMemberCityId;

// Where the neighbourhood's elements stand.
constexpr std::uint32_t kEnemyX = 607, kEnemyY = 597;
constexpr std::uint32_t kMemberX = 594, kMemberY = 603;
constexpr std::uint32_t kMetalX = 603, kMetalY = 596;
constexpr std::uint32_t kOuterMineX = 621, kOuterMineY = 601;
constexpr std::uint32_t kTowerX = 610, kTowerY = 590;
// The first soldier kind of the sample player, 1200 at home, load 10 each.
constexpr std::uint32_t kSoldier = 1001;
constexpr std::uint32_t kSoldierLoad = 10;
constexpr std::uint32_t kTransferGoods = 103028;
constexpr std::uint32_t kMarchBoost = 103001;
constexpr std::uint32_t kRecallGoods = 103029;
constexpr std::uint32_t kTeamRecallGoods = 103030;
constexpr std::uint32_t kSignSeconds = 7200;
// No march of the sample's is longer on its way.
constexpr std::uint32_t kLongestTrip = 60;

class WorldFeatureTest : public PlayerServerTest {
protected:
    // The marches told by node changes of that reason.
    static std::vector<Army> marches(const Frames& frames, Notice::ChgReson reason = Notice::cr_army_new) {
        std::vector<Army> found;
        for (const auto& notice : all<Notice>(frames)) {
            if (notice.m_reson() == reason) found.push_back(notice.m_army());
        }
        return found;
    }

    MsgProto::MsgS2CAckDstView window(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
        MsgProto::MsgC2SReqDstView request;
        request.set_m_dst_x(x);
        request.set_m_dst_y(y);
        request.set_m_w(w);
        request.set_m_h(h);
        send(request);
        const auto answers = all<MsgProto::MsgS2CAckDstView>(drain());
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? MsgProto::MsgS2CAckDstView() : answers.front();
    }

    // Sends a march of that many soldiers of the first kind to the tile and reads what the server answers.
    Frames march(std::uint32_t x, std::uint32_t y, std::uint32_t soldiers, std::uint32_t buildRes = 0) {
        March request;
        request.mutable_m_pos_to()->set_m_x(x);
        request.mutable_m_pos_to()->set_m_y(y);
        request.set_m_build_res(buildRes);
        if (soldiers > 0) {
            auto& soldier = *request.add_m_soldier();
            soldier.set_m_usoldierid(kSoldier);
            soldier.set_m_usoldiernum(soldiers);
        }
        send(request);
        return drain();
    }
    // The one march a sending told of; fails the test when there is not exactly one.
    static Army sent(const Frames& frames) {
        const auto found = marches(frames);
        EXPECT_EQ(found.size(), 1u);
        EXPECT_EQ(all<MsgProto::MsgS2CAckMarch>(frames).size(), 1u);
        return found.empty() ? Army() : found.front();
    }
    // Moves the server's clock on and reads what the marches tell.
    Frames after(std::uint32_t seconds) {
        m_seconds = m_seconds + seconds;
        return drain();
    }
    void recall(std::uint32_t armyId) {
        MsgProto::MsgC2SReqArmyBackHome request;
        request.set_m_armyid(armyId);
        send(request);
    }
    std::uint32_t atHome(std::uint32_t soldierId) const {
        const auto player = snapshot();
        for (const auto& soldier : player.m_city().m_soldier()) {
            if (soldier.m_usoldierid() == soldierId) return soldier.m_usoldiernum();
        }
        return 0;
    }
    static std::uint32_t carried(const Army& army, std::uint32_t kind) {
        for (const auto& pair : army.m_res()) {
            if (pair.m_ukey() == kind) return pair.m_uvalue();
        }
        return 0;
    }
    MsgProto::WorldView cityPos() const { return snapshot().m_city().m_pos(); }
};

TEST_F(WorldFeatureTest, AWindowHoldsWhatStandsInItAndNothingOutside) {
    struct Case {
        const char* what;
        std::uint32_t x, y, w, h;
        int cities, mines, towers, bosses, builds, planets, kings;
    };
    const Case cases[] = {
        {"round the player's city", 585, 585, 30, 30, 4, 5, 1, 1, 2, 1, 1},
        {"the mine farther east", 620, 600, 4, 4, 0, 1, 0, 0, 0, 0, 0},
        {"a tile's edge: the enemy's city starts one tile further", 600, 590, 7, 7, 0, 1, 0, 0, 0, 0, 0},
        {"the king's castle's far corner", 596, 597, 1, 1, 0, 0, 0, 0, 0, 0, 1},
        {"far away", 10, 10, 40, 40, 0, 0, 0, 0, 0, 0, 0},
        {"past the map's corner", 1190, 1190, 500, 500, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = window(c.x, c.y, c.w, c.h);
        EXPECT_EQ(answer.m_citys_size(), c.cities);
        EXPECT_EQ(answer.m_mines_size(), c.mines);
        EXPECT_EQ(answer.m_tower_size(), c.towers);
        EXPECT_EQ(answer.m_boss_size(), c.bosses);
        EXPECT_EQ(answer.m_build_size(), c.builds);
        EXPECT_EQ(answer.m_planets_size(), c.planets);
        EXPECT_EQ(answer.m_kingcity_size(), c.kings);
        EXPECT_EQ(answer.m_armys_size(), 0);
    }

    // The player's own city, the enemy's and the guild member's, each with its relation.
    const auto near = window(585, 585, 30, 30);
    std::map<std::uint32_t, MsgProto::EResOwner> relations;
    for (const auto& city : near.m_citys()) relations[city.m_ucityid()] = city.m_owner();
    EXPECT_EQ(relations[sample::SamplePlayer::kCityId], MsgProto::E_self);
    EXPECT_EQ(relations[kEnemyCityId], MsgProto::E_enermy);
    EXPECT_EQ(relations[kMemberCityId], MsgProto::E_guild_mem);
    // The two guild buildings are the player's guild's and name each other as neighbours.
    ASSERT_EQ(near.m_build_size(), 2);
    for (const auto& building : near.m_build()) {
        EXPECT_EQ(building.m_friend_type(), MsgProto::E_guild_mem);
        EXPECT_EQ(building.m_owner_id(), sample::SampleWorld::kGuildId);
        ASSERT_EQ(building.m_nearby_pids_size(), 1);
        EXPECT_NE(building.m_nearby_pids(0), building.m_bid());
    }
    EXPECT_EQ(near.m_build(0).m_nearby_pids(0), near.m_build(1).m_bid());
    // The relic and the dungeon stand among them, and the guild's super mine is the guild's.
    ASSERT_EQ(near.m_npcs_size(), 2);
    EXPECT_EQ(near.m_npcs(0).m_utableid(), sample::SampleWorld::kRelicRow);
    EXPECT_EQ(near.m_npcs(1).m_utableid(), sample::SampleWorld::kDungeonRow);
    const auto super = std::find_if(near.m_mines().begin(), near.m_mines().end(), [](const auto& mine) {
        return mine.m_utableid() == sample::SampleWorld::kSuperMineRow;
    });
    ASSERT_NE(super, near.m_mines().end());
    EXPECT_EQ(super->m_guildid(), sample::SampleWorld::kGuildId);
    EXPECT_EQ(super->m_owner(), MsgProto::E_None);
    EXPECT_FLOAT_EQ(super->m_collect_all_speed(), 6300);
}

TEST_F(WorldFeatureTest, AnAttackTravelsFightsAndComesHomeWithPlunderAndItsSurvivors) {
    const std::uint32_t power = snapshot().m_city().m_power();
    const auto out = march(kEnemyX, kEnemyY, 100);
    // The soldiers leave home, the army and the march are told, then the acknowledgement comes last.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().id, MsgProto::MSG_MsgS2CAckMarch);
    const auto leaving = updates(out);
    ASSERT_TRUE(leaving.count(Update::E_Soldiers) && leaving.count(Update::E_army_update));
    EXPECT_EQ(parsed<MsgProto::RoleSoldier>(leaving.at(Update::E_Soldiers)).m_usoldiernum(), 1100u);
    const Army army = sent(out);
    EXPECT_EQ(army.m_estate(), Army::E_MoveTo);
    EXPECT_EQ(army.m_uroleid(), sample::SamplePlayer::kRoleId);
    EXPECT_EQ(army.m_owner(), MsgProto::E_self);
    EXPECT_EQ(army.m_view_to().m_pos_from().m_x(), kEnemyX);
    EXPECT_EQ(army.m_view_from().m_pos_from().m_x(), cityPos().m_pos_from().m_x());
    // A few seconds that grow with the distance, and a speed that covers the line in that time.
    const std::uint32_t trip = army.m_time().m_leftsecond();
    EXPECT_GE(trip, 5u);
    EXPECT_LE(trip, 20u);
    EXPECT_EQ(army.m_time().m_sumsecond(), trip);
    EXPECT_GT(army.m_umovespeed(), 0u);
    // The window round the city shows the march. Half a second into its third second the speed told covers, over
    // the whole seconds told as left, just what is left of the line, so that the client's ship stands where the
    // march is.
    m_seconds = m_seconds + 2.5;
    const auto mid = window(590, 590, 20, 20);
    ASSERT_EQ(mid.m_armys_size(), 1);
    const auto& shown = mid.m_armys(0);
    EXPECT_EQ(shown.m_time().m_leftsecond(), trip - 2);
    const double length = std::hypot(double{kEnemyX} - 600, double{kEnemyY} - 600);
    EXPECT_NEAR(shown.m_umovespeed() * shown.m_time().m_leftsecond() / 3600.0, length * (1 - 2.5 / trip), 0.01);

    EXPECT_TRUE(after(trip - 3).empty());
    const auto fought = marches(after(1));
    ASSERT_EQ(fought.size(), 1u);
    EXPECT_EQ(fought[0].m_estate(), Army::E_BackCity);
    EXPECT_EQ(fought[0].m_time().m_leftsecond(), trip);
    EXPECT_EQ(fought[0].m_soldier(0).m_usoldiernum(), 90u);
    const std::uint32_t food = carried(fought[0], 1);
    EXPECT_EQ(food, 90 * kSoldierLoad / 3);
    {
        // The fight is filed as the newest battle report, unread: the enemy's city won, with what fell and what
        // was carried off.
        const auto held = m_server->lock();
        const auto& reports = m_server->state().world->reports;
        ASSERT_FALSE(reports.fights.empty());
        const auto& [id, report] = *reports.fights.rbegin();
        EXPECT_TRUE(reports.unread.contains(id));
        EXPECT_EQ(report.m_result(), MsgProto::fight_attack_win);
        EXPECT_EQ(report.m_type(), MsgProto::FightReport::eft_tcity);
        EXPECT_EQ(report.m_defer().m_roleid(), sample::Commanders::kEnemyRoleId);
        EXPECT_EQ(report.m_attacker().m_strname(), m_server->state().player->m_role().m_strname());
        EXPECT_EQ(report.m_pos_from().m_x(), kEnemyX);
        ASSERT_EQ(report.m_att_details_size(), 1);
        ASSERT_EQ(report.m_att_details(0).m_soldiers_size(), 1);
        EXPECT_EQ(report.m_att_details(0).m_soldiers(0).m_num(), 100u);
        EXPECT_EQ(report.m_att_details(0).m_soldiers(0).m_die(), 10u);
        EXPECT_EQ(report.m_att_view().m_soldier_die(), 10u);
        // The fallen took their power: the report's loss is what the player's power lost.
        const std::uint32_t now = m_server->state().player->m_city().m_power();
        EXPECT_GT(report.m_att_view().m_power_lose(), 0u);
        EXPECT_EQ(report.m_att_view().m_power_lose(), power - now);
        EXPECT_EQ(m_server->state().player->m_role().m_attackpower(), now);
        ASSERT_FALSE(report.m_plunder().empty());
        EXPECT_EQ(report.m_plunder(0).m_get(), food);
    }

    const auto home = after(trip);
    const auto ended = marches(home, Notice::cr_army_del);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].m_estate(), Army::E_ArriveHome);
    const auto back = updates(home);
    ASSERT_TRUE(back.count(Update::E_army_del) && back.count(Update::E_food));
    EXPECT_EQ(number<std::uint32_t>(back.at(Update::E_army_del)), army.m_uarmyid());
    EXPECT_EQ(number<std::uint64_t>(back.at(Update::E_food)), sample::SamplePlayer::kFood + food);
    EXPECT_EQ(atHome(kSoldier), 1190u);
    EXPECT_EQ(snapshot().m_city().m_armys_size(), 0);
}

TEST_F(WorldFeatureTest, GatheringHoldsTheMineAndARecallBringsHomeWhatWasGatheredSoFar) {
    const Army army = sent(march(kMetalX, kMetalY, 10));
    EXPECT_EQ(army.m_mt(), Army::mt_get);
    const auto arrived = after(army.m_time().m_leftsecond());
    const auto gathering = marches(arrived);
    ASSERT_EQ(gathering.size(), 1u);
    EXPECT_EQ(gathering[0].m_estate(), Army::E_GetMine);
    const std::uint32_t gatherSeconds = gathering[0].m_time().m_leftsecond();
    ASSERT_GT(gatherSeconds, 0u);
    const auto held = all<Notice>(arrived);
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front().m_reson(), Notice::cr_mine_update);
    EXPECT_EQ(held.front().m_mine().m_etype(), MsgProto::WorldMine::E_Holde);
    EXPECT_EQ(held.front().m_mine().m_owner(), MsgProto::E_self);
    const std::uint32_t stock = held.front().m_mine().m_hp();

    // A second march to the held mine is refused.
    EXPECT_TRUE(march(kMetalX, kMetalY, 10).empty());

    m_seconds = m_seconds + gatherSeconds / 2;
    recall(army.m_uarmyid());
    const auto recalled = drain();
    const auto back = marches(recalled);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].m_estate(), Army::E_BackCity);
    // Half the time, half of the 100 units that ten soldiers carry.
    const std::uint32_t amount = carried(back[0], 1);
    EXPECT_EQ(amount, 10 * kSoldierLoad / 2);
    const auto freed = all<Notice>(recalled);
    ASSERT_FALSE(freed.empty());
    EXPECT_EQ(freed.front().m_mine().m_etype(), MsgProto::WorldMine::E_Free);
    EXPECT_EQ(freed.front().m_mine().m_hp(), stock - amount);
    {
        // The recall files the gathering, unread: what was gathered so far at the mine's field.
        const auto held = m_server->lock();
        const auto& reports = m_server->state().world->reports;
        ASSERT_FALSE(reports.gatherings.empty());
        const auto& [id, report] = *reports.gatherings.rbegin();
        EXPECT_TRUE(reports.unread.contains(id));
        EXPECT_EQ(report.m_num(), amount);
        EXPECT_EQ(report.m_tableid(), freed.front().m_mine().m_utableid());
        EXPECT_EQ(report.m_pos().m_x(), kMetalX);
        EXPECT_EQ(report.m_timestamp(), m_server->clock().unixNow());
    }

    const auto home = updates(after(back[0].m_time().m_leftsecond()));
    ASSERT_TRUE(home.count(Update::E_food));
    EXPECT_EQ(number<std::uint64_t>(home.at(Update::E_food)), sample::SamplePlayer::kFood + amount);
}

TEST_F(WorldFeatureTest, AnArmyThatTheServerSendsGathersAtTheNearestFreeMineUnasked) {
    const auto home = cityPos().m_pos_from();
    const auto apart = [&home](const MsgProto::WorldPos& at) {
        const double dx = static_cast<double>(at.m_x()) - home.m_x();
        const double dy = static_cast<double>(at.m_y()) - home.m_y();
        return dx * dx + dy * dy;
    };
    std::vector<MsgProto::WorldPos> free;
    const auto around = window(585, 585, 30, 30);
    for (const auto& mine : around.m_mines()) {
        if (mine.m_guildid() == 0) free.push_back(mine.m_pos().m_pos_from());
    }
    ASSERT_GE(free.size(), 2u);
    std::ranges::sort(free, {}, apart);
    const std::uint32_t before = atHome(kSoldier);

    for (std::size_t nth = 0; nth < 2; ++nth) {
        SCOPED_TRACE(nth);
        ASSERT_TRUE(sample::Marches::gatherAtNearestMine(*m_server, 100, 600));
        const auto frames = drain();
        const auto out = marches(frames);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(all<MsgProto::MsgS2CAckMarch>(frames).empty()) << "no request, no answer";
        EXPECT_EQ(out[0].m_mt(), Army::mt_get);
        const auto& to = out[0].m_view_to().m_pos_from();
        // The first goes to the nearest mine, the second to the next: the first is already taken.
        EXPECT_EQ(apart(to), apart(free[nth]));
        ASSERT_EQ(out[0].m_soldier_size(), 1);
        EXPECT_EQ(out[0].m_soldier(0).m_usoldierid(), kSoldier) << "the kind the city holds most of";
        EXPECT_EQ(out[0].m_soldier(0).m_usoldiernum(), 100u);
    }
    EXPECT_EQ(atHome(kSoldier), before - 200);
    EXPECT_FALSE(sample::Marches::gatherAtNearestMine(*m_server, 0, 600));

    // Both gather for the stay asked, not the usual two minutes.
    const auto arrived = marches(after(kLongestTrip));
    ASSERT_EQ(arrived.size(), 2u);
    for (const auto& army : arrived) {
        EXPECT_EQ(army.m_estate(), Army::E_GetMine);
        EXPECT_GT(army.m_time().m_leftsecond(), 600u - kLongestTrip);
        EXPECT_LE(army.m_time().m_leftsecond(), 600u);
    }
}

TEST_F(WorldFeatureTest, ARecallOnTheWayOutTurnsRoundWhereTheMarchIsForOneRecallGoods) {
    const Army army = sent(march(kEnemyX, kEnemyY, 50));
    const std::uint32_t trip = army.m_time().m_leftsecond();
    m_seconds = m_seconds + trip / 2;
    // Without the goods the march goes on; a team fight's recall goods do not serve another march.
    ASSERT_EQ(held(kRecallGoods), 0u);
    give(kTeamRecallGoods, 1);
    recall(army.m_uarmyid());
    EXPECT_TRUE(drain().empty());
    give(kRecallGoods, 2);
    recall(army.m_uarmyid());
    const auto frames = drain();
    const auto used = updates(frames);
    ASSERT_TRUE(used.count(Update::E_Item));
    EXPECT_EQ(parsed<MsgProto::SKeyValuePair>(used.at(Update::E_Item)).m_uvalue(), 1u);
    EXPECT_EQ(held(kRecallGoods), 1u);
    EXPECT_EQ(held(kTeamRecallGoods), 1u);
    const auto back = marches(frames);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].m_estate(), Army::E_BackCity);
    // As long back as it has been out, at the same pace, carrying nothing, with all its soldiers.
    EXPECT_EQ(back[0].m_time().m_leftsecond(), trip / 2);
    EXPECT_EQ(back[0].m_res_size(), 0);
    EXPECT_EQ(back[0].m_soldier(0).m_usoldiernum(), 50u);
    EXPECT_NEAR(back[0].m_umovespeed(), army.m_umovespeed(), army.m_umovespeed() * 0.2);

    // A recall of a march already coming home, or of none, changes nothing.
    recall(army.m_uarmyid());
    recall(army.m_uarmyid() + 99);
    EXPECT_TRUE(drain().empty());
    after(trip / 2);
    EXPECT_EQ(atHome(kSoldier), 1200u);

    // A team fight's march on its way out takes the team fight's goods.
    const Army rally = sent(march(kEnemyX, kEnemyY, 50));
    {
        const auto lock = m_server->lock();
        m_server->state().world->marches.at(rally.m_uarmyid()).army.mutable_m_move()->set_m_mt(Army::mt_teamfight);
    }
    recall(rally.m_uarmyid());
    EXPECT_EQ(marches(drain()).size(), 1u);
    EXPECT_EQ(held(kTeamRecallGoods), 0u);
    EXPECT_EQ(held(kRecallGoods), 1u);
}

TEST_F(WorldFeatureTest, WhatCannotBeDoneIsRefusedAndNothingLeaves) {
    struct Case {
        const char* what;
        std::uint32_t x, y, soldiers, buildRes;
    };
    const Case cases[] = {
        {"more soldiers than are at home", kEnemyX, kEnemyY, 5000, 0},
        {"no soldiers", kEnemyX, kEnemyY, 0, 0},
        {"the player's own city", 600, 600, 10, 0},
        {"a guild member's city", kMemberX, kMemberY, 10, 0},
        {"an empty tile, founding nothing", 630, 630, 10, 0},
        {"a new mine where none may be founded", 600, 610, 10, 1},
        {"off the map", 1200, 5, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(march(c.x, c.y, c.soldiers, c.buildRes).empty());
    }
    EXPECT_EQ(atHome(kSoldier), 1200u);
    EXPECT_EQ(snapshot().m_city().m_armys_size(), 0);
}

TEST_F(WorldFeatureTest, NoMarchSetsOutPastTheLimitUntilOneIsHome) {
    const auto refusals = [](const Frames& frames) {
        std::vector<int> codes;
        for (const auto& error : all<MsgProto::MsgS2CNotifyError>(frames)) codes.push_back(error.m_etype());
        return codes;
    };
    const std::vector<int> limitReached{MsgProto::MsgS2CNotifyError::E_Army_Max};
    ASSERT_EQ(sample::SamplePlayer::kMarchesAtOnce, 3u);

    // A tower held until recalled, a mine gathered for minutes, and an attack soon home: the third fills the queue.
    struct Out {
        const char* what;
        std::uint32_t x, y;
    };
    const Out out[] = {{"holding the tower", kTowerX, kTowerY},
                       {"gathering at the mine", kMetalX, kMetalY},
                       {"attacking the enemy, with two out already", kEnemyX, kEnemyY}};
    std::uint32_t attackTrip = 0;
    for (const auto& one : out) {
        SCOPED_TRACE(one.what);
        const auto frames = march(one.x, one.y, 100);
        EXPECT_TRUE(refusals(frames).empty());
        attackTrip = sent(frames).m_time().m_sumsecond();
    }
    ASSERT_EQ(atHome(kSoldier), 900u);

    // With three out, whatever would set out next is refused with the limit's notice and takes nothing: a march of
    // any errand, a scout, a rally started or joined.
    const auto withSoldiers = [](auto& request, std::uint32_t x, std::uint32_t y) {
        request.mutable_m_pos_to()->set_m_x(x);
        request.mutable_m_pos_to()->set_m_y(y);
        auto& soldier = *request.add_m_soldier();
        soldier.set_m_usoldierid(kSoldier);
        soldier.set_m_usoldiernum(100);
    };
    March attack, gather, found, reinforce;
    withSoldiers(attack, kEnemyX, kEnemyY);
    withSoldiers(gather, kOuterMineX, kOuterMineY);
    withSoldiers(found, 650, 650);
    found.set_m_build_res(2);
    withSoldiers(reinforce, kMemberX, kMemberY);
    reinforce.set_m_dsttype(March::dt_guild_helper);
    MsgProto::MsgC2SReqInvestigate scout;
    scout.mutable_m_pos()->set_m_x(kEnemyX);
    scout.mutable_m_pos()->set_m_y(kEnemyY);
    MsgProto::MsgC2SReqNewTeamFight rally;
    rally.set_m_type(MsgProto::MsgC2SReqNewTeamFight::E_time_1);
    withSoldiers(rally, kEnemyX, kEnemyY);
    MsgProto::MsgC2SReqJoinTeamFight join;
    join.set_m_fid(sample::SampleGuild::kMemberRallyId);
    auto& joining = *join.add_m_soldier();
    joining.set_m_usoldierid(kSoldier);
    joining.set_m_usoldiernum(100);
    const auto attempt = [this, &refusals, &limitReached](const char* what, const auto& request) {
        SCOPED_TRACE(what);
        send(request);
        const auto frames = drain();
        EXPECT_EQ(refusals(frames), limitReached);
        EXPECT_EQ(frames.size(), 1u) << "nothing but the refusal";
    };
    attempt("an attack", attack);
    attempt("a gathering", gather);
    attempt("founding a mine", found);
    attempt("a reinforcement", reinforce);
    attempt("a scout", scout);
    attempt("a rally of the player's", rally);
    attempt("joining the member's rally", join);
    EXPECT_EQ(atHome(kSoldier), 900u);
    EXPECT_EQ(snapshot().m_city().m_armys_size(), 3);

    // A planet's exploration is counted apart, and sets out all the same.
    March explore;
    explore.set_m_dsttype(March::dt_planet);
    explore.mutable_m_pos_to()->set_m_x(590);
    explore.mutable_m_pos_to()->set_m_y(596);
    send(explore);
    const auto exploring = drain();
    EXPECT_TRUE(refusals(exploring).empty());
    EXPECT_EQ(sent(exploring).m_mt(), Army::mt_planet_explore);

    // The attack comes home and frees its place, for one march and no more.
    after(attackTrip);
    const auto home = after(attackTrip);
    ASSERT_EQ(marches(home, Notice::cr_army_del).size(), 1u);
    ASSERT_EQ(atHome(kSoldier), 990u);
    const auto again = march(kEnemyX, kEnemyY, 100);
    EXPECT_TRUE(refusals(again).empty());
    EXPECT_EQ(sent(again).m_view_to().m_pos_from().m_x(), kEnemyX);
    EXPECT_EQ(refusals(march(kEnemyX, kEnemyY, 100)), limitReached);
    EXPECT_EQ(atHome(kSoldier), 890u);
}

TEST_F(WorldFeatureTest, AMarchToAnEmptyTileFoundsAMineAndATowerIsHeldUntilRecalled) {
    const Army founding = sent(march(650, 650, 10, 2));
    const auto arrived = after(founding.m_time().m_leftsecond());
    const auto mines = all<Notice>(arrived);
    ASSERT_FALSE(mines.empty());
    EXPECT_EQ(mines.front().m_reson(), Notice::cr_mine_update);
    EXPECT_EQ(mines.front().m_mine().m_pos().m_pos_from().m_x(), 650u);
    EXPECT_EQ(mines.front().m_mine().m_utableid() / 100, 2u);
    EXPECT_EQ(window(648, 648, 5, 5).m_mines_size(), 1);

    const Army holding = sent(march(kTowerX, kTowerY, 10));
    const auto taken = after(holding.m_time().m_leftsecond());
    const auto held = marches(taken);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].m_estate(), Army::E_HoldTower);
    // Holding has no end of its own, while the new mine's gatherers go home meanwhile.
    for (const auto& one : marches(after(600))) EXPECT_NE(one.m_uarmyid(), holding.m_uarmyid());
    recall(holding.m_uarmyid());
    const auto left = drain();
    ASSERT_EQ(marches(left).size(), 1u);
    EXPECT_EQ(marches(left)[0].m_uarmyid(), holding.m_uarmyid());
    EXPECT_EQ(marches(left)[0].m_estate(), Army::E_BackCity);
    const auto towers = all<Notice>(left);
    ASSERT_FALSE(towers.empty());
    EXPECT_EQ(towers.front().m_reson(), Notice::cr_tower_update);
    EXPECT_EQ(towers.front().m_tower().m_owner(), MsgProto::E_None);
}

TEST_F(WorldFeatureTest, AScoutMarksTheCityForTheSignTime) {
    MsgProto::MsgC2SReqInvestigate request;
    request.mutable_m_pos()->set_m_x(kEnemyX);
    request.mutable_m_pos()->set_m_y(kEnemyY);
    send(request);
    const auto out = drain();
    const Army scout = sent(out);
    EXPECT_EQ(scout.m_mt(), Army::mt_touch);
    EXPECT_EQ(scout.m_soldier_size(), 0);

    const auto arrived = after(scout.m_time().m_leftsecond());
    std::vector<Notice> marks;
    for (const auto& notice : all<Notice>(arrived)) {
        if (notice.m_reson() == Notice::cr_invest_city) marks.push_back(notice);
    }
    ASSERT_EQ(marks.size(), 1u);
    const auto& city = marks[0].m_city();
    EXPECT_EQ(city.m_ucityid(), kEnemyCityId);
    EXPECT_NE(city.m_reportid(), 0u);
    EXPECT_TRUE(city.m_invest_result());
    EXPECT_EQ(city.m_invest_time().m_leftsecond(), kSignSeconds);
    ASSERT_EQ(marches(arrived).size(), 1u);
    EXPECT_EQ(marches(arrived)[0].m_estate(), Army::E_BackCity);

    // A later window shows the mark with the time it has left; once that has run out the mark is gone.
    after(100);
    const auto later = window(605, 595, 5, 5);
    ASSERT_EQ(later.m_citys_size(), 1);
    for (const auto& one : later.m_citys()) {
        EXPECT_EQ(one.m_reportid(), city.m_reportid());
        EXPECT_EQ(one.m_invest_time().m_leftsecond(), kSignSeconds - 100);
    }
    const auto expired = all<Notice>(after(kSignSeconds));
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0].m_reson(), Notice::cr_invest_city);
    EXPECT_EQ(expired[0].m_city().m_reportid(), 0u);

    // The player's own city is not scouted.
    request.mutable_m_pos()->set_m_x(600);
    request.mutable_m_pos()->set_m_y(600);
    send(request);
    EXPECT_TRUE(drain().empty());

    // A scout is twice as fast as an army on the same way (each time rounded up to a whole second).
    const Army attack = sent(march(kEnemyX, kEnemyY, 100));
    EXPECT_GT(attack.m_time().m_leftsecond(), 2u);
    EXPECT_EQ(scout.m_time().m_leftsecond(), (attack.m_time().m_leftsecond() + 1) / 2);
}

TEST_F(WorldFeatureTest, MarchSpeedUpGoodsCutTheTimeLeftOfAMarchOnItsWay) {
    const Army army = sent(march(kEnemyX, kEnemyY, 10));
    const std::uint32_t trip = army.m_time().m_leftsecond();
    const std::uint32_t boosts = held(kMarchBoost);
    ASSERT_GT(boosts, 0u);
    MsgProto::MsgC2SUseItem use;
    use.set_m_itemid(kMarchBoost);
    use.set_m_itemnum(1);
    use.set_m_dst_type(MsgProto::MsgC2SUseItem::dt_army_move);
    use.set_m_dst_val(army.m_uarmyid());
    send(use);
    const auto sped = drain();
    const auto notices = marches(sped, Notice::cr_army_speedup);
    ASSERT_EQ(notices.size(), 1u);
    // A quarter of the time left comes off.
    EXPECT_EQ(notices[0].m_time().m_leftsecond(), trip - trip / 4);
    EXPECT_EQ(held(kMarchBoost), boosts - 1);
    EXPECT_EQ(marches(after(trip - trip / 4)).size(), 1u);

    // No march of that id: the goods stay in the bag.
    use.set_m_dst_val(army.m_uarmyid() + 99);
    send(use);
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(held(kMarchBoost), boosts - 1);
}

TEST_F(WorldFeatureTest, TheCityMovesOnlyOntoFreeTilesOpenToCities) {
    MsgProto::MsgC2SReqTrasferCity request;
    request.set_m_costtype(1);
    const auto transfer = [&](std::uint32_t x, std::uint32_t y) {
        request.mutable_m_pos()->set_m_x(x);
        request.mutable_m_pos()->set_m_y(y);
        send(request);
        return drain();
    };
    struct Case {
        const char* what;
        std::uint32_t x, y;
    };
    const Case refused[] = {
        {"over a mine", kOuterMineX - 1, kOuterMineY},
        {"onto the king's castle", sample::SampleWorld::kCapitalX + 2, sample::SampleWorld::kCapitalY + 2},
        {"in the land closed to cities", 625, 630},
        {"half off the map", 1199, 700},
        {"so far off the map that the far edge would wrap round", 4294967295u, 700},
    };
    const std::uint32_t goods = held(kTransferGoods);
    ASSERT_GT(goods, 0u);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(transfer(c.x, c.y).empty());
    }
    EXPECT_EQ(cityPos().m_pos_from().m_x(), 600u);

    // While a march is out the city stays.
    const Army army = sent(march(kEnemyX, kEnemyY, 10));
    EXPECT_TRUE(transfer(630, 608).empty());
    give(kRecallGoods, 1);
    recall(army.m_uarmyid());
    drain();
    after(army.m_time().m_sumsecond());

    const auto moved = transfer(630, 610);
    const auto notices = all<Notice>(moved);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].m_reson(), Notice::cr_city_del);
    EXPECT_EQ(notices[0].m_city().m_pos().m_pos_from().m_x(), 600u);
    EXPECT_EQ(notices[1].m_reson(), Notice::cr_city_new);
    EXPECT_EQ(notices[1].m_city().m_pos().m_pos_from().m_y(), 610u);
    const auto pairs = updates(moved);
    ASSERT_TRUE(pairs.count(Update::E_updata_city_pos));
    EXPECT_EQ(parsed<MsgProto::WorldView>(pairs.at(Update::E_updata_city_pos)).m_pos_to().m_x(), 631u);
    EXPECT_EQ(held(kTransferGoods), goods - 1);
    EXPECT_EQ(cityPos().m_pos_from().m_x(), 630u);
    // The old place is free, the new one holds the city, and marches now leave from there.
    EXPECT_EQ(window(600, 600, 2, 2).m_citys_size(), 0);
    EXPECT_EQ(window(630, 610, 2, 2).m_citys_size(), 1);
    EXPECT_EQ(sent(march(kEnemyX, kEnemyY, 10)).m_view_from().m_pos_from().m_x(), 630u);
}

}  // namespace
