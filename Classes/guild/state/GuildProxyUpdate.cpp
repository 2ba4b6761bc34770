// The guild update message: each kind of change applied to the player's guild, and whom it tells.
#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/TypedUpdate.h"
#include "engine/base/Log.h"
#include "guild/state/GuildBagProxy.h"
#include "guild/state/GuildChatLink.h"
#include "guild/state/GuildConverters.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Kind = MsgProto::MsgS2CUpdateGuild;

constexpr const char* kGuildLayerChannel = "GuildLayer";
constexpr const char* kNewGuildSound = "UI_22";

// Local to this file through the unnamed namespace, so it does not clash with the helper of the
// same name in GuildProxy.cpp.
std::uint32_t ownRoleId() {
    return RoleProxy::getInstance()->m_roleInfo.m_roleId;
}

// The building type of an alliancebuild row, or nothing without the row.
std::optional<int> buildType(std::uint32_t tableId) {
    const auto* row =
        ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild, static_cast<int>(tableId));
    if (!row) return std::nullopt;
    return row->m_Type;
}

}  // namespace

// The pairs are applied one by one in message order. There is no rollback: a pair that cannot be
// read is skipped, while those before and after it take effect.
void GuildProxy::handleMsgS2CUpdateGuildInfo(const unsigned char* data, unsigned short length) {
    walkTypedUpdate<MsgProto::MsgS2CUpdateGuild>(
        data, length, [this](int kind, const TypedValue& value) { applyGuildUpdate(kind, value); });
}

// Empties the player's own guild only. Unlike clear(), it keeps the search lists, the battle lists
// and the team fight, and it tells nobody; the callers send the callback afterwards.
void GuildProxy::leaveGuild() {
    m_guildInfo.clear();
}

// Applies one change. A case whose value is missing or unreadable returns without a change or a
// notice. The others write the state before they notify, so an observer that reads the proxy
// during the callback sees the new value. Keep that order when adding a kind.
void GuildProxy::applyGuildUpdate(int kind, const TypedValue& value) {
    auto& base = m_guildInfo.m_baseInfo;
    switch (kind) {
        // Takes only the base record out of the message. Members, buildings, technologies and
        // buffers have kinds of their own.
        case Kind::get_guild_info: {
            const auto db = value.structure<MsgProto::GuildDB>();
            if (!db) return;
            RoleProxy::getInstance()->m_roleInfo.m_guildRewardMail = 1;
            Utils::initializeGuildBaseInfo(&base, db->m_info());
            doCallBack(DataStruct::gcb_guild_info, &m_guildInfo);
            return;
        }
        // Replaces the whole list and sorts once at the end. The notice is a layer message to one
        // channel, so observers registered for callbacks do not hear of it.
        case Kind::get_members: {
            const auto members = value.structure<MsgProto::GuildMemberVector>();
            if (!members) return;
            m_guildInfo.m_members.clear();
            for (const auto& member : members->m_members()) {
                Utils::initializeGuildMemInfo(&m_guildInfo.m_members.emplace_back(), member);
            }
            sortMembers();
            Utils::sendLayerMessage(kGuildLayerChannel, LayerMessage::MT_guild_info_updated);
            return;
        }
        case Kind::get_member_add: {
            const auto member = value.structure<MsgProto::GuildMember>();
            if (!member) return;
            Utils::initializeGuildMemInfo(&m_guildInfo.m_members.emplace_back(), *member);
            sortMembers();
            doCallBack(DataStruct::gcb_member_add, nullptr);
            return;
        }
        // The player's own id empties the guild; any other id removes one member. The callback
        // runs in both cases, even when the id was not in the list. It points to a local value, so
        // observers must copy the id if they need it later.
        case Kind::get_member_del: {
            auto roleId = value.u32();
            if (!roleId) return;
            if (*roleId == ownRoleId()) {
                leaveGuild();
            } else {
                auto& members = m_guildInfo.m_members;
                const auto found = std::find_if(members.begin(), members.end(),
                                                [&](const auto& member) { return member.m_rid == *roleId; });
                if (found != members.end()) members.erase(found);
            }
            doCallBack(DataStruct::gcb_member_del, &*roleId);
            return;
        }
        case Kind::get_member_update: {
            const auto member = value.structure<MsgProto::GuildMember>();
            if (!member) return;
            // Copied before the list is sorted: afterwards found may denote another member, while
            // the callback still needs this id.
            auto roleId = member->m_rid();
            auto& members = m_guildInfo.m_members;
            const auto found =
                std::find_if(members.begin(), members.end(), [&](const auto& held) { return held.m_rid == roleId; });
            // A member who is not held is ignored, not added; get_member_add is the kind that
            // adds.
            if (found == members.end()) return;
            Utils::initializeGuildMemInfo(&*found, *member);
            sortMembers();
            doCallBack(DataStruct::gcb_member_update, &roleId);
            return;
        }
        // The full list of join requests, kept in the order received. Unlike the members it is not
        // sorted.
        case Kind::get_joinmems: {
            const auto joins = value.structure<MsgProto::GuildJoinVector>();
            if (!joins) return;
            m_guildInfo.m_memJoin.clear();
            for (const auto& join : joins->m_joins()) {
                Utils::initializeGuildMemReqJoin(&m_guildInfo.m_memJoin.emplace_back(), join);
            }
            doCallBack(DataStruct::gcb_joinmems, nullptr);
            return;
        }
        case Kind::get_joinmem_del: {
            auto roleId = value.u32();
            if (!roleId) return;
            auto& joins = m_guildInfo.m_memJoin;
            const auto found =
                std::find_if(joins.begin(), joins.end(), [&](const auto& join) { return join.m_rid == *roleId; });
            // A request that is already gone is no error; the callback still reports the id.
            if (found != joins.end()) joins.erase(found);
            doCallBack(DataStruct::gcb_joinmem_del, &*roleId);
            return;
        }
        case Kind::get_joinmem_add: {
            const auto join = value.structure<MsgProto::GuildMemberReqJoin>();
            if (!join) return;
            Utils::initializeGuildMemReqJoin(&m_guildInfo.m_memJoin.emplace_back(), *join);
            doCallBack(DataStruct::gcb_joinmem_add, nullptr);
            return;
        }
        case Kind::get_guild_del: {
            const auto guildId = value.u32();
            // Only the player's own guild counts: with guild 12 held, a deletion of guild 15 is
            // ignored. The id has to be compared before leaveGuild empties the record that base
            // refers to.
            if (!guildId || *guildId != base.m_gid) return;
            leaveGuild();
            GuildBagProxy::getInstance()->clear();
            doCallBack(DataStruct::gcb_guild_del, nullptr);
            if (m_chatLink) m_chatLink->clearGuildChat();
            return;
        }
        // Keeps one entry for each building type, not for each table row. If rows 101 and 102
        // share a type and 101 is held, an update with 102 rewrites that entry instead of adding a
        // second one.
        case Kind::get_build_update: {
            const auto src = value.structure<MsgProto::GuildBuild>();
            if (!src) return;
            DataStruct::GuildBuild build;
            Utils::initializeGuildBuildInfo(build, *src);
            // A row missing from the table gives no type, so the building is not stored, though
            // the message below is still sent. A held entry without a row never matches, because
            // an empty optional differs from one with a value.
            if (const auto type = buildType(build.m_gbid)) {
                auto& builds = m_guildInfo.m_builds;
                const auto found = std::find_if(builds.begin(), builds.end(),
                                                [&](const auto& held) { return buildType(held.m_gbid) == type; });
                if (found == builds.end()) {
                    builds.push_back(std::move(build));
                } else {
                    // Only these three fields are taken over; anything else in the held entry
                    // stays as it was.
                    found->m_gbid = build.m_gbid;
                    found->m_maxNum = build.m_maxNum;
                    found->m_worldinfos = std::move(build.m_worldinfos);
                }
            }
            Utils::broadcastLayerMessage(LayerMessage::MT_guild_building_updated);
            return;
        }
        // The amounts are unsigned on the wire: 2^31 food is 2^31, not a wrapped 64-bit number.
        case Kind::get_res_food:
        case Kind::get_res_iron:
        case Kind::get_res_crystal: {
            const auto amount = value.u32();
            if (!amount) return;
            if (kind == Kind::get_res_food) {
                base.m_food = *amount;
                doCallBack(DataStruct::gcb_res_food, nullptr);
            } else if (kind == Kind::get_res_iron) {
                base.m_iron = *amount;
                doCallBack(DataStruct::gcb_res_iron, nullptr);
            } else {
                base.m_crystal = *amount;
                doCallBack(DataStruct::gcb_res_crystal, nullptr);
            }
            return;
        }
        // The number is the server's own and is not derived from m_members; the cases that add or
        // remove a member leave it alone.
        case Kind::get_member_num: {
            const auto count = value.u32();
            if (!count) return;
            base.m_curnum = *count;
            doCallBack(DataStruct::gcb_member_num, nullptr);
            return;
        }
        case Kind::get_power: {
            const auto power = value.u32();
            if (!power) return;
            base.m_power = *power;
            doCallBack(DataStruct::gcb_power, nullptr);
            return;
        }
        case Kind::get_guild_quit: {
            auto roleId = value.u32();
            // Another player's id is ignored here; get_member_del is the kind that takes other
            // members off the list.
            if (!roleId || *roleId != ownRoleId()) return;
            GuildBagProxy::getInstance()->clear();
            leaveGuild();
            // The id is a local copy, so it is still valid after the guild record has been
            // emptied.
            doCallBack(DataStruct::gcb_guild_quit, &*roleId);
            if (m_chatLink) m_chatLink->clearGuildChat();
            return;
        }
        // A known battle is rewritten in place and keeps its position; an unknown one goes to the
        // front, which keeps the newest first.
        case Kind::get_fightreport_update: {
            const auto report = value.structure<MsgProto::GuildFightingReport>();
            if (!report) return;
            auto found = std::find_if(m_militaryNew.begin(), m_militaryNew.end(),
                                      [&](const auto& held) { return held->m_tid == report->m_tid(); });
            if (found == m_militaryNew.end()) {
                // The result of insert replaces the old iterator, which is invalid after the
                // insertion. The record filled through it stays owned by the list, so observers
                // get a pointer that lasts until the battle is removed.
                found =
                    m_militaryNew.insert(m_militaryNew.begin(), std::make_unique<DataStruct::GuildMilitaryNewInfo>());
            }
            Utils::initializeGuildMiliNewInfo(found->get(), *report);
            doCallBack(DataStruct::gcb_fightreport_update, found->get());
            return;
        }
        case Kind::get_fightreport_del: {
            auto id = value.u32();
            if (!id) return;
            const auto found = std::find_if(m_militaryNew.begin(), m_militaryNew.end(),
                                            [&](const auto& held) { return held->m_tid == *id; });
            if (found != m_militaryNew.end()) m_militaryNew.erase(found);
            // Passes the id, not the record, because the record has been freed by now.
            doCallBack(DataStruct::gcb_fightreport_del, &*id);
            return;
        }
        case Kind::get_markpoint: return;
        case Kind::get_event_newguild: SoundManager::getInstance()->playEffect(kNewGuildSound); return;
        case Kind::get_b_approval: {
            // This flag is read as a raw byte, so the length must be checked before the first byte
            // is touched. Byte 0 gives false and any other value true.
            if (!value.present() || value.bytes().empty()) {
                engine::logWarning("guild update kind ", kind, " came without its flag; skipped");
                return;
            }
            base.m_bApproval = value.bytes()[0] != 0;
            doCallBack(DataStruct::gcb_b_approval, nullptr);
            return;
        }
        // Needs no value, so none is checked.
        case Kind::get_joinmem_clear:
            m_guildInfo.m_memJoin.clear();
            doCallBack(DataStruct::gcb_joinmem_clear, nullptr);
            return;
        case Kind::get_short_name: {
            auto text = value.text();
            if (!text) return;
            base.m_shortName = std::move(*text);
            doCallBack(DataStruct::gcb_short_name, nullptr);
            return;
        }
        // Placed ids are treated as unique across all buildings: the search goes through every
        // entry and stops at the first hit. The building's entry stays in m_builds even when its
        // last placed copy is gone.
        case Kind::get_build_del: {
            const auto placedId = value.u32();
            if (!placedId) return;
            for (auto& build : m_guildInfo.m_builds) {
                auto& placed = build.m_worldinfos;
                const auto found = std::find_if(placed.begin(), placed.end(),
                                                [&](const auto& info) { return info.m_pid == *placedId; });
                if (found != placed.end()) {
                    placed.erase(found);
                    break;
                }
            }
            Utils::broadcastLayerMessage(LayerMessage::MT_guild_building_updated);
            return;
        }
        // Replaces all buildings without a notice; screens see them the next time they read the
        // list.
        case Kind::get_build_all: {
            const auto builds = value.structure<MsgProto::GuildBuildVector>();
            if (!builds) return;
            m_guildInfo.m_builds.clear();
            for (const auto& build : builds->m_builds()) {
                Utils::initializeGuildBuildInfo(m_guildInfo.m_builds.emplace_back(), build);
            }
            return;
        }
        case Kind::get_res_score: {
            const auto score = value.u32();
            if (!score) return;
            base.m_score = *score;
            doCallBack(DataStruct::gcb_score, nullptr);
            return;
        }
        case Kind::get_supermine_all: {
            const auto mines = value.structure<MsgProto::GuildSuperMineVector>();
            if (!mines) return;
            m_guildInfo.m_supermine.clear();
            for (const auto& mine : mines->m_mines()) {
                Utils::initializeGuildSuperMineInfo(m_guildInfo.m_supermine.emplace_back(), mine);
            }
            return;
        }
        // Sets the rank in the base record only. getRoleGuildJob reads the player's entry in the
        // member list, which this case does not touch.
        case Kind::get_guild_mypower: {
            const auto rank = value.u32();
            if (!rank) return;
            base.m_myPower = static_cast<int>(*rank);
            Utils::broadcastLayerMessage(LayerMessage::MT_guild_my_rank_changed);
            return;
        }
        // Replaces a node that is already held; an unknown type is not added. The message is sent
        // either way and says whether the lock flag or the table id differs. Going from table id
        // 301 to 302 reports true, while a change in other fields is stored but reports false.
        case Kind::get_guild_tech_one: {
            const auto src = value.structure<MsgProto::GuildTechNode>();
            if (!src) return;
            const auto node = Utils::makeGuildTechNode(*src);
            bool changed = false;
            const auto found = m_guildInfo.m_techNodes.find(node.m_type);
            if (found != m_guildInfo.m_techNodes.end()) {
                // Must be worked out before the assignment below overwrites the old node.
                changed = found->second.m_isLv0Lock != node.m_isLv0Lock || found->second.m_tableid != node.m_tableid;
                found->second = node;
            }
            Utils::broadcastLayerMessage(LayerMessage::MT_guild_tech_node_changed, Param::createParam(changed));
            return;
        }
        case Kind::get_guild_tech_all: {
            const auto tech = value.structure<MsgProto::GuildTech>();
            if (!tech) return;
            m_guildInfo.m_recommendTableid = static_cast<int>(tech->m_recommend_tableid());
            m_guildInfo.m_techNodes.clear();
            for (const auto& src : tech->m_nodes()) {
                const auto node = Utils::makeGuildTechNode(src);
                // If a type occurs twice, the first node is kept, because try_emplace does not
                // overwrite.
                m_guildInfo.m_techNodes.try_emplace(node.m_type, node);
            }
            return;
        }
        case Kind::get_guild_tech_advance: {
            // The recommendation as a technology type.
            const auto type = value.u32();
            if (!type) return;
            // The same field is filled by get_guild_tech_all, so whichever of the two arrives last
            // stands.
            m_guildInfo.m_recommendTableid = static_cast<int>(*type);
            Utils::broadcastLayerMessage(LayerMessage::MT_guild_tech_reload);
            return;
        }
        // Rebuilds the table, so buffers missing from the list are gone and GetGuildBufferVal
        // returns 0 for them. The callback is sent without looking at the attributes, since the
        // member cap may have changed by presence or absence.
        case Kind::get_guild_buffer_all: {
            const auto list = value.structure<MsgProto::SBufferNodeList>();
            if (!list) return;
            m_guildInfo.m_buffers.clear();
            for (const auto& src : list->m_buffnode()) {
                m_guildInfo.m_buffers.try_emplace(
                    src.m_etype(),
                    DataStruct::SGuildBufferNode{src.m_etype(), src.m_val(), src.m_per(), src.m_is_add()});
            }
            Utils::broadcastLayerMessage(LayerMessage::MT_guild_buffs_changed);
            doCallBack(DataStruct::gcb_buffers, nullptr);
            return;
        }
        case Kind::get_guild_buffer_chg: {
            const auto src = value.structure<MsgProto::SBufferNode>();
            if (!src) return;
            // Overwrites a held buffer or adds a new one, unlike the full list above, where the
            // first entry of a type wins.
            m_guildInfo.m_buffers.insert_or_assign(
                src->m_etype(),
                DataStruct::SGuildBufferNode{src->m_etype(), src->m_val(), src->m_per(), src->m_is_add()});
            Utils::broadcastLayerMessage(LayerMessage::MT_guild_buffs_changed);
            // Callback observers hear only of the member cap attribute; other buffers are
            // announced by the layer message alone.
            if (src->m_etype() == DataStruct::GuildInfo::kMemberMaxAttribute)
                doCallBack(DataStruct::gcb_buffers, nullptr);
            return;
        }
        // Writes through the reference from GetGuildDepositData and sends one message for each
        // entry, naming its kind. A kind that is not in the list keeps its old totals.
        case Kind::get_guild_total_deposit: {
            const auto list = value.structure<MsgProto::GuildDepositList>();
            if (!list) return;
            for (const auto& deposit : list->m_depositlist()) {
                auto& total = GetGuildDepositData(deposit.m_deposittype());
                total.m_depositpeople = deposit.m_depositpeople();
                total.m_depositsum = deposit.m_depositsum();
                Utils::broadcastLayerMessage(LayerMessage::MT_bank_guild_deposit,
                                             Param::createParam(static_cast<int>(deposit.m_deposittype())));
            }
            return;
        }
        // Kinds not handled here are ignored without a log entry.
        default: return;
    }
}
