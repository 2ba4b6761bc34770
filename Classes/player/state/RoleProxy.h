// The player's state: the player record, built from the login answer and kept current by the player-update
// message, with the red-point counts, incoming-attack warnings, world bosses alive, events and weekly ranks that
// arrive by messages of their own. Every feature reads the player here.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "base/VipFunType.h"
#include "config/rows/VipItem.h"
#include "engine/base/Geometry.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleInfo.h"
#include "player/state/WeeklyHistoryRank.h"

class TypedValue;

class RoleProxy : public Singleton<RoleProxy> {
public:
    enum ResourceType : int { RT_food = 0, RT_iron = 1, RT_crystal = 2 };
    using RoleInfoCallBack = std::function<void(const DataStruct::RoleInfo&)>;

    // Building types and levels that the rules name.
    static constexpr int kMainBaseType = 100;
    static constexpr int kScienceBuildType = 112;
    static constexpr std::uint32_t kIronLevel = 10;
    static constexpr std::uint32_t kCrystalLevel = 15;

    ~RoleProxy() override = default;

    // Listeners of the player record: the first registration of an owner stays. Nothing in the player state calls
    // them.
    void addCallBack(const RoleInfoCallBack& fn, const void* owner);
    void removeCallBack(const void* owner);

    // Look-ups: pointers into the record, valid until it changes; null when the key is absent.
    DataStruct::BuildInfo* getBuildInfo(int buildType);
    // The main base's level; 0 without a main base.
    std::uint32_t getCastleLevel() const;
    // The building exists and is locked or new.
    bool isBuildLock(int buildType) const;
    bool isMyselfCastle(std::uint32_t cityId) const;
    DataStruct::SoldierInfo* getIdleSoldierInfo(int soldierId);
    bool isCampaignExist(int armyId) const;
    DataStruct::CampaignArmy* getCampaignArmy(int armyId);
    DataStruct::CampaignArmy* getCampaignArmyByAction(std::uint32_t roleId, int action);
    // A march of that role holding a tower or helping a guild member in that city.
    DataStruct::CampaignArmy* getHelpCampaignArmy(std::uint32_t roleId, std::uint32_t cityId);
    // Marches other than planet explorations, and the planet explorations.
    int getCampaignArmyCount() const;
    int getPlanetCampaignArmyCount() const;
    bool isBattleWarning() const;
    int getUnreadCnt(int tag) const;
    DataStruct::RechargeInfo* getRechargeInfoByProductId(const std::string& productId);

    DataStruct::TalentInfo* getTalentInfoById(int talentId);
    bool isTalentMeetCondition(int talentId);
    // The first owned level (type * 100 + 1 to + 5) of a talent type.
    DataStruct::TalentInfo* getUsableTalentInfoByTalentTypeId(int typeId);
    bool isTechnologyOpen(int techId) const;
    // The first researched row of that technology kind; 0 when none.
    int getTechnologyId(int magicType) const;

    bool isResourceEnabled(int resource) const;
    // How many units the held food, iron and crystal pay for; 0xFFFFFFFF when all costs are 0.
    std::uint32_t caculateMaxCntToConsume(std::uint32_t foodCost, std::uint32_t ironCost,
                                          std::uint32_t crystalCost) const;
    VipItem::FunValue getVipFunValue(DataStruct::VipFunType funType) const;
    // The troop limit of one march; the building type does not change it.
    int getBattleLimit(int buildType) const;
    // Total store spending in dollars.
    float getRoleChargedUSD() const;

    // Logout: the record, listeners, red points, bosses and warnings go; events and weekly ranks stay.
    void clear();

    // The login answer (message 102). Rebuilds the record and feeds every feature its share. False, with nothing
    // changed and nothing sent, when the answer does not parse: the login is not complete then.
    bool initializeRoleInfo(const unsigned char* data, unsigned short length);
    // The player update (message 103).
    void handleMsgS2CUpdateRoleInfo(const unsigned char* data, unsigned short length);
    // One pair of the player update; the walk calls it for every kind the schema knows.
    void applyRoleUpdate(int kind, const TypedValue& value);
    // The GM console's answer: nothing to do.
    void handleMsgS2CGMResult(const unsigned char* data, unsigned short length);

    // Requests.
    void sendMarkReadStateMsg(int tag, const std::vector<int>& ids, bool isAll);
    void getActivityInfo();
    void getWeeklyRankInfo();
    void getWeeklyHistoryRankInfo(int index);
    void SendMsgC2SReqSearch(int searchType);
    void getMonthCardReward(int scoreLvId);

    // Answers.
    void handleMsgS2CRedPointTag(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckActivityInfo(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckWeeklyRank(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckWeeklyHistory(const unsigned char* data, unsigned short length);
    void HandleMsgS2CAckSearch(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckMonthlyCardReward(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckBuilderUnlock(const unsigned char* data, unsigned short length);
    void handleMsgS2CNotifyBoss(const unsigned char* data, unsigned short length);

    // The player record: read by every feature, written only by the player state's handlers.
    DataStruct::RoleInfo m_roleInfo;
    std::map<const void*, RoleInfoCallBack> m_callBacks;
    // World bosses alive: boss id to the rectangle of its row.
    std::unordered_map<int, engine::Rect> m_bossRects;
    // The tile the search popup found while the guide's search step ran; the guide's next step points at it.
    engine::Rect m_guideSearchRect;
    // Unread counts by red-point tag.
    std::unordered_map<int, int> m_redPoints;
    std::vector<DataStruct::EventData> m_events;
    DataStruct::WeeklyRankData m_weeklyRank;
    std::vector<DataStruct::WeeklyHistoryRank> m_weeklyHistory;
    std::list<DataStruct::BattleWarningBrief> m_battleWarnings;

private:
    // The update kinds of this feature; the home base's go to CastleProxy.
    void applyResource(int kind, std::uint64_t value);
    void applyRecharges(const TypedValue& value);
    void applyRedPoints(const TypedValue& value);
    void applyMonthlyCard(const TypedValue& value);
    void applyArmyUpdate(const TypedValue& value);
    void applyArmyDel(const TypedValue& value);
    void applyCityPos(const TypedValue& value);
    void applyWarnings(const TypedValue& value);
    void applyWarningDel(const TypedValue& value);
    void applyWarningTime(const TypedValue& value);
    void applyTalent(const TypedValue& value);
    void applyTalentSkill(const TypedValue& value);
    void applyTalentAll(const TypedValue& value);
    void applyEquipUpdate(const TypedValue& value);
    void applyEquipDel(const TypedValue& value);
    void applyTaskUpdate(const TypedValue& value);
    void applyTaskDel(const TypedValue& value);
    // The values owned by other features (RoleProxyShares.cpp).
    void applyOtherOwner(int kind, const TypedValue& value);
    // The read marks of reports and mail.
    void markRead(int tag, const std::vector<int>& ids, bool isAll);
    LoginResetEntry m_loginReset{LoginResetStep::player, [this] { clear(); }};
};
