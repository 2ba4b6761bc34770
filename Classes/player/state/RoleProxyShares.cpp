// The player-update kinds whose values other features own, and the read marks of reports and mail.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include "battle/state/IntelligenceProxy.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "core/message/LayerMessage.h"
#include "core/message/TypedUpdate.h"
#include "core/message/UnknownEnum.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildSayHiProxy.h"
#include "home/state/CityBuffProxy.h"
#include "player/state/KnownValues.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "progress/state/TaskProxy.h"
#include "social/state/EmailProxy.h"
#include "world/state/MotherShipProxy.h"
#include "world/state/RelicProxy.h"

namespace {

using Kind = MsgProto::MsgS2CUpdateRoleInfo;

// Parses the value as the given structure and runs apply on it at once. When parsing gives
// nothing, apply is not called, so the feature keeps what it had and no message goes out. The
// reference passed to apply is valid only during that call.
template <typename Structure, typename Apply>
void withStructure(const TypedValue& value, Apply apply) {
    if (const auto parsed = value.structure<Structure>()) apply(*parsed);
}

}  // namespace

// Each case parses the value, drops what this client does not know where a check exists, stores
// the rest with its owner and then broadcasts if screens need telling. Storing comes before
// broadcasting so that listeners read the new state. A kind without a case is ignored.
void RoleProxy::applyOtherOwner(int kind, const TypedValue& value) {
    switch (kind) {
        case Kind::E_udpate_item_buf:
            withStructure<MsgProto::ItemFunBuffer>(value, [](const auto& buff) {
                // Takes a single buff and leaves the others alone, whereas the login clears the
                // list and loads them all.
                CityBuffProxy::getInstance()->initItemBuffData(buff);
                Utils::broadcastLayerMessage(LayerMessage::MT_city_buff_changed);
            });
            return;
        case Kind::E_updata_special_buff:
            // No layer message is sent from here for special buffs, unlike item buffs.
            withStructure<MsgProto::SpecialBuffInfo>(
                value, [](const auto& buff) { CityBuffProxy::getInstance()->initItemSpecialBuffData(buff); });
            return;
        case Kind::E_Speedup:
            withStructure<MsgProto::Speedup>(value, [](const auto& pool) {
                // A pool of a type this client does not know is not stored as the common pool.
                if (cameAsUnknown(pool, MsgProto::Speedup::kMSpeedupTypeFieldNumber)) return;
                // Must stay behind the type check above, since the unknown type would otherwise
                // read as the enum's default.
                SpeedUpProxy::getInstance()->initSpeedUpData(pool);
                Utils::broadcastLayerMessage(LayerMessage::MT_speedup_changed);
            });
            return;
        case Kind::E_RelicData:
            withStructure<MsgProto::RelicData>(value, [](const auto& src) {
                auto relics = RelicProxy::getInstance();
                DataStruct::RelicData relic;
                relics->initializeRelic(relic, src);
                // Replaces the relic data as a whole. Unlike the login, no further relic request
                // follows.
                relics->m_relicData = relic;
                Utils::broadcastLayerMessage(LayerMessage::MT_relic_data_changed);
            });
            return;
        case Kind::E_GuildTech:
            // Uses the same call as the login, so both paths hand over the complete
            // RoleGuildTechInfo.
            withStructure<MsgProto::RoleGuildTechInfo>(
                value, [](const auto& tech) { CAllianceTechProxy::getInstance()->InitializeRoleAllianceTech(tech); });
            return;
        case Kind::E_SayHi_Update:
            withStructure<MsgProto::SayHi>(value, [](const auto& sayHi) {
                // The data is stored first, then the message goes out for every greeting update
                // that parses.
                GuildSayHiProxy::getInstance()->initData(sayHi);
                Utils::broadcastLayerMessage(LayerMessage::MT_guild_say_hi_done);
            });
            return;
        case Kind::E_OnlineGift:
            withStructure<MsgProto::OnlineGift>(value, [](const auto& src) {
                // A state from a newer server could mark a gift as collectable or collected: keep the current one.
                if (!KnownValues::isKnownOnlineGift(src)) return;
                auto rewards = OnlineRewardProxy::getInstance();
                // A new gift is filled and then swapped in, so no field of the previous gift
                // lingers.
                DataStruct::OnlineGift gift;
                rewards->initializeOnlineReward(&gift, src);
                rewards->m_gift = gift;
                Utils::broadcastLayerMessage(LayerMessage::MT_online_reward_state);
            });
            return;
        case Kind::E_DailyTask_Score_Update:
            withStructure<MsgProto::DailyTaskScore>(value, [](const auto& score) {
                // Passes through the same filter as at login, so unknown score states are treated
                // alike on both paths.
                TaskProxy::getInstance()->initEveryDayTask(KnownValues::knownScoreStates(score));
            });
            return;
        case Kind::E_BankDeposit:
            withStructure<MsgProto::Deposit>(value, [](const auto& deposit) {
                // One deposit with unknown values is dropped here and the stored deposits stay
                // unchanged.
                if (KnownValues::isKnownDeposit(deposit))
                    CIntergalacticBankProxy::getInstance()->UpdateDeposit(deposit);
            });
            return;
        case Kind::E_BankDeposit_del:
            // The value is the bare deposit id and not a structure, so it is read with u32. If it
            // holds no such number, nothing is deleted.
            if (const auto depositId = value.u32())
                CIntergalacticBankProxy::getInstance()->DelBankDeposit(static_cast<int>(*depositId));
            return;
        case Kind::E_AircraftData:
            withStructure<MsgProto::AircraftData>(value, [](const auto& data) {
                // Hands over the full AircraftData, as the login does, but here the motherships
                // get a message of their own.
                MotherShipProxy::getInstance()->initData(data);
                Utils::broadcastLayerMessage(LayerMessage::MT_mothership_changed);
            });
            return;
        default: return;
    }
}

// Passes the marks to the feature that holds the items: battle and scout reports to
// IntelligenceProxy, the three mail tags to EmailProxy. A tag outside both groups changes nothing.
// With isAll the id list from handleMsgS2CRedPointTag is empty, so the flag has to be passed along
// with it.
void RoleProxy::markRead(int tag, const std::vector<int>& ids, bool isAll) {
    if (tag == DataStruct::RPT_battle_report || tag == DataStruct::RPT_scout_report)
        IntelligenceProxy::getInstance()->markRead(tag, ids, isAll);
    if (tag == DataStruct::RPT_system_mail || tag == DataStruct::RPT_guild_mail || tag == DataStruct::RPT_event_mail)
        EmailProxy::getInstance()->updEmailReadState(tag, ids, isAll);
}
