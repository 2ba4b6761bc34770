// The player update (message 103): the walk over its pairs and the kinds that change the player record itself.
// The home base's kinds go to CastleProxy; the kinds of marches, warnings, talents, equipment and tasks are in
// RoleProxyUpdateKinds.cpp, and the values owned by other features in RoleProxyShares.cpp.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include "core/message/LayerMessage.h"
#include "core/message/TypedUpdate.h"
#include "core/message/UnknownEnum.h"
#include "core/util/SafeCast.h"
#include "home/state/CastleProxy.h"
#include "net/channel/PlatformHost.h"
#include "player/state/PlayerConverters.h"
#include "player/state/RoleProxy.h"

namespace {

using Kind = MsgProto::MsgS2CUpdateRoleInfo;

// A kind listed here is dropped before the home base or any other owner is asked. Any other number
// goes on, so one with no case anywhere in this file still ends in applyOtherOwner.
bool isIgnored(int kind) {
    switch (kind) {
        case Kind::E_Train:
        case Kind::E_tauntcity:
        case Kind::E_tauntarmy:
        case Kind::E_tauntarmy_cancle:
        case Kind::E_fun_equip_pos:
        case Kind::E_fun_equip_pos_time:
        case Kind::E_fun_dungeons:
        case Kind::E_fun_sweep_info:
        case Kind::E_fun_sweep_info_del:
        case Kind::E_del_talentskill:
        case Kind::E_GuildRewardMail:
        case Kind::E_Weekly_day_score:
        case Kind::E_Weekly_total_score: return true;
        default: return false;
    }
}

// Stores a u32 kind into its field and broadcasts its message.
bool applyNumber(DataStruct::RoleInfo& role, int kind, std::uint32_t value) {
    // The kinds here must match the u32 group in applyRoleUpdate. A kind added only here would
    // never arrive, and one added only there would end in the default below, where the false goes
    // unread and the value is lost.
    auto& castle = role.m_castle;
    // Every case that breaks out of the switch sets a message, so MT_none itself is never
    // broadcast.
    LayerMessage::MessageType message = LayerMessage::MT_none;
    switch (kind) {
        case Kind::E_Power: role.m_power = value, message = LayerMessage::MT_power_changed; break;
        case Kind::E_Gold: role.m_gold = value, message = LayerMessage::MT_gold_changed; break;
        case Kind::E_role_lv: role.m_level = value, message = LayerMessage::MT_role_lv_changed; break;
        case Kind::E_role_exp: role.m_exp = value, message = LayerMessage::MT_role_exp_changed; break;
        case Kind::E_update_avatar: role.m_avatar = value, message = LayerMessage::MT_role_avatar_changed; break;
        case Kind::E_vip_lv: castle.m_vipLevel = value, message = LayerMessage::MT_vip_lv_changed; break;
        case Kind::E_vip_exp: castle.m_vipExp = value, message = LayerMessage::MT_vip_exp_changed; break;
        case Kind::E_Search_Count_Update:
            castle.m_searchCount = value, message = LayerMessage::MT_search_count_reset;
            break;
        // Read unsigned: a count of 2^31 kills or more stays what it is.
        case Kind::E_update_killsoldier:
            role.m_killCount = value, message = LayerMessage::MT_player_kill_changed;
            break;
        // The two team fight ids are stored silently: they return before the broadcast below.
        case Kind::E_teamfight_id: castle.m_teamFightId = value; return true;
        case Kind::E_teamfight_armyid: castle.m_teamFightArmyId = value; return true;
        default: return false;
    }
    Utils::broadcastLayerMessage(message);
    return true;
}

}  // namespace

// The walk hands over one pair at a time, and each is applied and announced by itself. A handler
// that returns early gives up only its own pair.
void RoleProxy::handleMsgS2CUpdateRoleInfo(const unsigned char* data, unsigned short length) {
    walkTypedUpdate<MsgProto::MsgS2CUpdateRoleInfo>(
        data, length, [this](int kind, const TypedValue& value) { applyRoleUpdate(kind, value); });
}

// Owners are asked in a fixed order: the ignore list, the home base, the cases here, then the
// other features. The typed readers give an empty result when a value does not fit, and the
// handlers then leave the record as it was and send nothing.
void RoleProxy::applyRoleUpdate(int kind, const TypedValue& value) {
    if (isIgnored(kind)) return;
    // A true result ends the update, so a case below never runs for a kind that CastleProxy has
    // claimed.
    if (CastleProxy::getInstance()->handleRoleUpdate(kind, value)) return;
    switch (kind) {
        case Kind::E_food:
        case Kind::E_Iron:
        case Kind::E_Crystal:
            // Resources are read as 64 bits, unlike the numbers of the next group, which are 32
            // bits wide.
            if (const auto amount = value.u64()) applyResource(kind, *amount);
            return;
        case Kind::E_Power:
        case Kind::E_Gold:
        case Kind::E_role_lv:
        case Kind::E_role_exp:
        case Kind::E_update_avatar:
        case Kind::E_vip_lv:
        case Kind::E_vip_exp:
        case Kind::E_Search_Count_Update:
        case Kind::E_update_killsoldier:
        case Kind::E_teamfight_id:
        case Kind::E_teamfight_armyid:
            if (const auto number = value.u32()) applyNumber(m_roleInfo, kind, *number);
            return;
        case Kind::E_isbind_account:
            // The arrival itself says bound; a full value of 0 says not bound.
            m_roleInfo.m_isBindAccount = value.bytes().size() < sizeof(std::uint32_t) || *value.u32() != 0;
            return;
        case Kind::E_update_name:
            // An unreadable text keeps the old name, and neither the help desk nor the screens
            // hear of it.
            if (auto name = value.text()) {
                m_roleInfo.m_name = std::move(*name);
                // The name was moved into the record, so it is read back from there. The host may
                // be null, in which case only the record and the screens change.
                if (auto* host = PlatformHost::current()) host->setHelpDeskUser(m_roleInfo.m_name, std::nullopt);
                // The broadcast comes last, so a listener that reads the record finds the new
                // name.
                Utils::broadcastLayerMessage(LayerMessage::MT_role_name_changed);
            }
            return;
        case Kind::E_RechargeInfo_Update: applyRecharges(value); return;
        case Kind::E_RedPoint: applyRedPoints(value); return;
        case Kind::E_MonthlyCard_Update: applyMonthlyCard(value); return;
        case Kind::E_army_update: applyArmyUpdate(value); return;
        case Kind::E_army_del: applyArmyDel(value); return;
        case Kind::E_updata_city_pos: applyCityPos(value); return;
        case Kind::E_Event_Movetome_enermy: applyWarnings(value); return;
        case Kind::E_Movetome_enermy_Del: applyWarningDel(value); return;
        case Kind::E_Movetome_Army_Time: applyWarningTime(value); return;
        case Kind::E_talent: applyTalent(value); return;
        case Kind::E_talentpoint:
            // The points held and the points used arrive as separate kinds and have separate
            // messages. Neither is worked out from the other here.
            if (const auto points = value.u32()) {
                m_roleInfo.m_talent.m_point = *points;
                Utils::broadcastLayerMessage(LayerMessage::MT_talent_point_changed);
            }
            return;
        case Kind::E_talentpoint_use:
            if (const auto points = value.u32()) {
                m_roleInfo.m_talent.m_pointUsed = *points;
                Utils::broadcastLayerMessage(LayerMessage::MT_talent_point_used);
            }
            return;
        case Kind::E_talentskill: applyTalentSkill(value); return;
        case Kind::E_talentAll: applyTalentAll(value); return;
        case Kind::E_fun_equip_update: applyEquipUpdate(value); return;
        case Kind::E_fun_equip_del: applyEquipDel(value); return;
        case Kind::E_fun_equip_pos_lv:
            if (const auto level = value.u32()) {
                m_roleInfo.m_equipPos.m_level = *level;
                Utils::broadcastLayerMessage(LayerMessage::MT_equip_info_refresh);
                // The selection screen is also addressed by name, in addition to the broadcast.
                Utils::sendLayerMessage("SelectEquipLayer", LayerMessage::MT_equip_info_refresh);
            }
            return;
        case Kind::E_task_update: applyTaskUpdate(value); return;
        case Kind::E_task_del: applyTaskDel(value); return;
        // Whatever has no case above belongs to another feature, so a new kind needs a case here
        // only if it changes the player record.
        default: applyOtherOwner(kind, value); return;
    }
}

// Stores one resource and reports how far it moved. The kind must be food, iron or crystal: both
// selections below treat anything that is not food or iron as crystal.
void RoleProxy::applyResource(int kind, std::uint64_t value) {
    auto& castle = m_roleInfo.m_castle;
    std::uint64_t& stored = kind == Kind::E_food   ? castle.m_food
                            : kind == Kind::E_Iron ? castle.m_iron
                                                   : castle.m_crystal;
    // The old amount has to be read before the store, because stored refers to the field itself.
    const std::uint64_t old = stored;
    stored = value;
    const bool increased = value >= old;
    // The amounts are unsigned, so the smaller is taken from the larger and the direction travels
    // as a flag. Going from 500 to 300 gives false and 200, where 300 - 500 would wrap to a huge
    // number. An unchanged amount gives true and 0.
    const std::uint64_t change = increased ? value - old : old - value;
    // The callback carries no data; the new amount is already stored when it runs.
    CastleProxy::getInstance()->doCallBack(DataStruct::CB_resources_changed, nullptr);
    const auto message = kind == Kind::E_food   ? LayerMessage::MT_food_changed
                         : kind == Kind::E_Iron ? LayerMessage::MT_iron_changed
                                                : LayerMessage::MT_crystal_changed;
    Utils::broadcastLayerMessage(message, Param::createParam(increased, change));
}

// Merges by product id: a product in the list has its record filled anew, while products not in
// the list keep theirs. An empty list changes nothing but still sends the message.
void RoleProxy::applyRecharges(const TypedValue& value) {
    const auto list = value.structure<MsgProto::RechargeVector>();
    if (!list) return;
    for (const auto& bought : list->m_recharge_vec()) {
        auto& record = m_roleInfo.m_recharges[bought.m_productid()];
        record.m_productId = bought.m_productid();
        record.m_dayCount = bought.m_day_cnt();
        record.m_lastTime = bought.m_last_time();
        record.m_totalCount = bought.m_total_cnt();
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_recharge_info_changed);
}

// Each count replaces the one held for its kind and is not added to it: 3 followed by 5 leaves 5.
// Kinds missing from the list keep their count.
void RoleProxy::applyRedPoints(const TypedValue& value) {
    const auto list = value.structure<MsgProto::RedPoint>();
    if (!list) return;
    for (const auto& entry : list->m_redpoint()) {
        // A kind this client does not know is not counted under the default kind.
        if (cameAsUnknown(entry, MsgProto::RedPointCnt::kMRedtypeFieldNumber)) continue;
        // A count past an int's range is kept as the largest int, so that it still reads as unread.
        m_redPoints[entry.m_redtype()] = Utils::clampToInt(entry.m_count());
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_red_point_changed);
}

void RoleProxy::applyMonthlyCard(const TypedValue& value) {
    const auto card = value.structure<MsgProto::MonthlyCard>();
    if (!card) return;
    // The id is saved before the record is replaced, since it decides the message. Going from card
    // 2 to card 3 sends the mission message; a new state of card 2 sends the score message.
    const auto oldCardId = m_roleInfo.m_monthlyCard.m_cardId;
    // The card is built in a fresh record, so no field of the previous card can survive in the new
    // one.
    DataStruct::MonthlyCard fresh;
    Utils::initializeMonthlyCard(&fresh, *card);
    m_roleInfo.m_monthlyCard = std::move(fresh);
    Utils::broadcastLayerMessage(m_roleInfo.m_monthlyCard.m_cardId != oldCardId ? LayerMessage::MT_monthly_card_mission
                                                                                : LayerMessage::MT_monthly_card_score);
}
