// The client's single copy of what the server says about guilds: the player's own guild, the lists shown while
// searching, another guild's detail, the guild's battle lists and the subscribed team fight. The update message,
// the answers and the team-fight messages write it; every guild screen reads it, and observers registered with an
// owner key hear of each change while it is applied.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "core/CallBackProxy.h"
#include "engine/base/Geometry.h"
#include "guild/state/GuildMilitaryRecords.h"
#include "guild/state/GuildRecords.h"

class GuildChatLink;
class NationalityItem;
class TypedValue;

class GuildProxy : public Singleton<GuildProxy>, public CallBackProxy<DataStruct::GuildCallBackType> {
public:
    // The rally times a new team fight may take (MsgC2SReqNewTeamFight.ETeamFightTime).
    static constexpr int kFirstRallyTime = 1;
    static constexpr int kLastRallyTime = 4;
    // The history cursor before the first history answer.
    static constexpr int kNoHistoryYet = -1;

    GuildProxy() = default;
    ~GuildProxy() override;

    // The chat of the guild channel; null leaves it alone.
    void setChatLink(std::shared_ptr<GuildChatLink> link) { m_chatLink = std::move(link); }

    // Queries.
    bool hasGuild() const;
    bool IsSelfGuildLeader() const;
    // The player's member record, or an empty one (rank outside) outside a guild or when not listed.
    DataStruct::GuildMember getSelfGuildMemInfo() const;
    DataStruct::GuildMember getGuildMemInfoById(int roleId) const;
    // The player's rank in that guild: outside (3) unless it is the player's own guild and the player is listed.
    int getRoleGuildJob(const std::uint32_t& guildId) const;
    bool hasReqJoinGuild(const std::uint32_t& guildId) const;
    // The nationality row, or null.
    const NationalityItem* getLanguageById(int id) const;
    // The base member cap ("Guild_Count"); 0 without the row. The screens add GetGuildBufferVal(200).
    int getGuildLimitMaxMemCnt() const;
    int GetGuildBufferVal(int attributeType) const;
    // The gold totals for kind 1, the time totals for any other kind.
    DataStruct::GuildDepositTotal& GetGuildDepositData(int kind);
    // The army of the subscribed team fight, or null.
    DataStruct::TeamFightMemberInfo* getMemeberInfoByArmyId(int armyId);

    // Logout: the guild, the search lists, the detail, both battle lists and the team fight go; the recommended
    // list stays.
    void clear();
    // The suggested list and the first-list flag.
    void clearSuggestResult();
    // The search results, the asked-to-join ids and the detail record.
    void clearSearchResult();
    void clearMilitary();

    // Requests (no loading overlay).
    void GuildBuildNew(int tableId, const engine::Vec2& tile);
    void GuildBuildLvUp(int tableId);
    void GuildBuildDel(int placedId);
    void GuildBuildRepair(int tableId, int placedId);
    void GuildBuildMoveTo(int placedId, const engine::Vec2& tile);
    void reqRecommendedGuildList(bool forQuickJoin);
    // Asks for a history page; false when there is nothing older to ask for.
    bool tryReqGuildMilistaryHistroy(bool refresh);
    void subscribeTeamFightInfoById(int teamFightId);
    void cancelSubcribeTeamFightInfo();
    void cancelTeamFight();

    // The guild update (1001) and one of its pairs.
    void handleMsgS2CUpdateGuildInfo(const unsigned char* data, unsigned short length);
    void applyGuildUpdate(int kind, const TypedValue& value);
    // Answers.
    void handleMsgS2CAckGuildList(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildDetailInfo(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildJoin(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildTechContribi(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildBuildNew(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildBuildDel(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildBuildLvup(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildBuildRepair(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildBuildMoveTo(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckRecommendedGuildList(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildMiliNew(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildMiliHistory(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckNewTeamFight(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckCancelTeamFight(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckJoinTeamFight(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckKickTeamFight(const unsigned char* data, unsigned short length);
    // The team-fight update (1911).
    void handleMsgS2CTeamFightUpdate(const unsigned char* data, unsigned short length);

    // The player's own guild.
    DataStruct::GuildInfo m_guildInfo;
    // Replaced by each recommended-list answer.
    std::vector<std::unique_ptr<DataStruct::GuildBaseInfo>> m_recommendGuilds;
    // The first guild-list answer after the flag was cleared fills the suggestions, later ones the search results.
    bool m_isFirstList = false;
    std::vector<std::unique_ptr<DataStruct::GuildBaseInfo>> m_suggestGuilds;
    std::vector<std::unique_ptr<DataStruct::GuildBaseInfo>> m_searchGuilds;
    std::vector<std::uint32_t> m_reqJoinIds;
    // Another guild's detail, or null.
    std::unique_ptr<DataStruct::GuildInfo> m_detailInfo;
    // The quick-join screen asked for the recommended list.
    bool m_isQuickJoin = false;
    // Battles in progress, newest first as the server adds them.
    std::vector<std::unique_ptr<DataStruct::GuildMilitaryNewInfo>> m_militaryNew;
    // Finished battles, by descending id.
    std::vector<std::unique_ptr<DataStruct::GuildMilitaryHistoryInfo>> m_militaryHistory;
    int m_historyCursor = kNoHistoryYet;
    // The subscribed team fight, or null.
    std::unique_ptr<DataStruct::TeamFightInfo> m_teamFight;
    // Written by the team-fight screens, read by the army selection when it opens or joins a team fight.
    int m_rallyTime = kFirstRallyTime;
    int m_joinTeamFightId = 0;

private:
    void leaveGuild();
    void sortMembers();
    // One kind of the team-fight update; false when the rest of the message must be left (no subscription).
    bool applyTeamFightUpdate(int kind, const TypedValue& value);

    std::shared_ptr<GuildChatLink> m_chatLink;
    LoginResetEntry m_loginReset{LoginResetStep::guild, [this] { clear(); }};
};
