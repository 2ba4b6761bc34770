// The message table: every request the client sends, registered under its wire id, and every server message it
// handles, bound to its handler. The network manager runs it once, before any connection exists.
//
// A feature that builds a handler adds its one line under "Handlers": bind(MsgProto::MSG_<message>,
// &Owner::method). Binding asks the owner's singleton for its instance; no owner's constructor may ask for the
// network manager, which is still being built. The heartbeat answer (108) is bound by the network manager itself.
#include "app/MessageTable.h"

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgIndex.pb.h"
#include "account/state/LoginProxy.h"
#include "battle/state/IntelligenceProxy.h"
#include "battle/state/PVEProxy.h"
#include "battle/state/WorldBossProxy.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "commerce/state/GiftPackProxy.h"
#include "commerce/state/GiftProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "commerce/state/ShoppingProxy.h"
#include "core/TimerManager.h"
#include "guild/state/GuildBagProxy.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/HelpProxy.h"
#include "home/state/BuffProxy.h"
#include "net/connection/ErrorManager.h"
#include "net/connection/MessageHandle.h"
#include "player/state/EquipProxy.h"
#include "player/state/RoleProxy.h"
#include "progress/state/TaskProxy.h"
#include "social/state/ChatProxy.h"
#include "social/state/EmailProxy.h"
#include "social/state/RankProxy.h"
#include "social/state/ScrollingNoticeProxy.h"
#include "world/state/BigMapProxy.h"
#include "world/state/BookMarkProxy.h"
#include "world/state/RelicProxy.h"
#include "world/state/ResProxy.h"
#include "world/state/SmallMapProxy.h"
#include "world/state/SuperMineProxy.h"

namespace {

// Puts a default-built Request into the registry under its wire id. The type and the id are
// separate arguments and nothing ties them together at compile time, so both names in a call must
// belong to the same message: the type MsgC2SReqTime with the id of MsgC2SReqChat would compile
// and register the time message under the chat id. Request has to be spelled out by the caller, as
// no parameter lets the compiler deduce it.
template <typename Request>
void request(MessageHandle& registry, MsgProto::MsgIndex id) {
    // The id is narrowed to 16 bits, so an enum value used here has to lie between 0 and 65535. A
    // value of 65644 would wrap to 108, the id of the heartbeat answer. Request() is a temporary
    // with no field set; it stands for the message type, not for anything to be sent.
    registry.registerProtoMessage(static_cast<unsigned short>(id), Request());
}

// The owner is made when its first message arrives, so that registering the table brings no proxy to life (a live
// proxy may act on its own, as the login state does on every frame).
template <typename Owner, typename Length>
void bind(MessageHandle& registry, MsgProto::MsgIndex id, void (Owner::*handler)(const unsigned char*, Length)) {
    // The stored function keeps the member pointer by value, because the parameter of bind is gone
    // once bind returns, and it captures neither the registry nor an owner. The id is narrowed as
    // in request, with the same limit. Owner and Length are both deduced from the member pointer,
    // so a handler must be a non-static, non-const member that returns void and takes the body
    // pointer and one length.
    registry.bindFunction(static_cast<unsigned short>(id), [handler](const unsigned char* body, unsigned short length) {
        // The singleton is asked again for each message, and the local holds what it returns until
        // the handler is done. The body pointer is passed on without a copy. The length converts
        // to the handler's own type: 300 stays 300 as an int or an unsigned short, while a
        // one-byte unsigned type would turn it into 44.
        const auto owner = Owner::getInstance();
        ((*owner).*handler)(body, length);
    });
}

// Each line stands alone and takes nothing from the lines around it. A new request needs one line,
// with its message type and the constant of the same name prefixed with MSG_. Nothing here says
// who takes the reply: that is a separate message with its own id, bound in forEachHandler.
void registerRequests(MessageHandle& registry) {
    request<MsgProto::MsgC2SReqRoleInfo>(registry, MsgProto::MSG_MsgC2SReqRoleInfo);
    request<MsgProto::MsgC2SReqTime>(registry, MsgProto::MSG_MsgC2SReqTime);
    request<MsgProto::MsgC2SHeartBeat>(registry, MsgProto::MSG_MsgC2SHeartBeat);
    // From here to MsgC2SReqSearch, three requests have an Ack of the same name bound below: the
    // march and MsgC2SReqDstView with BigMapProxy, and the search with RoleProxy. The others have
    // no Ack line of their own.
    request<MsgProto::MsgC2SReqMarch>(registry, MsgProto::MSG_MsgC2SReqMarch);
    request<MsgProto::MsgC2SReqDstView>(registry, MsgProto::MSG_MsgC2SReqDstView);
    request<MsgProto::MsgC2SReqLeaveWorld>(registry, MsgProto::MSG_MsgC2SReqLeaveWorld);
    request<MsgProto::MsgC2SReqInvestigate>(registry, MsgProto::MSG_MsgC2SReqInvestigate);
    request<MsgProto::MsgC2SReqArmyBackHome>(registry, MsgProto::MSG_MsgC2SReqArmyBackHome);
    request<MsgProto::MsgC2SReqNewerArmyAccelerate>(registry, MsgProto::MSG_MsgC2SReqNewerArmyAccelerate);
    request<MsgProto::MsgC2SReqTrasferCity>(registry, MsgProto::MSG_MsgC2SReqTrasferCity);
    request<MsgProto::MsgC2SReqSearch>(registry, MsgProto::MSG_MsgC2SReqSearch);
    request<MsgProto::MsgC2SReqChat>(registry, MsgProto::MSG_MsgC2SReqChat);
    // The five requests from here to MsgC2SReqIntelligenceDetail each have an Ack of the same
    // name, and all five go to IntelligenceProxy. The guild's history and fighting reports further
    // down are other messages and go to GuildProxy.
    request<MsgProto::MsgC2SReqReport>(registry, MsgProto::MSG_MsgC2SReqReport);
    request<MsgProto::MsgC2SReqFightReport>(registry, MsgProto::MSG_MsgC2SReqFightReport);
    request<MsgProto::MsgC2SReqInvestReport>(registry, MsgProto::MSG_MsgC2SReqInvestReport);
    request<MsgProto::MsgC2SReqDelReport>(registry, MsgProto::MSG_MsgC2SReqDelReport);
    request<MsgProto::MsgC2SReqIntelligenceDetail>(registry, MsgProto::MSG_MsgC2SReqIntelligenceDetail);
    request<MsgProto::MsgC2SReqBossList>(registry, MsgProto::MSG_MsgC2SReqBossList);
    request<MsgProto::MsgC2SUseItem>(registry, MsgProto::MSG_MsgC2SUseItem);
    request<MsgProto::MsgC2SAccelerateUseGold>(registry, MsgProto::MSG_MsgC2SAccelerateUseGold);
    // The names of a request and its reply do not always match: the nearest reply to this one is
    // MsgS2CAckShopBuy, without "Goods". Search the handlers by the stem of the name, not by the
    // whole of it.
    request<MsgProto::MsgC2SShopBuyGoods>(registry, MsgProto::MSG_MsgC2SShopBuyGoods);
    request<MsgProto::MsgC2STechLvUp>(registry, MsgProto::MSG_MsgC2STechLvUp);
    request<MsgProto::MsgC2STechLvUpOneKey>(registry, MsgProto::MSG_MsgC2STechLvUpOneKey);
    // From here to MsgC2SReqBuildLvupOnekey the only request with an Ack bound below is
    // MsgC2SReqBuilderUnlock, which goes to RoleProxy. Take care with MsgC2SReqBuildUnlock and
    // MsgC2SReqBuilderUnlock: they differ by two letters and are separate messages with separate
    // ids.
    request<MsgProto::MsgC2SReqBuildUnlock>(registry, MsgProto::MSG_MsgC2SReqBuildUnlock);
    request<MsgProto::MsgC2SReqBuildUpdate>(registry, MsgProto::MSG_MsgC2SReqBuildUpdate);
    request<MsgProto::MsgC2SReqBuildGoldFinish>(registry, MsgProto::MSG_MsgC2SReqBuildGoldFinish);
    request<MsgProto::MsgC2SReqBuilderUnlock>(registry, MsgProto::MSG_MsgC2SReqBuilderUnlock);
    request<MsgProto::MsgC2SReqBuildGetRes>(registry, MsgProto::MSG_MsgC2SReqBuildGetRes);
    request<MsgProto::MsgC2SReqHealSoldier>(registry, MsgProto::MSG_MsgC2SReqHealSoldier);
    request<MsgProto::MsgC2SReqHealAllByGold>(registry, MsgProto::MSG_MsgC2SReqHealAllByGold);
    request<MsgProto::MsgC2SReqReliveSoldier>(registry, MsgProto::MSG_MsgC2SReqReliveSoldier);
    request<MsgProto::MsgC2SReqReliveAllByGold>(registry, MsgProto::MSG_MsgC2SReqReliveAllByGold);
    request<MsgProto::MsgC2SReqTrainSoldier>(registry, MsgProto::MSG_MsgC2SReqTrainSoldier);
    request<MsgProto::MsgC2SReqTrainSoldierOneKey>(registry, MsgProto::MSG_MsgC2SReqTrainSoldierOneKey);
    request<MsgProto::MsgC2SReqFireCtrl>(registry, MsgProto::MSG_MsgC2SReqFireCtrl);
    request<MsgProto::MsgC2SReqAddCityDef>(registry, MsgProto::MSG_MsgC2SReqAddCityDef);
    // Type and constant follow the protocol's spelling letter for letter, and it varies: "OneKey"
    // in the soldier training above, "Onekey" here, "Trasfer" in the city move. A name tidied up
    // on this side alone would not compile.
    request<MsgProto::MsgC2SReqBuildUnlockOnekey>(registry, MsgProto::MSG_MsgC2SReqBuildUnlockOnekey);
    request<MsgProto::MsgC2SReqBuildLvupOnekey>(registry, MsgProto::MSG_MsgC2SReqBuildLvupOnekey);
    request<MsgProto::MsgC2SReqUpdateTalent>(registry, MsgProto::MSG_MsgC2SReqUpdateTalent);
    request<MsgProto::MsgC2SReqUseTalentSkill>(registry, MsgProto::MSG_MsgC2SReqUseTalentSkill);
    request<MsgProto::MsgC2SReqRefreshTalentPoint>(registry, MsgProto::MSG_MsgC2SReqRefreshTalentPoint);
    // The guild's own requests run from here to MsgC2SReqRecommendedGuildList. Their replies are
    // split between two owners: storage, log list and item allotment go to GuildBagProxy, and the
    // other replies bound below go to GuildProxy.
    request<MsgProto::MsgC2SReqGuildNew>(registry, MsgProto::MSG_MsgC2SReqGuildNew);
    request<MsgProto::MsgC2SReqGuildDel>(registry, MsgProto::MSG_MsgC2SReqGuildDel);
    request<MsgProto::MsgC2SReqGuildJoin>(registry, MsgProto::MSG_MsgC2SReqGuildJoin);
    request<MsgProto::MsgC2SReqGuildJoinAgree>(registry, MsgProto::MSG_MsgC2SReqGuildJoinAgree);
    request<MsgProto::MsgC2SReqGuildChgMode>(registry, MsgProto::MSG_MsgC2SReqGuildChgMode);
    request<MsgProto::MsgC2SReqGuildKick>(registry, MsgProto::MSG_MsgC2SReqGuildKick);
    request<MsgProto::MsgC2SReqGuildBuildMoveTo>(registry, MsgProto::MSG_MsgC2SReqGuildBuildMoveTo);
    request<MsgProto::MsgC2SReqGuildList>(registry, MsgProto::MSG_MsgC2SReqGuildList);
    request<MsgProto::MsgC2SReqFindGuildInfo>(registry, MsgProto::MSG_MsgC2SReqFindGuildInfo);
    request<MsgProto::MsgC2SReqGuildInfo>(registry, MsgProto::MSG_MsgC2SReqGuildInfo);
    request<MsgProto::MsgC2SReqGuildMemberUI>(registry, MsgProto::MSG_MsgC2SReqGuildMemberUI);
    request<MsgProto::MsgC2SReqGuildQuit>(registry, MsgProto::MSG_MsgC2SReqGuildQuit);
    request<MsgProto::MsgC2SReqGuildHistoryReport>(registry, MsgProto::MSG_MsgC2SReqGuildHistoryReport);
    request<MsgProto::MsgC2SReqGuildFightingReport>(registry, MsgProto::MSG_MsgC2SReqGuildFightingReport);
    request<MsgProto::MsgC2SReqChgApproval>(registry, MsgProto::MSG_MsgC2SReqChgApproval);
    request<MsgProto::MsgC2SReqGuildShortName>(registry, MsgProto::MSG_MsgC2SReqGuildShortName);
    request<MsgProto::MsgC2SReqGuildBuildNew>(registry, MsgProto::MSG_MsgC2SReqGuildBuildNew);
    request<MsgProto::MsgC2SReqGuildBuildDel>(registry, MsgProto::MSG_MsgC2SReqGuildBuildDel);
    request<MsgProto::MsgC2SReqGuildBuildLvup>(registry, MsgProto::MSG_MsgC2SReqGuildBuildLvup);
    request<MsgProto::MsgC2SReqGuildBuildRepair>(registry, MsgProto::MSG_MsgC2SReqGuildBuildRepair);
    request<MsgProto::MsgC2SReqGuildTechContribi>(registry, MsgProto::MSG_MsgC2SReqGuildTechContribi);
    request<MsgProto::MsgC2SReqGuildTechBuyCD>(registry, MsgProto::MSG_MsgC2SReqGuildTechBuyCD);
    request<MsgProto::MsgC2SReqGuildTechRecommend>(registry, MsgProto::MSG_MsgC2SReqGuildTechRecommend);
    request<MsgProto::MsgC2SReqGuildTechLvup>(registry, MsgProto::MSG_MsgC2SReqGuildTechLvup);
    request<MsgProto::MsgC2SReqGuildStorage>(registry, MsgProto::MSG_MsgC2SReqGuildStorage);
    request<MsgProto::MsgC2SReqGuildLogList>(registry, MsgProto::MSG_MsgC2SReqGuildLogList);
    request<MsgProto::MsgC2SReqGuildItemAllot>(registry, MsgProto::MSG_MsgC2SReqGuildItemAllot);
    request<MsgProto::MsgC2SReqRecommendedGuildList>(registry, MsgProto::MSG_MsgC2SReqRecommendedGuildList);
    // Of the four equipment requests, only the decomposition has an Ack of its own bound below,
    // with EquipProxy.
    request<MsgProto::MsgC2SReqEquipWear>(registry, MsgProto::MSG_MsgC2SReqEquipWear);
    request<MsgProto::MsgC2SReqEquipTakeOff>(registry, MsgProto::MSG_MsgC2SReqEquipTakeOff);
    request<MsgProto::MsgC2SReqEquipDecompose>(registry, MsgProto::MSG_MsgC2SReqEquipDecompose);
    request<MsgProto::MsgC2SReqEquipStrength>(registry, MsgProto::MSG_MsgC2SReqEquipStrength);
    request<MsgProto::MsgC2SReqRank>(registry, MsgProto::MSG_MsgC2SReqRank);
    request<MsgProto::MsgC2SReqMonsterList>(registry, MsgProto::MSG_MsgC2SReqMonsterList);
    request<MsgProto::MsgC2SReqChallenge>(registry, MsgProto::MSG_MsgC2SReqChallenge);
    request<MsgProto::MsgC2SReqPveFirst>(registry, MsgProto::MSG_MsgC2SReqPveFirst);
    request<MsgProto::MsgC2SSendTalk>(registry, MsgProto::MSG_MsgC2SSendTalk);
    request<MsgProto::MsgC2SReqTalkHistory>(registry, MsgProto::MSG_MsgC2SReqTalkHistory);
    request<MsgProto::MsgC2SPrivateReadChatRecord>(registry, MsgProto::MSG_MsgC2SPrivateReadChatRecord);
    // The five mail requests from here to MsgC2SReqShareMail each have an Ack of the same name,
    // all bound to EmailProxy.
    request<MsgProto::MsgC2SReqMail>(registry, MsgProto::MSG_MsgC2SReqMail);
    request<MsgProto::MsgC2SReqGetMailItem>(registry, MsgProto::MSG_MsgC2SReqGetMailItem);
    request<MsgProto::MsgC2SReqDelMail>(registry, MsgProto::MSG_MsgC2SReqDelMail);
    request<MsgProto::MsgC2SReqMailOneKey>(registry, MsgProto::MSG_MsgC2SReqMailOneKey);
    request<MsgProto::MsgC2SReqShareMail>(registry, MsgProto::MSG_MsgC2SReqShareMail);
    request<MsgProto::MsgC2SReqTaskReward>(registry, MsgProto::MSG_MsgC2SReqTaskReward);
    request<MsgProto::MsgC2SReqTaskRewardSoldier>(registry, MsgProto::MSG_MsgC2SReqTaskRewardSoldier);
    request<MsgProto::MsgC2SReqBindAccount>(registry, MsgProto::MSG_MsgC2SReqBindAccount);
    request<MsgProto::MsgC2SReqUnBindAccount>(registry, MsgProto::MSG_MsgC2SReqUnBindAccount);
    request<MsgProto::MsgC2SReqHelpShit>(registry, MsgProto::MSG_MsgC2SReqHelpShit);
    request<MsgProto::MsgC2SReqDailyTaskReward>(registry, MsgProto::MSG_MsgC2SReqDailyTaskReward);
    request<MsgProto::MsgC2SReqFaceBookLikes>(registry, MsgProto::MSG_MsgC2SReqFaceBookLikes);
    // The first four team fight requests, new, cancel, join and kick, have an Ack each in
    // GuildProxy. The two "Sub" requests after them have none; GuildProxy also takes
    // MsgS2CTeamFightUpdate, which has no request of that name.
    request<MsgProto::MsgC2SReqNewTeamFight>(registry, MsgProto::MSG_MsgC2SReqNewTeamFight);
    request<MsgProto::MsgC2SReqCancelTeamFight>(registry, MsgProto::MSG_MsgC2SReqCancelTeamFight);
    request<MsgProto::MsgC2SReqJoinTeamFight>(registry, MsgProto::MSG_MsgC2SReqJoinTeamFight);
    request<MsgProto::MsgC2SReqKickTeamFight>(registry, MsgProto::MSG_MsgC2SReqKickTeamFight);
    request<MsgProto::MsgC2SReqTeamFightSubJoin>(registry, MsgProto::MSG_MsgC2SReqTeamFightSubJoin);
    request<MsgProto::MsgC2SReqTeamFightSubQuite>(registry, MsgProto::MSG_MsgC2SReqTeamFightSubQuite);
    request<MsgProto::MsgC2SReqHelperList>(registry, MsgProto::MSG_MsgC2SReqHelperList);
    request<MsgProto::MsgC2SReqKickHelper>(registry, MsgProto::MSG_MsgC2SReqKickHelper);
    request<MsgProto::MsgC2SReqHelpDstInfo>(registry, MsgProto::MSG_MsgC2SReqHelpDstInfo);
    request<MsgProto::MsgC2SReqHelperHistoryList>(registry, MsgProto::MSG_MsgC2SReqHelperHistoryList);
    request<MsgProto::MsgC2SCheckBuff>(registry, MsgProto::MSG_MsgC2SCheckBuff);
    request<MsgProto::MsgC2SReqAttrInfo>(registry, MsgProto::MSG_MsgC2SReqAttrInfo);
    request<MsgProto::MsgC2SReqRoleMiniInfo>(registry, MsgProto::MSG_MsgC2SReqRoleMiniInfo);
    request<MsgProto::MsgC2SReqGM>(registry, MsgProto::MSG_MsgC2SReqGM);
    request<MsgProto::MsgC2SReqUpdateName>(registry, MsgProto::MSG_MsgC2SReqUpdateName);
    // Three gift requests with close names lead to three owners: the gift list to GiftPackProxy,
    // the give-gift list to GiftProxy and the online gift to OnlineRewardProxy.
    request<MsgProto::MsgC2SReqGiftList>(registry, MsgProto::MSG_MsgC2SReqGiftList);
    request<MsgProto::MsgC2SReqGiveGiftList>(registry, MsgProto::MSG_MsgC2SReqGiveGiftList);
    request<MsgProto::MsgC2SReqOnlineGift>(registry, MsgProto::MSG_MsgC2SReqOnlineGift);
    request<MsgProto::MsgC2SReqReadRedPoint>(registry, MsgProto::MSG_MsgC2SReqReadRedPoint);
    request<MsgProto::MsgC2SReqMonthlyCardReward>(registry, MsgProto::MSG_MsgC2SReqMonthlyCardReward);
    request<MsgProto::MsgC2SReqMiniMap>(registry, MsgProto::MSG_MsgC2SReqMiniMap);
    // The favorites do not use the Ack prefix in their replies: adding and deleting come back as
    // "Res" messages and the list as MsgS2CSyncFavorites, all with BookMarkProxy.
    request<MsgProto::MsgC2SReqAddFavorite>(registry, MsgProto::MSG_MsgC2SReqAddFavorite);
    request<MsgProto::MsgC2SReqDelFavorite>(registry, MsgProto::MSG_MsgC2SReqDelFavorite);
    request<MsgProto::MsgC2SReqFavorites>(registry, MsgProto::MSG_MsgC2SReqFavorites);
    request<MsgProto::MsgC2SReqActivityInfo>(registry, MsgProto::MSG_MsgC2SReqActivityInfo);
    request<MsgProto::MsgC2SReqWeeklyHistory>(registry, MsgProto::MSG_MsgC2SReqWeeklyHistory);
    request<MsgProto::MsgC2SReqWeeklyRank>(registry, MsgProto::MSG_MsgC2SReqWeeklyRank);
    request<MsgProto::MsgC2SSendPrivateChat>(registry, MsgProto::MSG_MsgC2SSendPrivateChat);
    request<MsgProto::MsgC2SReqRelic>(registry, MsgProto::MSG_MsgC2SReqRelic);
    request<MsgProto::MsgC2SReqRelicInspire>(registry, MsgProto::MSG_MsgC2SReqRelicInspire);
    request<MsgProto::MsgC2SReqSuperMineInfo>(registry, MsgProto::MSG_MsgC2SReqSuperMineInfo);
    request<MsgProto::MsgC2SReqMineDetailInfo>(registry, MsgProto::MSG_MsgC2SReqMineDetailInfo);
    request<MsgProto::MsgC2SReqDeposit>(registry, MsgProto::MSG_MsgC2SReqDeposit);
    request<MsgProto::MsgC2SReqWithdraw>(registry, MsgProto::MSG_MsgC2SReqWithdraw);
    request<MsgProto::MsgC2SReqOneKeyDeposit>(registry, MsgProto::MSG_MsgC2SReqOneKeyDeposit);
    request<MsgProto::MsgC2SReqGuildDeposit>(registry, MsgProto::MSG_MsgC2SReqGuildDeposit);
    request<MsgProto::MsgC2SReqSayHiToday>(registry, MsgProto::MSG_MsgC2SReqSayHiToday);
}

// Every handler with the server message it takes, handed to `bind` as bind(id, &Owner::method).
template <typename Binder>
void forEachHandler(const Binder& bind) {
    // Handlers: each server message with the proxy that takes it. A feature built later adds its own lines here.
    bind(MsgProto::MSG_MsgS2CAckRoleInfo, &LoginProxy::handleMsgS2CAckRoleInfo);
    // In this function bind is the parameter, which hides the template of the same name above,
    // hence two arguments and no registry. Nothing checks that an id and a method belong together:
    // a handler of the usual shape compiles beside any id and would then be given another
    // message's bytes. Role data has two owners, LoginProxy for the answer to MsgC2SReqRoleInfo
    // and RoleProxy for the updates.
    bind(MsgProto::MSG_MsgS2CUpdateRoleInfo, &RoleProxy::handleMsgS2CUpdateRoleInfo);
    bind(MsgProto::MSG_MsgS2CAckSearch, &RoleProxy::HandleMsgS2CAckSearch);
    bind(MsgProto::MSG_MsgS2CGMResult, &RoleProxy::handleMsgS2CGMResult);
    bind(MsgProto::MSG_MsgS2CAckBuilderUnlock, &RoleProxy::handleMsgS2CAckBuilderUnlock);
    // The method is not named after its message here, so a search for the handler has to start
    // from the id.
    bind(MsgProto::MSG_MsgS2CAckReadRedPoint, &RoleProxy::handleMsgS2CRedPointTag);
    bind(MsgProto::MSG_MsgS2CAckMonthlyCardReward, &RoleProxy::handleMsgS2CAckMonthlyCardReward);
    bind(MsgProto::MSG_MsgS2CAckActivityInfo, &RoleProxy::handleMsgS2CAckActivityInfo);
    bind(MsgProto::MSG_MsgS2CAckWeeklyHistory, &RoleProxy::handleMsgS2CAckWeeklyHistory);
    // The weekly ranking stays with RoleProxy, beside the activity info and the weekly history;
    // RankProxy takes only MsgS2CAckRankInfo.
    bind(MsgProto::MSG_MsgS2CAckWeeklyRank, &RoleProxy::handleMsgS2CAckWeeklyRank);
    // ErrorManager and TimerManager are no proxies but fit the same terms: a getInstance that can
    // be called without arguments, and a member that takes the body and its length.
    bind(MsgProto::MSG_MsgS2CNotifyError, &ErrorManager::handleMsgS2CNotifyError);
    bind(MsgProto::MSG_MsgS2CAckTime, &TimerManager::handleMsgS2CAckTime);
    bind(MsgProto::MSG_MsgS2CAckMarch, &BigMapProxy::handleMsgS2CAckMarch);
    // No request called NewNode is registered above, and the same holds for TurretAttack below, so
    // neither can be traced back to a request by name.
    bind(MsgProto::MSG_MsgS2CNewNode, &BigMapProxy::handleMsgS2CNewNode);
    // The method name is spelled as BigMapProxy declares it, without the "M" of the methods around
    // it.
    bind(MsgProto::MSG_MsgS2CAckDstView, &BigMapProxy::handlesgS2CAckDstView);
    bind(MsgProto::MSG_MsgS2CTurretAttack, &BigMapProxy::handleMsgS2CTurretAttack);
    bind(MsgProto::MSG_MsgS2CAckReport, &IntelligenceProxy::handleMsgS2CAckReport);
    bind(MsgProto::MSG_MsgS2CAckFightReport, &IntelligenceProxy::handleMsgS2CAckFightReport);
    bind(MsgProto::MSG_MsgS2CAckInvestReport, &IntelligenceProxy::handleMsgS2CAckInvestReport);
    bind(MsgProto::MSG_MsgS2CAckDelReport, &IntelligenceProxy::handleMsgS2CAckDelReport);
    bind(MsgProto::MSG_MsgS2CAckIntelligenceDetail, &IntelligenceProxy::handleMsgS2CAckIntelligenceDetail);
    bind(MsgProto::MSG_MsgS2CAckBossList, &WorldBossProxy::handleMsgS2CAckBossList);
    bind(MsgProto::MSG_MsgS2CAckShopBuy, &ShoppingProxy::handleMsgS2CAckShopBuy);
    bind(MsgProto::MSG_MsgS2CUpdateGuild, &GuildProxy::handleMsgS2CUpdateGuildInfo);
    bind(MsgProto::MSG_MsgS2CAckGuildList, &GuildProxy::handleMsgS2CAckGuildList);
    bind(MsgProto::MSG_MsgS2CAckGuildInfo, &GuildProxy::handleMsgS2CAckGuildDetailInfo);
    bind(MsgProto::MSG_MsgS2CAckGuildJoin, &GuildProxy::handleMsgS2CAckGuildJoin);
    // The two guild report messages change their names on the way in: the history report is taken
    // by the "MiliHistory" method and the fighting report by "MiliNew". Swapping the two lines'
    // methods would still compile.
    bind(MsgProto::MSG_MsgS2CAckHistoryReport, &GuildProxy::handleMsgS2CAckGuildMiliHistory);
    bind(MsgProto::MSG_MsgS2CAckGuildFightingReport, &GuildProxy::handleMsgS2CAckGuildMiliNew);
    bind(MsgProto::MSG_MsgS2CAckGuildBuildNew, &GuildProxy::handleMsgS2CAckGuildBuildNew);
    bind(MsgProto::MSG_MsgS2CAckGuildBuildDel, &GuildProxy::handleMsgS2CAckGuildBuildDel);
    bind(MsgProto::MSG_MsgS2CAckGuildBuildLvup, &GuildProxy::handleMsgS2CAckGuildBuildLvup);
    bind(MsgProto::MSG_MsgS2CAckGuildBuildRepair, &GuildProxy::handleMsgS2CAckGuildBuildRepair);
    bind(MsgProto::MSG_MsgS2CAckGuildBuildMoveTo, &GuildProxy::handleMsgS2CAckGuildBuildMoveTo);
    bind(MsgProto::MSG_MsgS2CAckGuildTechContribi, &GuildProxy::handleMsgS2CAckGuildTechContribi);
    bind(MsgProto::MSG_MsgS2CAckRecommendedGuildList, &GuildProxy::handleMsgS2CAckRecommendedGuildList);
    bind(MsgProto::MSG_MsgS2CAckNewTeamFight, &GuildProxy::handleMsgS2CAckNewTeamFight);
    bind(MsgProto::MSG_MsgS2CAckCancelTeamFight, &GuildProxy::handleMsgS2CAckCancelTeamFight);
    bind(MsgProto::MSG_MsgS2CAckJoinTeamFight, &GuildProxy::handleMsgS2CAckJoinTeamFight);
    bind(MsgProto::MSG_MsgS2CAckKickTeamFight, &GuildProxy::handleMsgS2CAckKickTeamFight);
    bind(MsgProto::MSG_MsgS2CTeamFightUpdate, &GuildProxy::handleMsgS2CTeamFightUpdate);
    bind(MsgProto::MSG_MsgS2CAckGuildStorage, &GuildBagProxy::handleMsgS2CAckGuildStorage);
    bind(MsgProto::MSG_MsgS2CAckGuildLogList, &GuildBagProxy::handleMsgS2CAckGuildLogList);
    bind(MsgProto::MSG_MsgS2CAckGuildItemAllot, &GuildBagProxy::handleMsgS2CAckGuildItemAllot);
    bind(MsgProto::MSG_MsgS2CAckEquipDecompose, &EquipProxy::handleMsgS2CAckEquipDecompose);
    bind(MsgProto::MSG_MsgS2CAckRankInfo, &RankProxy::handleMsgS2CAckRankInfo);
    bind(MsgProto::MSG_MsgS2CAckMonsterList, &PVEProxy::handleMsgS2CAckMonsterList);
    bind(MsgProto::MSG_MsgS2CAckChallenge, &PVEProxy::handleMsgS2CAckChallenge);
    bind(MsgProto::MSG_MsgS2CAckPveFirst, &PVEProxy::handleMsgS2CAckPveFirst);
    // PveFirst and PveFirstKill are two messages. Only the first has a request of that name above,
    // and only this handler starts with "Recv".
    bind(MsgProto::MSG_MsgS2CAckPveFirstKill, &PVEProxy::RecvMsgS2CAckPveFirstKill);
    bind(MsgProto::MSG_MsgS2CRecvTalk, &ChatProxy::handleMsgS2CRecvTalk);
    bind(MsgProto::MSG_MsgS2CAckTalkHistory, &ChatProxy::handleMsgS2CAckTalkHistory);
    bind(MsgProto::MSG_MsgS2CSyncPrivateChatChatters, &ChatProxy::handleMsgS2CSyncPrivateChatChatters);
    bind(MsgProto::MSG_MsgS2CAckMail, &EmailProxy::handleMsgS2CGetMail);
    bind(MsgProto::MSG_MsgS2CAckGetMailItem, &EmailProxy::handleMsgS2CGetMailItem);
    bind(MsgProto::MSG_MsgS2CAckDelMail, &EmailProxy::handleMsgS2CDelMail);
    bind(MsgProto::MSG_MsgS2CAckMailOneKey, &EmailProxy::handleMsgS2CMailOneKey);
    bind(MsgProto::MSG_MsgS2CAckShareMail, &EmailProxy::handleMsgS2CMailShared);
    bind(MsgProto::MSG_MsgS2CAckTaskReward, &TaskProxy::handleMsgS2CAckTaskReward);
    bind(MsgProto::MSG_MsgS2CAckDailyTaskReward, &TaskProxy::handleMsgS2CAckDailyTaskReward);
    bind(MsgProto::MSG_MsgS2CAckHelperList, &HelpProxy::handleMsgS2CAckHelperList);
    bind(MsgProto::MSG_MsgS2CAckKickHelper, &HelpProxy::handleMsgS2CAckKickHelper);
    bind(MsgProto::MSG_MsgS2CAckHelpDstInfo, &HelpProxy::handleMsgS2CAckHelpDstInfo);
    bind(MsgProto::MSG_MsgS2CAckHelperHistoryList, &HelpProxy::handleMsgS2CAckHelpHistory);
    // MsgC2SCheckBuff has no Ack in this table; what BuffProxy takes is this update, along with
    // the attribute info and the role's mini info.
    bind(MsgProto::MSG_MsgS2CUpdateBuffer, &BuffProxy::handleMsgS2CUpdateBuffer);
    bind(MsgProto::MSG_MsgS2CAckAttrInfo, &BuffProxy::handleMsgS2CAckAttrInfo);
    bind(MsgProto::MSG_MsgS2CAckRoleMiniInfo, &BuffProxy::handleMsgS2CAckRoleMiniInfo);
    bind(MsgProto::MSG_MsgS2CAckGiftList, &GiftPackProxy::handleMsgS2CGiftPackList);
    // The two "Notify" gift messages and the Ack between them go to three methods of GiftProxy.
    // Only the Ack matches a request registered above, MsgC2SReqGiveGiftList.
    bind(MsgProto::MSG_MsgS2CNotifyGiveGiftList, &GiftProxy::handleMsgS2CNoticeGift);
    bind(MsgProto::MSG_MsgS2CAckGiveGiftList, &GiftProxy::handleMsgS2CGiftInfoList);
    bind(MsgProto::MSG_MsgS2CNotifyActiveGiftList, &GiftProxy::handleMsgS2CNoticeActiveGift);
    bind(MsgProto::MSG_MsgS2CAckOnlineGift, &OnlineRewardProxy::handleMsgS2CAckOnlineGift);
    // An Ack by name, though no request called SysNotify is registered above.
    bind(MsgProto::MSG_MsgS2CAckSysNotify, &ScrollingNoticeProxy::handleMsgS2CAckSysNotify);
    bind(MsgProto::MSG_MsgS2CAckMiniMap, &SmallMapProxy::handleMsgS2CAckMiniMap);
    bind(MsgProto::MSG_MsgS2CResAddFavorite, &BookMarkProxy::handleMsgS2CAddBookMark);
    bind(MsgProto::MSG_MsgS2CResDelFavorite, &BookMarkProxy::handleMsgS2CDelBookMark);
    bind(MsgProto::MSG_MsgS2CSyncFavorites, &BookMarkProxy::handleMsgS2CRefreshMark);
    bind(MsgProto::MSG_MsgS2CSyncRelicInfo, &RelicProxy::handleMsgS2CSyncRelicInfo);
    bind(MsgProto::MSG_MsgS2CSyncRelicInspireCnt, &RelicProxy::handleMsgS2CSyncRelicInspireCnt);
    bind(MsgProto::MSG_MsgS2CAckSuperMineInfo, &SuperMineProxy::handleMsgS2CAckSuperMineInfo);
    // The mine detail goes to ResProxy, while the super mine info on the line before goes to
    // SuperMineProxy.
    bind(MsgProto::MSG_MsgS2CAckMineDetailInfo, &ResProxy::handleMsgS2CAckMineDetailInfo);
    bind(MsgProto::MSG_MsgS2CAckDeposit, &CIntergalacticBankProxy::HandleMsgS2CAckDeposit);
    bind(MsgProto::MSG_MsgS2CAckWithdraw, &CIntergalacticBankProxy::HandleMsgS2CAckWithdraw);
    bind(MsgProto::MSG_MsgS2CAckOneKeyDeposit, &CIntergalacticBankProxy::HandleMsgS2CAckOneKeyDeposit);
    // The guild deposit belongs to the bank with the other three deposit and withdrawal answers,
    // not to GuildProxy.
    bind(MsgProto::MSG_MsgS2CAckGuildDeposit, &CIntergalacticBankProxy::HandleMsgS2CAckGuildDeposit);
}

}  // namespace

// Fills the registry it is given in two passes, first the requests, then the handlers. It keeps no
// state of its own, and no owner is created while it runs, as the functions it stores ask for
// their owner only when they are called.
void registerMessageTable(MessageHandle& registry) {
    registerRequests(registry);
    // The template bind cannot be handed over as an argument itself, so this lambda stands in for
    // it and adds the registry. Its auto parameter takes a different member pointer type for each
    // owner, from which bind then deduces Owner and Length. Capturing the registry by reference is
    // enough, because forEachHandler uses the lambda only until it returns.
    forEachHandler([&registry](MsgProto::MsgIndex id, auto handler) { bind(registry, id, handler); });
}

// Gives the handler half of the table as plain data, from the same list that registerMessageTable
// binds, so the two cannot drift apart. Needs no registry, calls no getInstance and leaves out the
// requests. The pairs come in the order of the lines in forEachHandler, and an id written twice
// there would appear twice.
std::vector<std::pair<int, std::any>> messageTableHandlers() {
    std::vector<std::pair<int, std::any>> handlers;
    // The id is widened to int here, not cut to 16 bits as in bind. The any holds the member
    // pointer under its exact type, so reading it back takes an any_cast to that very type, with
    // the right owner class and length type; a cast to the same shape on another class fails.
    forEachHandler([&handlers](MsgProto::MsgIndex id, auto handler) { handlers.emplace_back(id, handler); });
    // Each call builds a new vector, which then belongs to the caller.
    return handlers;
}
