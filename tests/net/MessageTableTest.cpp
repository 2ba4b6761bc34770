// The message table: every request of the protocol but four is registered under the id its name gives, no server
// message is, and each server message the client takes is bound to its owner's handler.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>
#include <any>
#include <map>
#include <set>
#include <string>

#include "Protocol/MsgIndex.pb.h"
#include "account/state/LoginProxy.h"
#include "app/MessageTable.h"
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

// Walks the protocol's own enum instead of a list written out here, so a request added to the
// protocol fails this test until it is either registered or put in the set of exceptions.
TEST(MessageTable, RegistersEveryRequestUnderTheIdOfItsName) {
    MessageHandle registry;
    registerMessageTable(registry);
    // The loop below finds the same number of requests by name. Checking the registry's own count
    // as well catches an entry whose name is not in the enum, which the loop would never look up.
    EXPECT_EQ(registry.registeredCount(), 129u);

    // Requests the client never builds.
    const std::set<int> unregistered{206, 810, 1605, 1801};
    const auto* index = MsgProto::MsgIndex_descriptor();
    int requests = 0;
    for (int i = 0; i < index->value_count(); ++i) {
        const auto* value = index->value(i);
        // The enum value's name holds the message's type name after a prefix of four characters:
        // MSG_MsgC2SHeartBeat gives MsgC2SHeartBeat. A value with a shorter name would make substr
        // throw.
        const std::string name = value->name().substr(4);  // after "MSG_"
        // The registry knows messages by full type name, so the package goes in front, as in
        // MsgProto.MsgC2SHeartBeat. An unknown name gives 0, which is what the else branch relies
        // on.
        const int id = registry.findMessageIdByName("MsgProto." + name);
        // The direction is read from the name and the exceptions from the number. Server messages
        // and the excepted requests both fall to the else branch, where being registered is the
        // failure.
        if (name.starts_with("MsgC2S") && !unregistered.contains(value->number())) {
            EXPECT_EQ(id, value->number()) << name;
            ++requests;
        } else {
            EXPECT_EQ(id, 0) << name;
        }
    }
    // Guards the loop itself: if the prefix or the naming changed, no value would pass the test
    // above and the loop would prove nothing. A newly registered request raises this number and
    // the registry's count together.
    EXPECT_EQ(requests, 129);
}

// Asks the registry itself, so it shows that registerMessageTable really passes handlers on to it.
// The test of owners further down looks only at the list from messageTableHandlers and would not
// notice if that step were lost.
TEST(MessageTable, BindsTheHandlersBuiltSoFar) {
    MessageHandle registry;
    registerMessageTable(registry);
    EXPECT_TRUE(registry.isBound(MsgProto::MSG_MsgS2CNotifyError));
    EXPECT_TRUE(registry.isBound(MsgProto::MSG_MsgS2CAckTime));
    // A message without a handler must stay unbound; without this line an isBound that answered
    // true to everything would pass.
    EXPECT_FALSE(registry.isBound(MsgProto::MSG_MsgS2CAckChat));
}

// Whether the handler bound is that method of that owner.
template <typename Owner, typename Length>
bool same(const std::any& bound, void (Owner::*handler)(const unsigned char*, Length)) {
    // Given a pointer, any_cast returns null when the any holds another type, where the reference
    // form would throw. Owner and Length are deduced from the expected method, so a handler of
    // another class, or one whose length parameter has a different type, already fails here.
    const auto* method = std::any_cast<void (Owner::*)(const unsigned char*, Length)>(&bound);
    // The type alone cannot tell two methods of one class apart, such as handleMsgS2CAckGuildJoin
    // and handleMsgS2CAckGuildList of GuildProxy, so the member pointers are compared as well.
    return method && *method == handler;
}

// One handler for each server message the client takes: the message's owner and its method, as the protocol
// assigns them (the heartbeat's answer, 108, is the network manager's own and bound by it).
TEST(MessageTable, BindsEachServerMessageToItsOwnersHandler) {
    // Copies the table into a map by id, each handler held as a std::any because the member
    // pointers of different classes have no common type.
    std::map<int, std::any> bound;
    for (const auto& [id, handler] : messageTableHandlers()) {
        // emplace leaves an existing entry alone and returns false in second, so a repeated id is
        // reported here and the first handler is the one compared below.
        EXPECT_TRUE(bound.emplace(id, handler).second) << "bound twice: " << id;
    }
    // Used as a set of the ids asked for; only its size matters at the end.
    std::map<int, bool> checked;
    // handler is deduced from the argument, so a method that gains an overload can no longer be
    // passed by its bare name and needs a cast to the signature meant.
    const auto expect = [&bound, &checked](MsgProto::MsgIndex id, auto handler) {
        // Noted before the lookup, so that a missing binding still counts as checked.
        checked[id] = true;
        const auto found = bound.find(id);
        // The assertion returns from the lambda only, not from the test: one message left unbound
        // is reported and the lines after it are still checked. It also keeps the end iterator
        // from being dereferenced below.
        ASSERT_NE(found, bound.end()) << MsgProto::MsgIndex_Name(id) << " is not bound";
        EXPECT_TRUE(same(found->second, handler)) << MsgProto::MsgIndex_Name(id) << " is bound to another handler";
    };
    // The owner cannot be told from the message's name: this answer goes to LoginProxy, while the
    // update of the same role info goes to RoleProxy.
    expect(MsgProto::MSG_MsgS2CAckRoleInfo, &LoginProxy::handleMsgS2CAckRoleInfo);
    expect(MsgProto::MSG_MsgS2CUpdateRoleInfo, &RoleProxy::handleMsgS2CUpdateRoleInfo);
    expect(MsgProto::MSG_MsgS2CAckSearch, &RoleProxy::HandleMsgS2CAckSearch);
    expect(MsgProto::MSG_MsgS2CGMResult, &RoleProxy::handleMsgS2CGMResult);
    expect(MsgProto::MSG_MsgS2CAckBuilderUnlock, &RoleProxy::handleMsgS2CAckBuilderUnlock);
    expect(MsgProto::MSG_MsgS2CAckReadRedPoint, &RoleProxy::handleMsgS2CRedPointTag);
    expect(MsgProto::MSG_MsgS2CAckMonthlyCardReward, &RoleProxy::handleMsgS2CAckMonthlyCardReward);
    expect(MsgProto::MSG_MsgS2CAckActivityInfo, &RoleProxy::handleMsgS2CAckActivityInfo);
    expect(MsgProto::MSG_MsgS2CAckWeeklyHistory, &RoleProxy::handleMsgS2CAckWeeklyHistory);
    expect(MsgProto::MSG_MsgS2CAckWeeklyRank, &RoleProxy::handleMsgS2CAckWeeklyRank);
    expect(MsgProto::MSG_MsgS2CNotifyError, &ErrorManager::handleMsgS2CNotifyError);
    expect(MsgProto::MSG_MsgS2CAckTime, &TimerManager::handleMsgS2CAckTime);
    expect(MsgProto::MSG_MsgS2CAckMarch, &BigMapProxy::handleMsgS2CAckMarch);
    expect(MsgProto::MSG_MsgS2CNewNode, &BigMapProxy::handleMsgS2CNewNode);
    // The pairs are spelled out because method names do not follow the message names closely
    // enough to derive one from the other. Each is a real member pointer, so renaming a method in
    // its class stops this file from compiling until the line here is changed too.
    expect(MsgProto::MSG_MsgS2CAckDstView, &BigMapProxy::handlesgS2CAckDstView);
    expect(MsgProto::MSG_MsgS2CTurretAttack, &BigMapProxy::handleMsgS2CTurretAttack);
    expect(MsgProto::MSG_MsgS2CAckReport, &IntelligenceProxy::handleMsgS2CAckReport);
    expect(MsgProto::MSG_MsgS2CAckFightReport, &IntelligenceProxy::handleMsgS2CAckFightReport);
    expect(MsgProto::MSG_MsgS2CAckInvestReport, &IntelligenceProxy::handleMsgS2CAckInvestReport);
    expect(MsgProto::MSG_MsgS2CAckDelReport, &IntelligenceProxy::handleMsgS2CAckDelReport);
    expect(MsgProto::MSG_MsgS2CAckIntelligenceDetail, &IntelligenceProxy::handleMsgS2CAckIntelligenceDetail);
    expect(MsgProto::MSG_MsgS2CAckBossList, &WorldBossProxy::handleMsgS2CAckBossList);
    expect(MsgProto::MSG_MsgS2CAckShopBuy, &ShoppingProxy::handleMsgS2CAckShopBuy);
    expect(MsgProto::MSG_MsgS2CUpdateGuild, &GuildProxy::handleMsgS2CUpdateGuildInfo);
    expect(MsgProto::MSG_MsgS2CAckGuildList, &GuildProxy::handleMsgS2CAckGuildList);
    expect(MsgProto::MSG_MsgS2CAckGuildInfo, &GuildProxy::handleMsgS2CAckGuildDetailInfo);
    expect(MsgProto::MSG_MsgS2CAckGuildJoin, &GuildProxy::handleMsgS2CAckGuildJoin);
    // This message and the next one go to two methods with the same signature and similar names.
    // If the table swapped them, only the comparison of the pointers would show it.
    expect(MsgProto::MSG_MsgS2CAckHistoryReport, &GuildProxy::handleMsgS2CAckGuildMiliHistory);
    expect(MsgProto::MSG_MsgS2CAckGuildFightingReport, &GuildProxy::handleMsgS2CAckGuildMiliNew);
    expect(MsgProto::MSG_MsgS2CAckGuildBuildNew, &GuildProxy::handleMsgS2CAckGuildBuildNew);
    expect(MsgProto::MSG_MsgS2CAckGuildBuildDel, &GuildProxy::handleMsgS2CAckGuildBuildDel);
    expect(MsgProto::MSG_MsgS2CAckGuildBuildLvup, &GuildProxy::handleMsgS2CAckGuildBuildLvup);
    expect(MsgProto::MSG_MsgS2CAckGuildBuildRepair, &GuildProxy::handleMsgS2CAckGuildBuildRepair);
    expect(MsgProto::MSG_MsgS2CAckGuildBuildMoveTo, &GuildProxy::handleMsgS2CAckGuildBuildMoveTo);
    expect(MsgProto::MSG_MsgS2CAckGuildTechContribi, &GuildProxy::handleMsgS2CAckGuildTechContribi);
    expect(MsgProto::MSG_MsgS2CAckRecommendedGuildList, &GuildProxy::handleMsgS2CAckRecommendedGuildList);
    expect(MsgProto::MSG_MsgS2CAckNewTeamFight, &GuildProxy::handleMsgS2CAckNewTeamFight);
    expect(MsgProto::MSG_MsgS2CAckCancelTeamFight, &GuildProxy::handleMsgS2CAckCancelTeamFight);
    expect(MsgProto::MSG_MsgS2CAckJoinTeamFight, &GuildProxy::handleMsgS2CAckJoinTeamFight);
    expect(MsgProto::MSG_MsgS2CAckKickTeamFight, &GuildProxy::handleMsgS2CAckKickTeamFight);
    expect(MsgProto::MSG_MsgS2CTeamFightUpdate, &GuildProxy::handleMsgS2CTeamFightUpdate);
    expect(MsgProto::MSG_MsgS2CAckGuildStorage, &GuildBagProxy::handleMsgS2CAckGuildStorage);
    expect(MsgProto::MSG_MsgS2CAckGuildLogList, &GuildBagProxy::handleMsgS2CAckGuildLogList);
    expect(MsgProto::MSG_MsgS2CAckGuildItemAllot, &GuildBagProxy::handleMsgS2CAckGuildItemAllot);
    expect(MsgProto::MSG_MsgS2CAckEquipDecompose, &EquipProxy::handleMsgS2CAckEquipDecompose);
    expect(MsgProto::MSG_MsgS2CAckRankInfo, &RankProxy::handleMsgS2CAckRankInfo);
    expect(MsgProto::MSG_MsgS2CAckMonsterList, &PVEProxy::handleMsgS2CAckMonsterList);
    expect(MsgProto::MSG_MsgS2CAckChallenge, &PVEProxy::handleMsgS2CAckChallenge);
    expect(MsgProto::MSG_MsgS2CAckPveFirst, &PVEProxy::handleMsgS2CAckPveFirst);
    expect(MsgProto::MSG_MsgS2CAckPveFirstKill, &PVEProxy::RecvMsgS2CAckPveFirstKill);
    expect(MsgProto::MSG_MsgS2CRecvTalk, &ChatProxy::handleMsgS2CRecvTalk);
    expect(MsgProto::MSG_MsgS2CAckTalkHistory, &ChatProxy::handleMsgS2CAckTalkHistory);
    expect(MsgProto::MSG_MsgS2CSyncPrivateChatChatters, &ChatProxy::handleMsgS2CSyncPrivateChatChatters);
    expect(MsgProto::MSG_MsgS2CAckMail, &EmailProxy::handleMsgS2CGetMail);
    expect(MsgProto::MSG_MsgS2CAckGetMailItem, &EmailProxy::handleMsgS2CGetMailItem);
    expect(MsgProto::MSG_MsgS2CAckDelMail, &EmailProxy::handleMsgS2CDelMail);
    expect(MsgProto::MSG_MsgS2CAckMailOneKey, &EmailProxy::handleMsgS2CMailOneKey);
    expect(MsgProto::MSG_MsgS2CAckShareMail, &EmailProxy::handleMsgS2CMailShared);
    expect(MsgProto::MSG_MsgS2CAckTaskReward, &TaskProxy::handleMsgS2CAckTaskReward);
    expect(MsgProto::MSG_MsgS2CAckDailyTaskReward, &TaskProxy::handleMsgS2CAckDailyTaskReward);
    expect(MsgProto::MSG_MsgS2CAckHelperList, &HelpProxy::handleMsgS2CAckHelperList);
    expect(MsgProto::MSG_MsgS2CAckKickHelper, &HelpProxy::handleMsgS2CAckKickHelper);
    expect(MsgProto::MSG_MsgS2CAckHelpDstInfo, &HelpProxy::handleMsgS2CAckHelpDstInfo);
    expect(MsgProto::MSG_MsgS2CAckHelperHistoryList, &HelpProxy::handleMsgS2CAckHelpHistory);
    expect(MsgProto::MSG_MsgS2CUpdateBuffer, &BuffProxy::handleMsgS2CUpdateBuffer);
    expect(MsgProto::MSG_MsgS2CAckAttrInfo, &BuffProxy::handleMsgS2CAckAttrInfo);
    // Taken by BuffProxy, though the name speaks of a role.
    expect(MsgProto::MSG_MsgS2CAckRoleMiniInfo, &BuffProxy::handleMsgS2CAckRoleMiniInfo);
    // GiftPackProxy and GiftProxy are separate owners: this list belongs to the first, the three
    // gift messages after it to the second.
    expect(MsgProto::MSG_MsgS2CAckGiftList, &GiftPackProxy::handleMsgS2CGiftPackList);
    expect(MsgProto::MSG_MsgS2CNotifyGiveGiftList, &GiftProxy::handleMsgS2CNoticeGift);
    expect(MsgProto::MSG_MsgS2CAckGiveGiftList, &GiftProxy::handleMsgS2CGiftInfoList);
    expect(MsgProto::MSG_MsgS2CNotifyActiveGiftList, &GiftProxy::handleMsgS2CNoticeActiveGift);
    expect(MsgProto::MSG_MsgS2CAckOnlineGift, &OnlineRewardProxy::handleMsgS2CAckOnlineGift);
    expect(MsgProto::MSG_MsgS2CAckSysNotify, &ScrollingNoticeProxy::handleMsgS2CAckSysNotify);
    expect(MsgProto::MSG_MsgS2CAckMiniMap, &SmallMapProxy::handleMsgS2CAckMiniMap);
    expect(MsgProto::MSG_MsgS2CResAddFavorite, &BookMarkProxy::handleMsgS2CAddBookMark);
    expect(MsgProto::MSG_MsgS2CResDelFavorite, &BookMarkProxy::handleMsgS2CDelBookMark);
    expect(MsgProto::MSG_MsgS2CSyncFavorites, &BookMarkProxy::handleMsgS2CRefreshMark);
    expect(MsgProto::MSG_MsgS2CSyncRelicInfo, &RelicProxy::handleMsgS2CSyncRelicInfo);
    expect(MsgProto::MSG_MsgS2CSyncRelicInspireCnt, &RelicProxy::handleMsgS2CSyncRelicInspireCnt);
    expect(MsgProto::MSG_MsgS2CAckSuperMineInfo, &SuperMineProxy::handleMsgS2CAckSuperMineInfo);
    expect(MsgProto::MSG_MsgS2CAckMineDetailInfo, &ResProxy::handleMsgS2CAckMineDetailInfo);
    expect(MsgProto::MSG_MsgS2CAckDeposit, &CIntergalacticBankProxy::HandleMsgS2CAckDeposit);
    expect(MsgProto::MSG_MsgS2CAckWithdraw, &CIntergalacticBankProxy::HandleMsgS2CAckWithdraw);
    expect(MsgProto::MSG_MsgS2CAckOneKeyDeposit, &CIntergalacticBankProxy::HandleMsgS2CAckOneKeyDeposit);
    // A guild message by name, but bound to the bank's proxy like the other deposits.
    expect(MsgProto::MSG_MsgS2CAckGuildDeposit, &CIntergalacticBankProxy::HandleMsgS2CAckGuildDeposit);
    // Each line above must name a different message. A line pasted twice with the same id adds no
    // entry, so the size would come out as 84 and give it away.
    EXPECT_EQ(checked.size(), 85u);
    // Every id checked was looked up in bound, so equal sizes mean that the two hold the same ids.
    // With 86 bound and 85 checked, one binding has no line above. A new handler therefore needs
    // its own line and a higher count.
    EXPECT_EQ(bound.size(), checked.size()) << "a message bound that the protocol gives no handler here";
}

}  // namespace
