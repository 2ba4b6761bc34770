/*
 * Keeps a table of attribute buffs that the login answer fills and later update messages change
 * entry by entry. The calculations look an attribute up in that table, add the common buff of its
 * group where asked, and apply amounts and percentages to a base value. An attribute without an
 * entry simply contributes nothing. The two player-information answers do not touch the table:
 * they are unpacked into plain records and passed to a listener, which must be set before the
 * answer arrives.
 */
#include "home/state/BuffProxy.h"

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/util/SafeCast.h"
#include "engine/base/Log.h"

namespace {

// The field numbers of the enumerated fields read here.
constexpr int kBufferNodeTypeField = 1;
constexpr int kCityFigureTypeField = 1;

// An enumerated value the schema does not know lands among the unknown fields while the field reads as its
// default; such an entry is skipped rather than taken for the default.
bool cameUnknown(const google::protobuf::Message& message, int fieldNumber) {
    const auto& unknown = message.GetReflection()->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        if (unknown.field(i).number() == fieldNumber) return true;
    }
    return false;
}

// The common buff of an attribute's group; 0 for none.
int commonBuffOf(int attribute) {
    if (attribute >= BuffProxy::A_get_food_perh && attribute <= BuffProxy::A_get_crystal_perh) {
        return BuffProxy::A_collect_speed_all;
    }
    if (attribute >= BuffProxy::A_product_food_perh && attribute <= BuffProxy::A_product_crystal_perh) {
        return BuffProxy::A_product_speed_all;
    }
    if (attribute >= BuffProxy::A_protect_food_max && attribute <= BuffProxy::A_protect_crystal_max) {
        return BuffProxy::A_protect_storage_max_all;
    }
    // Storage attributes 107 to 109 end here, and so do the common ids themselves, so a common
    // buff never pulls in another one.
    return 0;
}

// The record holds the percentage and its direction apart: 1500 with m_positive false becomes
// -1500. Fixed amounts do not pass through here and are added as they stand.
float signedPercent(const DataStruct::BuffValue& buff) {
    const auto percent = static_cast<float>(buff.m_percent);
    return buff.m_positive ? percent : -percent;
}

DataStruct::BuffValue buffOf(const MsgProto::SBufferNode& node) {
    DataStruct::BuffValue buff;
    buff.m_fixed = static_cast<int>(node.m_val());
    buff.m_percent = static_cast<int>(node.m_per());
    buff.m_positive = node.m_is_add();
    return buff;
}

}  // namespace

// The pointer leads into m_buffs. It survives the insertion of other attributes but not clear(),
// so it is for immediate use.
const DataStruct::BuffValue* BuffProxy::getBuffVoByType(int attribute) const {
    const auto found = m_buffs.find(attribute);
    return found == m_buffs.end() ? nullptr : &found->second;
}

bool BuffProxy::isJustUsePer(int attribute) {
    return (attribute >= A_product_food_perh && attribute <= A_storage_crystal_max) || attribute == A_product_speed_all;
}

// Adds to fixed and percent rather than setting them, so the caller must initialise both. They
// stay untouched when the attribute has no group or the group has no buff.
void BuffProxy::getCommonBuffAttribute(int attribute, float& fixed, float& percent, bool percentOnly) const {
    const int common = commonBuffOf(attribute);
    if (common == 0) return;
    const DataStruct::BuffValue* buff = getBuffVoByType(common);
    if (!buff) return;
    // Of the three common buffs only 169 loses its fixed amount in percent-only evaluation; 168
    // and 171 keep theirs.
    if (!(percentOnly && isJustUsePer(common))) fixed += static_cast<float>(buff->m_fixed);
    percent += signedPercent(*buff);
}

float BuffProxy::getBuffFixedAttribute(float base, int attribute, bool withCommon, bool percentOnly) const {
    float fixed = 0;
    float percent = 0;
    if (withCommon) getCommonBuffAttribute(attribute, fixed, percent, percentOnly);
    if (const DataStruct::BuffValue* own = getBuffVoByType(attribute)) {
        if (!(percentOnly && isJustUsePer(attribute))) fixed += static_cast<float>(own->m_fixed);
        percent += signedPercent(*own);
    }
    // Percentages are summed before they are applied, not compounded. A base of 100 with a fixed
    // 20, an own 1000 and a common 500 gives 120 * 1.15 = 138. Without buffs the base comes back
    // unchanged.
    return (base + fixed) * (percent / kPercentUnit + 1.0F);
}

int BuffProxy::getAllBuffValueByType(int base, int attribute, bool flag) const {
    const DataStruct::BuffValue* own = getBuffVoByType(attribute);
    const int commonId = commonBuffOf(attribute);
    const DataStruct::BuffValue* common = commonId == 0 ? nullptr : getBuffVoByType(commonId);
    if (!own || !common) return 0;
    const float sign = own->m_positive ? 1.0F : -1.0F;
    const auto commonPercent = static_cast<float>(common->m_percent);
    // The sign comes from the own buff and the size from the common percentage: base 500 with a
    // common 1000 gives 50, or -50 when the own buff is negative.
    if (flag && isJustUsePer(attribute)) {
        return Utils::toIntSaturated(sign * static_cast<float>(base) * commonPercent / kPercentUnit);
    }
    if (common->m_percent != 0) {
        return Utils::toIntSaturated(static_cast<float>(own->m_fixed) * (sign * commonPercent / kPercentUnit));
    }
    return Utils::toIntSaturated(sign * (static_cast<float>(own->m_fixed) - static_cast<float>(base)));
}

void BuffProxy::initalizeBuffer(const MsgProto::SBufferNodeList& list) {
    // Emptying first matters because try_emplace below never overwrites: entries of an earlier
    // table would otherwise win over the new ones.
    clear();
    for (const auto& node : list.m_buffnode()) {
        if (cameUnknown(node, kBufferNodeTypeField)) continue;
        m_buffs.try_emplace(static_cast<int>(node.m_etype()), buffOf(node));
    }
}

// m_loginReset runs this as well, so a screen that is still waiting has to set its listener again
// afterwards.
void BuffProxy::clear() {
    m_buffs.clear();
    m_attributeSheetListener = nullptr;
    m_profileListener = nullptr;
}

void BuffProxy::handleMsgS2CUpdateBuffer(const unsigned char* body, unsigned short length) {
    const auto update = parseMessage<MsgProto::MsgS2CUpdateBuffer>(body, length);
    if (!update) return;  // logged; the buffs stay as they were
    for (const auto& node : update->m_bufs()) {
        if (cameUnknown(node, kBufferNodeTypeField)) {
            engine::logInfo("buffer update: an attribute the client does not know is skipped");
            continue;
        }
        const int attribute = static_cast<int>(node.m_etype());
        const auto [entry, inserted] = m_buffs.try_emplace(attribute, buffOf(node));
        if (inserted) continue;
        entry->second = buffOf(node);
        // Sent after the entry is overwritten, so a receiver that reads the table finds the new
        // value.
        if (attribute == A_army_max) Utils::broadcastLayerMessage(LayerMessage::MT_army_changed);
    }
}

void BuffProxy::handleMsgS2CAckAttrInfo(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckAttrInfo>(body, length);
    if (!answer) return;
    DataStruct::BriefAttributeInfo brief;
    brief.m_roleId = answer->m_rid();
    brief.m_avatarId = answer->m_avatarid();
    brief.m_name = answer->m_name();
    brief.m_guildId = answer->m_guildid();
    brief.m_guildName = answer->m_guildname();
    brief.m_guildShortName = answer->m_guild_short_name();
    brief.m_level = answer->m_lv();
    std::unordered_map<int, DataStruct::AttributeInfo> sheet;
    for (const auto& figure : answer->m_atts()) {
        if (cameUnknown(figure, kCityFigureTypeField)) continue;
        DataStruct::AttributeInfo info;
        info.m_type = figure.m_type();
        info.m_value = figure.m_val();
        info.m_percent = figure.m_per();
        // The first figure of a type wins; a repeated one is ignored.
        sheet.try_emplace(info.m_type, info);
    }
    // Both arguments are locals of this method, so a listener must copy what it wants to keep. It
    // stays set after the call and also receives later answers.
    if (m_attributeSheetListener) m_attributeSheetListener(brief, sheet);
}

void BuffProxy::handleMsgS2CAckRoleMiniInfo(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckRoleMiniInfo>(body, length);
    if (!answer) return;
    // This answer fills power, kills and equipment, which the attribute sheet leaves at their
    // defaults, while m_guildName stays unset here.
    DataStruct::BriefAttributeInfo brief;
    brief.m_roleId = answer->m_rid();
    brief.m_avatarId = answer->m_avatarid();
    brief.m_name = answer->m_name();
    brief.m_guildId = answer->m_guildid();
    brief.m_guildShortName = answer->m_guildmininame();
    brief.m_level = answer->m_lv();
    brief.m_power = answer->m_power();
    brief.m_killCount = answer->m_kill_soldiers();
    for (const auto id : answer->m_equips()) brief.m_equipIds.push_back(static_cast<int>(id));
    if (m_profileListener) m_profileListener(brief);
}
