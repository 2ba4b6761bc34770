// The world bosses by difficulty level (501 -> 502) and their rank lists. Every boss row of a level
// makes a group of its own, in table order: world boss 1 stands on its map tile, boss 3 lies dead and counts down
// to its return, boss 4 lives. The lists of the boss damage and the dungeon scores are built here for the one rank
// handler of RankFeature.cpp.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/boss.pb.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/RankLists.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

// The boss that lies dead, and how far through its respawn a request finds it.
constexpr std::uint32_t kDeadBossId = 3;

MsgProto::BossInfo bossOf(SampleServer& server, const TableProto::boss& row) {
    MsgProto::BossInfo boss;
    boss.set_m_bossid(row.m_bossid());
    boss.mutable_m_pos()->set_m_x(row.m_posx1());
    boss.mutable_m_pos()->set_m_y(row.m_posy1());
    boss.set_m_hp(row.m_hp());
    for (const auto& standing : server.state().world->bosses) {
        if (standing.m_tid() != row.m_bossid()) continue;
        *boss.mutable_m_pos() = standing.m_pos().m_pos_from();
        boss.set_m_hp(standing.m_is_live() ? standing.m_hp() : 0);
    }
    if (row.m_bossid() == kDeadBossId && row.m_refreshtime() > 0) {
        const auto now = server.clock().unixNow();
        boss.set_m_hp(0);
        auto& time = *boss.mutable_m_time();
        time.set_m_sumsecond(row.m_refreshtime());
        time.set_m_leftsecond(row.m_refreshtime() - static_cast<std::uint32_t>(now % row.m_refreshtime()));
    }
    return boss;
}

}  // namespace

// ---- Rank lists of the bosses and the dungeon ----

// The other commanders' damage to a boss grows with the boss; the player's lies fourth.
void bossPlayers(SampleServer& server, const MsgProto::MsgC2SReqRank& request, MsgProto::MsgS2CAckRankInfo& answer) {
    const std::uint64_t scale = std::max<std::uint32_t>(1, request.m_bossid());
    std::vector<Score> scores;
    std::uint64_t damage = 182000;
    for (const Commander& who : Commanders::kAll) {
        scores.push_back(commanderScore(server, who, damage * scale));
        damage = damage * 3 / 4;
    }
    scores.push_back(ownScore(server, 64000 * scale));
    rank(std::move(scores), fillPlayer, *answer.mutable_m_lst_player());
}

void bossGuilds(SampleServer& server, const MsgProto::MsgC2SReqRank& request, MsgProto::MsgS2CAckRankInfo& answer) {
    (void)server;
    const std::uint64_t scale = std::max<std::uint32_t>(1, request.m_bossid());
    std::vector<Score> scores{{7002, "Deep Drift", 0, "", 402000 * scale, false},
                              {7001, "Solar Wardens", 0, "SOL", 311000 * scale, false},
                              {SampleGuild::kId, SampleGuild::kName, 0, SampleGuild::kShortName, 158000 * scale, true},
                              {3002, "Red Axis", 0, "RAX", 97000 * scale, false}};
    rank(std::move(scores), fillGuild, *answer.mutable_m_lst_guild());
}

// The best scores against a monster of the dungeon; the player's only once the player has beaten it.
void pveScores(SampleServer& server, const MsgProto::MsgC2SReqRank& request, MsgProto::MsgS2CAckRankInfo& answer) {
    const Dungeon& dungeon = server.state().world->dungeon;
    if (request.m_dungeonid() != dungeon.tableId) return;
    std::vector<Score> scores;
    std::uint64_t score = 3000 + 100 * std::uint64_t{request.m_bossid() % 10};
    for (const Commander& who : Commanders::kAll) {
        scores.push_back(commanderScore(server, who, score));
        score = score * 4 / 5;
    }
    const auto beaten = dungeon.beaten.find(request.m_bossid());
    if (beaten != dungeon.beaten.end()) scores.push_back(ownScore(server, beaten->second.score));
    rank(std::move(scores), fillPlayer, *answer.mutable_m_lst_player());
}

void installBosses(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqBossList>([&server](const MsgProto::MsgC2SReqBossList& request) {
        MsgProto::MsgS2CAckBossList answer;
        answer.set_m_boss_lv(request.m_boss_lv());
        for (const auto& row : server.tables().bosses().m_datas()) {
            if (row.m_bosslv() != request.m_boss_lv()) continue;
            *answer.add_m_list()->add_m_boss() = bossOf(server, row);
        }
        server.send(answer);
    });
}

}  // namespace sample
