// The world bosses by difficulty level (501 -> 502) and the rank lists (1201 -> 1202). Every boss row of a level
// makes a group of its own, in table order: world boss 1 stands on its map tile, boss 3 lies dead and counts down
// to its return, boss 4 lives. One handler answers the rank lists, through a table from rank type to the builder
// of its list; each list ends with the own entry (the player's or the player's guild's) where it is ranked.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/boss.pb.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/Commanders.h"
#include "server/Features.h"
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

// ---- Rank lists ----

struct Score {
    std::uint32_t id;
    std::string name;
    std::uint32_t avatar;
    std::string tag;
    std::uint64_t score;
    bool own;
};

// Best first, ranked from 1; the own entry also comes last.
template <typename Entry, typename Fill>
void rank(std::vector<Score> scores, Fill fill, google::protobuf::RepeatedPtrField<Entry>& list) {
    // Equal scores keep the order they were given in.
    std::sort(scores.begin(), scores.end(),
              [](const Score& a, const Score& b) { return a.score != b.score ? a.score > b.score : a.id < b.id; });
    const Entry* own = nullptr;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        Entry& entry = *list.Add();
        fill(scores[i], static_cast<std::uint32_t>(i + 1), entry);
        if (scores[i].own) own = &entry;
    }
    if (own) *list.Add() = Entry(*own);
}

void fillPlayer(const Score& score, std::uint32_t place, MsgProto::RankInfoPlayer& entry) {
    entry.set_m_rid(score.id);
    entry.set_m_name(score.name);
    entry.set_m_avatar(score.avatar);
    entry.set_m_guild_short_name(score.tag);
    entry.set_m_score(score.score);
    entry.set_m_rank(place);
}

void fillGuild(const Score& score, std::uint32_t place, MsgProto::RankInfoGuild& entry) {
    entry.set_m_gid(score.id);
    entry.set_m_gname(score.name);
    entry.set_m_guild_short_name(score.tag);
    entry.set_m_score(score.score);
    entry.set_m_rank(place);
}

Score commander(const Commander& who, std::uint64_t score) {
    return {who.roleId, who.name, who.avatar, who.guildShortName, score, false};
}

Score self(SampleServer& server, std::uint64_t score) {
    const auto& player = *server.state().player;
    return {player.m_role().m_uid(),
            player.m_role().m_strname(),
            player.m_city().m_avatar(),
            SampleGuild::kShortName,
            score,
            true};
}

// The other commanders' damage to a boss grows with the boss; the player's lies fourth.
void bossPlayers(SampleServer& server, const MsgProto::MsgC2SReqRank& request, MsgProto::MsgS2CAckRankInfo& answer) {
    const std::uint64_t scale = std::max<std::uint32_t>(1, request.m_bossid());
    std::vector<Score> scores;
    std::uint64_t damage = 182000;
    for (const Commander& who : Commanders::kAll) {
        scores.push_back(commander(who, damage * scale));
        damage = damage * 3 / 4;
    }
    scores.push_back(self(server, 64000 * scale));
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
        scores.push_back(commander(who, score));
        score = score * 4 / 5;
    }
    const auto beaten = dungeon.beaten.find(request.m_bossid());
    if (beaten != dungeon.beaten.end()) scores.push_back(self(server, beaten->second.score));
    rank(std::move(scores), fillPlayer, *answer.mutable_m_lst_player());
}

using ListBuilder = std::function<void(SampleServer&, const MsgProto::MsgC2SReqRank&, MsgProto::MsgS2CAckRankInfo&)>;

// Each rank type this server answers; the others get an empty list.
const std::map<int, ListBuilder>& rankLists() {
    static const std::map<int, ListBuilder> lists{
        {MsgProto::rt_boss_city_damage, bossPlayers},
        {MsgProto::rt_boss_guild_damage, bossGuilds},
        {MsgProto::rt_pve_scroe, pveScores},
    };
    return lists;
}

}  // namespace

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
    server.onRequest<MsgProto::MsgC2SReqRank>([&server](const MsgProto::MsgC2SReqRank& request) {
        MsgProto::MsgS2CAckRankInfo answer;
        answer.set_m_type(request.m_type());
        const auto builder = rankLists().find(request.m_type());
        if (builder != rankLists().end()) builder->second(server, request, answer);
        server.send(answer);
    });
}

}  // namespace sample
