// The rankings as the server last sent them, one list per rank type, and the look-ups of the player's own entry and
// of the player's guild. The ranking screens, the world-boss damage ranking and the PVE ranking read the lists.
#pragma once

#include <vector>

#include "base/Singleton.h"
#include "social/state/RankRecords.h"

class RankProxy : public Singleton<RankProxy> {
public:
    // The protocol's RankType.
    enum RankType : int {
        RT_player_power = 1,
        RT_player_kills = 2,
        RT_player_level = 3,
        RT_city_level = 4,
        RT_guild_power = 5,
        RT_guild_kills = 6,
        RT_boss_city_damage = 7,
        RT_boss_guild_damage = 8,
        RT_pve_score = 9,
        RT_guild_power_without_self = 10,
    };

    static constexpr const char* kRankListLayer = "RankListLayer";
    static constexpr const char* kWorldBossRankLayer = "WorldBossRankLayer";
    static constexpr const char* kPveRankLayer = "PveRankingPopupLayer";

    ~RankProxy() override = default;

    // bossId carries the monster id for the PVE ranking.
    void getRankInfo(int type, int bossId, int dungeonId);
    void handleMsgS2CAckRankInfo(const unsigned char* body, unsigned short length);

    // The player's first entry, or null; its index, or -1.
    DataStruct::RankInfoPlayer* getMyRankVo(std::vector<DataStruct::RankInfoPlayer>& list) const;
    int getMyRankVoIndex(std::vector<DataStruct::RankInfoPlayer>& list) const;
    // The entry of the player's guild; null outside a guild.
    DataStruct::RankInfoGuild* getMyGuildRankVo(std::vector<DataStruct::RankInfoGuild>& list) const;

    // In the server's order.
    std::vector<DataStruct::RankInfoGuild> guildPowerList;
    std::vector<DataStruct::RankInfoGuild> guildKillList;
    std::vector<DataStruct::RankInfoGuild> guildSpareList;
    std::vector<DataStruct::RankInfoGuild> bossGuildDamageList;
    std::vector<DataStruct::RankInfoPlayer> playerPowerList;
    std::vector<DataStruct::RankInfoPlayer> playerKillList;
    std::vector<DataStruct::RankInfoPlayer> playerLevelList;
    std::vector<DataStruct::RankInfoPlayer> cityLevelList;
    std::vector<DataStruct::RankInfoPlayer> bossPlayerDamageList;
    std::vector<DataStruct::RankInfoPlayer> pveScoreList;
};
