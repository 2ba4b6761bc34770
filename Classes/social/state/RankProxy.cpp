/*
 * Requests rankings and stores each answer in the list of its rank type, then tells the screen
 * that shows it through a layer message. An answer replaces the whole list, and the message goes
 * out after the filling, so a screen reads the new entries. The look-ups search whichever list the
 * caller passes and return pointers or indexes into it, which hold only until that list is filled
 * again.
 */
#include "social/state/RankProxy.h"

#include "Protocol/MsgDefine.pb.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/message/UnknownEnum.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"

namespace {

// The layer message of a rank type is 40 + the type.
constexpr int kRankMessageBase = 40;

void fillPlayers(std::vector<DataStruct::RankInfoPlayer>& list,
                 const google::protobuf::RepeatedPtrField<MsgProto::RankInfoPlayer>& source) {
    // Clearing first makes an answer without entries leave an empty ranking instead of the
    // previous one.
    list.clear();
    for (const auto& entry : source) {
        auto& info = list.emplace_back();
        info.id = static_cast<int>(entry.m_rid());
        info.name = entry.m_name();
        info.guildShortName = entry.m_guild_short_name();
        info.score = entry.m_score();
        info.rank = static_cast<int>(entry.m_rank());
        info.avatar = static_cast<int>(entry.m_avatar());
    }
}

// Cities share the player record so that one entry type serves both; here id holds a city id, not
// a role id.
void fillCities(std::vector<DataStruct::RankInfoPlayer>& list,
                const google::protobuf::RepeatedPtrField<MsgProto::RankInfoCity>& source) {
    list.clear();
    for (const auto& entry : source) {
        auto& info = list.emplace_back();
        info.id = static_cast<int>(entry.m_cid());
        info.name = entry.m_name();
        info.guildShortName = entry.m_guild_short_name();
        info.score = entry.m_score();
        info.rank = static_cast<int>(entry.m_rank());
        info.avatar = static_cast<int>(entry.m_avatar());
    }
}

void fillGuilds(std::vector<DataStruct::RankInfoGuild>& list,
                const google::protobuf::RepeatedPtrField<MsgProto::RankInfoGuild>& source) {
    list.clear();
    for (const auto& entry : source) {
        auto& info = list.emplace_back();
        info.id = static_cast<int>(entry.m_gid());
        info.name = entry.m_gname();
        info.guildShortName = entry.m_guild_short_name();
        info.leaderName = entry.m_ldr_name();
        info.score = entry.m_score();
        info.rank = static_cast<int>(entry.m_rank());
        info.icon = static_cast<int>(entry.m_gicon());
    }
}

}  // namespace

void RankProxy::getRankInfo(int type, int bossId, int dungeonId) {
    // The number is checked before the cast, so a type outside the protocol's enum sends no
    // request.
    if (!MsgProto::RankType_IsValid(type)) return;
    MsgProto::MsgC2SReqRank request;
    request.set_m_type(static_cast<MsgProto::RankType>(type));
    request.set_m_bossid(static_cast<std::uint32_t>(bossId));
    request.set_m_dungeonid(static_cast<std::uint32_t>(dungeonId));
    sendRequest(std::move(request));
}

void RankProxy::handleMsgS2CAckRankInfo(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckRankInfo>(body, length);
    if (!answer) return;
    // A type the schema does not know would read as the power ranking and replace it.
    if (cameAsUnknown(*answer, MsgProto::MsgS2CAckRankInfo::kMTypeFieldNumber)) return;

    // Ordinary rankings go to this layer; the boss and PVE cases below name their own.
    const char* channel = kRankListLayer;
    switch (static_cast<int>(answer->m_type())) {
        case RT_player_power: fillPlayers(playerPowerList, answer->m_lst_player()); break;
        case RT_player_kills: fillPlayers(playerKillList, answer->m_lst_player()); break;
        case RT_player_level: fillPlayers(playerLevelList, answer->m_lst_player()); break;
        case RT_city_level: fillCities(cityLevelList, answer->m_lst_city()); break;
        case RT_guild_power: fillGuilds(guildPowerList, answer->m_lst_guild()); break;
        case RT_guild_kills: fillGuilds(guildKillList, answer->m_lst_guild()); break;
        case RT_boss_city_damage:
            fillPlayers(bossPlayerDamageList, answer->m_lst_player());
            channel = kWorldBossRankLayer;
            break;
        case RT_boss_guild_damage:
            fillGuilds(bossGuildDamageList, answer->m_lst_guild());
            channel = kWorldBossRankLayer;
            break;
        case RT_pve_score:
            fillPlayers(pveScoreList, answer->m_lst_player());
            channel = kPveRankLayer;
            break;
        // A type without a list here, such as RT_guild_power_without_self, changes nothing and
        // sends no message.
        default: return;
    }
    // The channel and the number together tell a screen which list to read again: the PVE ranking,
    // type 9, arrives as message 49 on kPveRankLayer.
    Utils::sendLayerMessage(channel, static_cast<LayerMessage::MessageType>(kRankMessageBase + answer->m_type()));
}

// The pointer leads into the caller's list, so changes through it reach the stored entry.
DataStruct::RankInfoPlayer* RankProxy::getMyRankVo(std::vector<DataStruct::RankInfoPlayer>& list) const {
    const int index = getMyRankVoIndex(list);
    return index < 0 ? nullptr : &list[static_cast<std::size_t>(index)];
}

// The index is the position in the list counted from 0, not the rank the server gave. The search
// compares with the player's role id, so it suits player rankings; in cityLevelList the ids belong
// to cities.
int RankProxy::getMyRankVoIndex(std::vector<DataStruct::RankInfoPlayer>& list) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_roleId)) return static_cast<int>(i);
    }
    return -1;
}

DataStruct::RankInfoGuild* RankProxy::getMyGuildRankVo(std::vector<DataStruct::RankInfoGuild>& list) const {
    const auto guild = GuildProxy::getInstance();
    // Membership is tested first, so the stored guild id is compared only while the player has a
    // guild. Null therefore means either no guild or a guild missing from this list.
    if (!guild->hasGuild()) return nullptr;
    const auto guildId = static_cast<int>(guild->m_guildInfo.m_baseInfo.m_gid);
    for (auto& entry : list) {
        if (entry.id == guildId) return &entry;
    }
    return nullptr;
}
