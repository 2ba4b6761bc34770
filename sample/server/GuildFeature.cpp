// The player's guild: told to the client right after the login snapshot (guild update, whole record and members),
// and the mini map's marks (3001 -> 3002): the members' cities and the guild's buildings on the world map.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include "server/Features.h"
#include "server/GuildModel.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;

MsgProto::GuildMember member(const GuildMemberRecord& record, const MsgProto::MsgS2CAckRoleInfo& player) {
    MsgProto::GuildMember one;
    one.set_m_rid(record.roleId);
    one.set_m_cid(record.cityId);
    one.set_m_power(record.rank);
    one.mutable_m_pos()->set_m_x(record.x);
    one.mutable_m_pos()->set_m_y(record.y);
    if (record.roleId == player.m_role().m_uid()) {
        one.set_m_name(player.m_role().m_strname());
        one.set_m_attack_val(player.m_city().m_power());
        one.set_m_avatar(player.m_city().m_avatar());
        one.set_m_isonline(true);
        const auto& at = player.m_city().m_pos().m_pos_from();
        *one.mutable_m_pos() = at;
    } else if (const Commander* commander = Commanders::find(record.roleId)) {
        one.set_m_name(commander->name);
        one.set_m_attack_val(commander->power);
        one.set_m_avatar(commander->avatar);
    }
    return one;
}

}  // namespace

MsgProto::GuildDB SampleGuild::record(const MsgProto::MsgS2CAckRoleInfo& player) {
    MsgProto::GuildDB db;
    auto& info = *db.mutable_m_info();
    info.set_m_gid(kId);
    info.set_m_name(kName);
    info.set_m_short_name(kShortName);
    info.set_m_lv(kLevel);
    info.set_m_maxnum(kMaxMembers);
    info.set_m_curnum(static_cast<std::uint32_t>(std::size(kMembers)));
    std::uint32_t strength = 0;
    for (const auto& record : kMembers) {
        auto& one = *db.add_m_members() = member(record, player);
        strength += one.m_attack_val();
        if (record.roleId == kLeaderRoleId) *info.mutable_m_leader() = one;
        if (record.roleId == player.m_role().m_uid()) info.set_m_my_power(record.rank);
    }
    info.set_m_power(strength);
    return db;
}

namespace Guild {

bool tellAtLogin(SampleServer& server) {
    const auto held = server.lock();
    auto db = SampleGuild::record(*server.state().player);
    GuildBuildings::fillTreasury(server.state().guild->buildings, *db.mutable_m_info());
    GuildUpdate update;
    update.add_m_types(GuildUpdate::get_guild_info);
    update.add_m_values(db.SerializeAsString());
    MsgProto::GuildMemberVector members;
    *members.mutable_m_members() = db.m_members();
    update.add_m_types(GuildUpdate::get_members);
    update.add_m_values(members.SerializeAsString());
    GuildBuildings::addLoginKinds(server.state().guild->buildings, update);
    return server.send(update);
}

MsgProto::MsgS2CAckMiniMap miniMap(const World& world, const MsgProto::MsgS2CAckRoleInfo& player) {
    MsgProto::MsgS2CAckMiniMap answer;
    const auto db = SampleGuild::record(player);
    for (const auto& one : db.m_members()) {
        auto& mark = *answer.add_m_nodes();
        mark.set_m_etyp(MsgProto::SMiniMap::e_member);
        mark.set_m_id(one.m_cid());
        *mark.mutable_m_pos() = one.m_pos();
        mark.set_m_power(one.m_power());
    }
    for (const auto& building : world.builds) {
        if (building.m_owner_id() != SampleGuild::kId) continue;
        auto& mark = *answer.add_m_nodes();
        mark.set_m_etyp(MsgProto::SMiniMap::e_guild_build);
        mark.set_m_id(building.m_tid());
        mark.mutable_m_pos()->set_m_x(building.m_pos().m_pos_from().m_x());
        mark.mutable_m_pos()->set_m_y(building.m_pos().m_pos_from().m_y());
    }
    return answer;
}

}  // namespace Guild

void installGuild(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqMiniMap>([&server](const MsgProto::MsgC2SReqMiniMap&) {
        server.send(Guild::miniMap(*server.state().world, *server.state().player));
    });
}

}  // namespace sample
