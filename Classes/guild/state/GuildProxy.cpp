/*
 * Covers the state queries, the outgoing requests and most of the answer handlers of the guild
 * state. A request only fills a message and hands it to sendRequest; the held guild data changes
 * later, when an answer or an update arrives. An answer handler parses first and returns without a
 * change or a notice if that fails, then stores what it needs and tells the screens through
 * doCallBack or a layer message. Two flags link the calls: m_isFirstList decides which list a
 * guild-list answer fills, and m_isQuickJoin decides which message a recommended-list answer
 * sends. The history cursor does the same for paging through finished battles.
 */
#include "guild/state/GuildProxy.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/rows/InitialItem.h"
#include "config/rows/NationalityItem.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "guild/state/GuildBagProxy.h"
#include "guild/state/GuildChatLink.h"
#include "guild/state/GuildConverters.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kGuildCountKey = "Guild_Count";

std::uint32_t ownRoleId() {
    return RoleProxy::getInstance()->m_roleInfo.m_roleId;
}

// Appends and never clears, so a caller that wants a fresh list must empty it first. The search
// and recommended lists are cleared right before the call; the suggestions rely on
// clearSuggestResult, which empties them and lowers the flag together.
void fillGuildList(std::vector<std::unique_ptr<DataStruct::GuildBaseInfo>>& list,
                   const google::protobuf::RepeatedPtrField<MsgProto::GuildBaseInfo>& guilds) {
    for (const auto& guild : guilds) {
        auto info = std::make_unique<DataStruct::GuildBaseInfo>();
        Utils::initializeGuildBaseInfo(info.get(), guild);
        list.push_back(std::move(info));
    }
}

// Returns a heap object that the caller must own. Both callers pass it straight to a
// set_allocated_ setter, which makes the request message its owner and deletes it along with the
// message. The casts to unsigned expect coordinates that are not negative.
MsgProto::WorldPos* tilePos(const engine::Vec2& tile) {
    auto* pos = new MsgProto::WorldPos();
    pos->set_m_x(static_cast<std::uint32_t>(tile.x));
    pos->set_m_y(static_cast<std::uint32_t>(tile.y));
    return pos;
}

}  // namespace

GuildProxy::~GuildProxy() {
    clear();
}

// ---- Queries ----

bool GuildProxy::hasGuild() const {
    // Guild id 0 stands for no guild. The leader and rank queries and clear() all rest on this
    // test.
    return m_guildInfo.m_baseInfo.m_gid != 0;
}

// The guild test comes first, so the leader id of an empty record is never compared with the
// player's id.
bool GuildProxy::IsSelfGuildLeader() const {
    return hasGuild() && m_guildInfo.m_baseInfo.m_leader.m_rid == ownRoleId();
}

DataStruct::GuildMember GuildProxy::getSelfGuildMemInfo() const {
    return getGuildMemInfoById(static_cast<int>(ownRoleId()));
}

// The id travels as int but is compared as unsigned, so large ids survive the round trip:
// 3000000000 comes in as -1294967296 and is turned back before the comparison. The result is a
// copy; changing it does not change the member list.
DataStruct::GuildMember GuildProxy::getGuildMemInfoById(int roleId) const {
    for (const auto& member : m_guildInfo.m_members) {
        if (member.m_rid == static_cast<std::uint32_t>(roleId)) return member;
    }
    return {};
}

// The rank is read from the player's entry in the member list, not from m_myPower. If the player
// is in guild 12 and asks about guild 15, the answer is outside without a look at the list.
int GuildProxy::getRoleGuildJob(const std::uint32_t& guildId) const {
    if (!hasGuild() || m_guildInfo.m_baseInfo.m_gid != guildId) return DataStruct::GR_outside;
    const auto self = ownRoleId();
    for (const auto& member : m_guildInfo.m_members) {
        if (member.m_rid == self) return member.m_power;
    }
    return DataStruct::GR_outside;
}

bool GuildProxy::hasReqJoinGuild(const std::uint32_t& guildId) const {
    return std::find(m_reqJoinIds.begin(), m_reqJoinIds.end(), guildId) != m_reqJoinIds.end();
}

const NationalityItem* GuildProxy::getLanguageById(int id) const {
    return ItemManager::getInstance()->getItem<NationalityItem>(Item::IT_nationality, id);
}

int GuildProxy::getGuildLimitMaxMemCnt() const {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kGuildCountKey);
    return row ? row->m_Value : 0;
}

// An attribute without a buffer counts as 0, so callers can add the result to a base value without
// a check.
int GuildProxy::GetGuildBufferVal(int attributeType) const {
    const auto found = m_guildInfo.m_buffers.find(attributeType);
    return found == m_guildInfo.m_buffers.end() ? 0 : static_cast<int>(found->second.m_val);
}

// Hands out a reference into m_guildInfo, and the deposit update writes the totals through it.
DataStruct::GuildDepositTotal& GuildProxy::GetGuildDepositData(int kind) {
    return kind == DataStruct::GuildDepositTotal::K_gold ? m_guildInfo.m_deposits[0] : m_guildInfo.m_deposits[1];
}

// The pointer leads into the held fight's member list. Do not keep it across team-fight updates:
// they can replace the whole fight, or insert and erase members.
DataStruct::TeamFightMemberInfo* GuildProxy::getMemeberInfoByArmyId(int armyId) {
    if (!m_teamFight) return nullptr;
    for (auto& member : m_teamFight->m_members) {
        if (member.m_armyid == static_cast<std::uint32_t>(armyId)) return &member;
    }
    return nullptr;
}

// ---- Lifecycle ----

void GuildProxy::clear() {
    if (hasGuild()) m_guildInfo.clear();
    clearSuggestResult();
    clearSearchResult();
    clearMilitary();
    m_teamFight.reset();
}

// The list and the flag must go together. With the flag lowered, the next guild-list answer is
// appended to the suggestions, so a list left full would show the old guilds as well.
void GuildProxy::clearSuggestResult() {
    m_suggestGuilds.clear();
    m_isFirstList = false;
}

// Also run by the guild-list handler before it stores new search results. It frees the detail
// record, so a pointer received through gcb_guild_detail is dead afterwards.
void GuildProxy::clearSearchResult() {
    m_searchGuilds.clear();
    m_reqJoinIds.clear();
    m_detailInfo.reset();
}

// The cursor is reset with the lists, so the next history request starts again from id 0 instead
// of following a page that is no longer held.
void GuildProxy::clearMilitary() {
    m_militaryNew.clear();
    m_militaryHistory.clear();
    m_historyCursor = kNoHistoryYet;
}

// The temporary GuildMember serves as the comparison object. Sorting moves the records, so an
// iterator or reference to a member may denote another member afterwards.
void GuildProxy::sortMembers() {
    std::sort(m_guildInfo.m_members.begin(), m_guildInfo.m_members.end(), DataStruct::GuildMember());
}

// ---- Requests ----

void GuildProxy::GuildBuildNew(int tableId, const engine::Vec2& tile) {
    // Like the other building requests, this leaves m_builds alone; the building kinds of
    // applyGuildUpdate change it.
    MsgProto::MsgC2SReqGuildBuildNew request;
    request.set_m_tableid(static_cast<std::uint32_t>(tableId));
    request.set_allocated_m_pos(tilePos(tile));
    sendRequest(std::move(request));
}

void GuildProxy::GuildBuildLvUp(int tableId) {
    MsgProto::MsgC2SReqGuildBuildLvup request;
    request.set_m_build_tableid(static_cast<std::uint32_t>(tableId));
    sendRequest(std::move(request));
}

void GuildProxy::GuildBuildDel(int placedId) {
    MsgProto::MsgC2SReqGuildBuildDel request;
    request.set_m_pid(static_cast<std::uint32_t>(placedId));
    sendRequest(std::move(request));
}

void GuildProxy::GuildBuildRepair(int tableId, int placedId) {
    MsgProto::MsgC2SReqGuildBuildRepair request;
    request.set_m_tableid(static_cast<std::uint32_t>(tableId));
    request.set_m_pid(static_cast<std::uint32_t>(placedId));
    sendRequest(std::move(request));
}

void GuildProxy::GuildBuildMoveTo(int placedId, const engine::Vec2& tile) {
    MsgProto::MsgC2SReqGuildBuildMoveTo request;
    request.set_m_pid(static_cast<std::uint32_t>(placedId));
    request.set_allocated_m_pos_to(tilePos(tile));
    sendRequest(std::move(request));
}

// The flag has to be remembered here because the answer handler picks its message by it. It holds
// the purpose of the latest request only.
void GuildProxy::reqRecommendedGuildList(bool forQuickJoin) {
    m_isQuickJoin = forQuickJoin;
    sendRequest(MsgProto::MsgC2SReqRecommendedGuildList());
}

// The first request and a refresh send 0 as the start. Otherwise the smallest held id is the
// start, as long as the cursor from the last answer lies below it. With ids 90 to 71 held, cursor
// 50 asks from 71, while cursor 71 or 0 returns false and sends nothing.
bool GuildProxy::tryReqGuildMilistaryHistroy(bool refresh) {
    std::uint32_t begin = 0;
    if (m_historyCursor != kNoHistoryYet && !refresh) {
        // A next page exists only while 1 <= cursor < the smallest id held.
        if (m_historyCursor < 1) return false;
        if (!m_militaryHistory.empty()) {
            const auto oldest = m_militaryHistory.back()->m_id;
            if (static_cast<int>(oldest) <= m_historyCursor) return false;
            begin = oldest;
        }
    }
    MsgProto::MsgC2SReqGuildHistoryReport request;
    request.set_m_id_begin(begin);
    sendRequest(std::move(request));
    return true;
}

// Nothing is stored here. The fight itself arrives as E_teamfight_new in the team-fight update.
void GuildProxy::subscribeTeamFightInfoById(int teamFightId) {
    MsgProto::MsgC2SReqTeamFightSubJoin request;
    request.set_m_teamid(static_cast<std::uint32_t>(teamFightId));
    sendRequest(std::move(request));
}

// Leaves m_teamFight as it is; a held fight goes with E_teamfight_del, with clear(), or when a new
// one replaces it.
void GuildProxy::cancelSubcribeTeamFightInfo() {
    sendRequest(MsgProto::MsgC2SReqTeamFightSubQuite());
}

void GuildProxy::cancelTeamFight() {
    sendRequest(MsgProto::MsgC2SReqCancelTeamFight());
}

// ---- Answers ----

void GuildProxy::handleMsgS2CAckGuildList(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildList>(data, length);
    if (!answer) return;
    // After clearSuggestResult, the first answer goes to the suggestions and raises the flag; the
    // second and later ones replace the search results.
    if (m_isFirstList) {
        clearSearchResult();
        fillGuildList(m_searchGuilds, answer->m_guilds());
    } else {
        m_isFirstList = true;
        fillGuildList(m_suggestGuilds, answer->m_guilds());
    }
    // Has to follow the branch above, since clearSearchResult empties these ids too. The server's
    // list replaces ids added locally by join answers.
    m_reqJoinIds.assign(answer->m_ids().begin(), answer->m_ids().end());
    doCallBack(DataStruct::gcb_guild_list, nullptr);
}

void GuildProxy::handleMsgS2CAckGuildDetailInfo(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildInfo>(data, length);
    if (!answer) return;
    // Dropped before the check, so an answer without a guild leaves null, and the observers are
    // given null instead of the previous guild.
    m_detailInfo.reset();
    if (answer->has_m_guild()) {
        m_detailInfo = std::make_unique<DataStruct::GuildInfo>();
        Utils::initializeGuildInfo(m_detailInfo.get(), answer->m_guild());
    }
    doCallBack(DataStruct::gcb_guild_detail, m_detailInfo.get());
}

void GuildProxy::handleMsgS2CAckGuildJoin(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildJoin>(data, length);
    if (!answer) return;
    // Stays 0 when the join was refused, which is how observers tell the two outcomes apart. They
    // get the address of this local, valid only during the callback.
    std::uint32_t guildId = 0;
    if (answer->m_succ()) {
        guildId = answer->m_gid();
        if (!hasReqJoinGuild(guildId)) m_reqJoinIds.push_back(guildId);
    }
    doCallBack(DataStruct::gcb_join_ack, &guildId);
}

void GuildProxy::handleMsgS2CAckGuildTechContribi(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildTechContribi>(data, length);
    if (!answer) return;
    // Listeners rely on this order of the five numbers. No guild total is changed here.
    Utils::broadcastLayerMessage(
        LayerMessage::MT_guild_tech_donated,
        Param::createParam(static_cast<int>(answer->m_guild_exp()), static_cast<int>(answer->m_role_score()),
                           static_cast<int>(answer->m_tech_exp()), static_cast<int>(answer->m_rate()),
                           static_cast<int>(answer->m_res_type())));
}

void GuildProxy::handleMsgS2CAckGuildBuildNew(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildBuildNew>(data, length);
    // A refusal is treated like an unreadable answer: nothing is set and nobody is told.
    if (!answer || !answer->m_is_succ()) return;
    RoleProxy::getInstance()->m_roleInfo.m_guildRewardMail = 1;
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_building_created,
                                 Param::createParam(static_cast<int>(answer->m_tableid())));
}

// The message carries the placed id, as the one for a move does; the messages for creating,
// upgrading and repairing carry the table id.
void GuildProxy::handleMsgS2CAckGuildBuildDel(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildBuildDel>(data, length);
    if (!answer || !answer->m_is_succ()) return;
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_building_removed,
                                 Param::createParam(static_cast<int>(answer->m_pid())));
}

void GuildProxy::handleMsgS2CAckGuildBuildLvup(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildBuildLvup>(data, length);
    if (!answer || !answer->m_is_succ()) return;
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_building_upgraded,
                                 Param::createParam(static_cast<int>(answer->m_build_tableid())));
}

void GuildProxy::handleMsgS2CAckGuildBuildRepair(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildBuildRepair>(data, length);
    if (!answer || !answer->m_is_succ()) return;
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_building_repaired,
                                 Param::createParam(static_cast<int>(answer->m_tableid())));
}

void GuildProxy::handleMsgS2CAckGuildBuildMoveTo(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildBuildMoveTo>(data, length);
    // No success flag is read here, so every answer that parses is announced.
    if (!answer) return;
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_building_moved,
                                 Param::createParam(static_cast<int>(answer->m_pid())));
}

void GuildProxy::handleMsgS2CAckRecommendedGuildList(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckRecommendedGuildList>(data, length);
    if (!answer) return;
    // Needed because fillGuildList appends; without it each answer would add to the last one.
    m_recommendGuilds.clear();
    fillGuildList(m_recommendGuilds, answer->m_guilds());
    Utils::broadcastLayerMessage(m_isQuickJoin ? LayerMessage::MT_guild_quick_list
                                               : LayerMessage::MT_guild_search_answered);
}
