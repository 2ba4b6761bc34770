// The rank lists (1201 -> 1202): one handler answers every rank type through a table from rank type to the
// builder of its list. The player lists (power, kills, level, main base level; types 1 to 4) rank the sample
// commanders with the player, the guild lists (power and kills; types 5 and 6) the sample guilds with the player's
// own while the player is in it. Each list ends with the own entry once more, also when it is already among the
// others; a type without a builder gets an empty list.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/RankLists.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
#include "server/SampleServer.h"

namespace sample {

namespace {

using Answer = MsgProto::MsgS2CAckRankInfo;
using ListBuilder = std::function<void(SampleServer&, const MsgProto::MsgC2SReqRank&, Answer&)>;

// The other guilds of the sample world, their strength as a sum over members the world does not hold.
struct OtherGuild {
    std::uint32_t id;
    const char* name;
    const char* tag;
    const char* leader;
    std::uint64_t power;
    std::uint64_t kills;
};
constexpr OtherGuild kOtherGuilds[] = {
    {7002, "Deep Drift", "", "Ilsa Varn", 612000, 31200},
    {7001, "Solar Wardens", "SOL", "Nova Reyes", 344500, 14800},
    {3002, "Red Axis", "RAX", "Vega Maren", 151800, 6100},
};

const MsgProto::RoleData& role(SampleServer& server) {
    return server.state().player->m_role();
}

// The enemy soldiers the player has killed, as the profile counts them.
std::uint64_t ownKills(SampleServer& server) {
    return server.state().player->m_city().m_sum_kill_soldier();
}

// A score of each commander and the player's.
std::vector<Score> players(SampleServer& server, std::uint64_t (*of)(const Commander&), std::uint64_t own) {
    std::vector<Score> scores;
    for (const Commander& who : Commanders::kAll) scores.push_back(commanderScore(server, who, of(who)));
    scores.push_back(ownScore(server, own));
    return scores;
}

void playerPower(SampleServer& server, const MsgProto::MsgC2SReqRank&, Answer& answer) {
    rank(players(
             server, [](const Commander& who) -> std::uint64_t { return who.power; }, role(server).m_attackpower()),
         fillPlayer, *answer.mutable_m_lst_player());
}

void playerKills(SampleServer& server, const MsgProto::MsgC2SReqRank&, Answer& answer) {
    rank(players(
             server, [](const Commander& who) -> std::uint64_t { return who.kills; }, ownKills(server)),
         fillPlayer, *answer.mutable_m_lst_player());
}

void playerLevel(SampleServer& server, const MsgProto::MsgC2SReqRank&, Answer& answer) {
    rank(players(
             server, [](const Commander& who) -> std::uint64_t { return who.baseLevel; }, role(server).m_level()),
         fillPlayer, *answer.mutable_m_lst_player());
}

// A city is ranked under its owner's role id, by the level of its main base (the level the map shows it at).
void cityLevel(SampleServer& server, const MsgProto::MsgC2SReqRank&, Answer& answer) {
    rank(players(
             server, [](const Commander& who) -> std::uint64_t { return who.baseLevel; },
             server.state().player->m_city().m_utableid()),
         fillCity, *answer.mutable_m_lst_city());
}

// The own guild's strength: its members' (the player's included) summed.
std::uint64_t ownGuildSum(SampleServer& server, std::uint64_t (*of)(const Commander&), std::uint64_t own) {
    std::uint64_t sum = own;
    for (const GuildMemberRecord& member : server.state().guild->members)
        if (const Commander* who = Commanders::find(member.roleId)) sum += of(*who);
    return sum;
}

std::vector<Score> guilds(SampleServer& server, bool byKills) {
    std::vector<Score> scores;
    for (const OtherGuild& other : kOtherGuilds)
        scores.push_back(
            {other.id, other.name, 0, other.tag, byKills ? other.kills : other.power, false, other.leader});
    const GuildModel& guild = *server.state().guild;
    if (guild.exists) {
        const std::uint64_t score =
            byKills ? ownGuildSum(
                          server, [](const Commander& who) -> std::uint64_t { return who.kills; }, ownKills(server))
                    : ownGuildSum(
                          server, [](const Commander& who) -> std::uint64_t { return who.power; },
                          role(server).m_attackpower());
        std::string leader = role(server).m_strname();
        if (const Commander* who = Commanders::find(guild.leaderRoleId)) leader = who->name;
        scores.push_back({guild.id, guild.name, 0, guild.shortName, score, true, leader});
    }
    return scores;
}

void guildPower(SampleServer& server, const MsgProto::MsgC2SReqRank&, Answer& answer) {
    rank(guilds(server, false), fillGuild, *answer.mutable_m_lst_guild());
}

void guildKills(SampleServer& server, const MsgProto::MsgC2SReqRank&, Answer& answer) {
    rank(guilds(server, true), fillGuild, *answer.mutable_m_lst_guild());
}

const std::map<int, ListBuilder>& rankLists() {
    static const std::map<int, ListBuilder> lists{
        {MsgProto::rt_player_power, playerPower},     {MsgProto::rt_player_killper, playerKills},
        {MsgProto::rt_player_lv, playerLevel},        {MsgProto::rt_city_lv, cityLevel},
        {MsgProto::rt_guild_power, guildPower},       {MsgProto::rt_guild_killper, guildKills},
        {MsgProto::rt_boss_city_damage, bossPlayers}, {MsgProto::rt_boss_guild_damage, bossGuilds},
        {MsgProto::rt_pve_scroe, pveScores},
    };
    return lists;
}

}  // namespace

void fillPlayer(const Score& score, std::uint32_t place, MsgProto::RankInfoPlayer& entry) {
    entry.set_m_rid(score.id);
    entry.set_m_name(score.name);
    entry.set_m_avatar(score.avatar);
    entry.set_m_guild_short_name(score.tag);
    entry.set_m_score(score.score);
    entry.set_m_rank(place);
}

void fillCity(const Score& score, std::uint32_t place, MsgProto::RankInfoCity& entry) {
    entry.set_m_cid(score.id);
    entry.set_m_name(score.name);
    entry.set_m_avatar(score.avatar);
    entry.set_m_guild_short_name(score.tag);
    entry.set_m_score(score.score);
    entry.set_m_rank(place);
}

void fillGuild(const Score& score, std::uint32_t place, MsgProto::RankInfoGuild& entry) {
    entry.set_m_gid(score.id);
    entry.set_m_gname(score.name);
    entry.set_m_ldr_name(score.leader);
    entry.set_m_guild_short_name(score.tag);
    entry.set_m_score(score.score);
    entry.set_m_rank(place);
}

Score commanderScore(SampleServer& server, const Commander& who, std::uint64_t score) {
    return {who.roleId, who.name, who.avatar, SampleGuilds::badgeOf(*server.state().guild, who.roleId).shortName,
            score,      false};
}

Score ownScore(SampleServer& server, std::uint64_t score) {
    const auto& player = *server.state().player;
    const GuildModel& guild = *server.state().guild;
    return {player.m_role().m_uid(),
            player.m_role().m_strname(),
            player.m_city().m_avatar(),
            guild.exists ? guild.shortName : std::string(),
            score,
            true};
}

void installRanks(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqRank>([&server](const MsgProto::MsgC2SReqRank& request) {
        Answer answer;
        answer.set_m_type(request.m_type());
        const auto builder = rankLists().find(request.m_type());
        if (builder != rankLists().end()) builder->second(server, request, answer);
        server.send(answer);
    });
}

}  // namespace sample
