// The player's guild: told to the client right after the login snapshot (one guild update carrying several kinds),
// and the mini map's marks (3001 -> 3002): the members' cities and the guild's buildings on the world map.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <utility>

#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample {

// Builds what the client is told about the player's guild from the one GuildModel held in the
// server state. Member rows, the guild record and the map marks all go through
// SampleGuild::member, so the player's own row shows live snapshot data everywhere. The login and
// holdings updates gather several kinds into one message under the server lock, while the mini map
// is worked out afresh for each request. The member list is filled at construction whatever the
// exists flag says, so code that asks about membership has to check that flag too.
GuildModel::GuildModel() : members(std::begin(SampleGuild::kMembers), std::end(SampleGuild::kMembers)) {
    applicants.assign(std::begin(SampleGuild::kApplicants), std::end(SampleGuild::kApplicants));
}

GuildMemberRecord* GuildModel::member(std::uint32_t roleId) {
    // The const_cast is sound because this overload only runs on a non-const model. The pointer
    // refers into members, so don't keep it across a change of that list; founding a guild
    // replaces it whole.
    return const_cast<GuildMemberRecord*>(std::as_const(*this).member(roleId));
}

const GuildMemberRecord* GuildModel::member(std::uint32_t roleId) const {
    for (const auto& one : members) {
        if (one.roleId == roleId) return &one;
    }
    return nullptr;
}

std::optional<MsgProto::EPower> GuildModel::rankOf(std::uint32_t roleId) const {
    // The exists flag is tested before the lookup, since members may hold the player's id while
    // the player is in no guild.
    const GuildMemberRecord* one = exists ? member(roleId) : nullptr;
    if (!one) return std::nullopt;
    return one->rank;
}

bool GuildModel::runBy(std::uint32_t roleId) const {
    const auto rank = rankOf(roleId);
    return rank && GuildFounding::isOfficer(*rank);
}

MsgProto::GuildMember SampleGuild::member(const GuildMemberRecord& record, const MsgProto::MsgS2CAckRoleInfo& player,
                                          std::uint64_t now) {
    MsgProto::GuildMember one;
    one.set_m_rid(record.roleId);
    one.set_m_cid(record.cityId);
    one.set_m_power(record.rank);
    one.mutable_m_pos()->set_m_x(record.x);
    one.mutable_m_pos()->set_m_y(record.y);
    // The player's row takes name, strength and position from the snapshot, the position replacing
    // the record's x and y. An id that is neither the player nor a known commander keeps just the
    // ids, rank and position.
    if (record.roleId == player.m_role().m_uid()) {
        one.set_m_name(player.m_role().m_strname());
        one.set_m_attack_val(player.m_city().m_power());
        one.set_m_avatar(player.m_city().m_avatar());
        one.set_m_isonline(true);
        const auto& at = player.m_city().m_pos().m_pos_from();
        *one.mutable_m_pos() = at;
    } else if (const Commander* commander = SampleGuilds::person(record.roleId)) {
        one.set_m_name(commander->name);
        one.set_m_attack_val(commander->power);
        one.set_m_avatar(commander->avatar);
        one.set_m_isonline(record.offlineFor == 0);
        // The comparison keeps the unsigned subtraction from wrapping: now 1000 and offlineFor 300
        // give 700, while a now of 0 leaves the logout time unset.
        if (record.offlineFor > 0 && now > record.offlineFor)
            one.set_m_lastlogout(static_cast<std::uint32_t>(now - record.offlineFor));
    }
    return one;
}

MsgProto::GuildDB SampleGuild::record(const GuildModel& model, const MsgProto::MsgS2CAckRoleInfo& player,
                                      std::uint64_t now) {
    MsgProto::GuildDB db;
    auto& info = *db.mutable_m_info();
    info.set_m_gid(model.id);
    info.set_m_name(model.name);
    info.set_m_short_name(model.shortName);
    info.set_m_b_approval(model.approval);
    info.set_m_lv(model.level);
    info.set_m_exp(model.experience);
    info.set_m_score(model.score);
    info.set_m_food(model.food);
    info.set_m_iron(model.iron);
    info.set_m_crystal(model.crystal);
    info.set_m_maxnum(model.memberCap());
    info.set_m_curnum(static_cast<std::uint32_t>(model.members.size()));
    // Plain member is the fallback rank; the loop overwrites it when it meets the player's own
    // row.
    info.set_m_my_power(MsgProto::p_usr);
    std::uint32_t strength = 0;
    for (const auto& record : model.members) {
        auto& one = *db.add_m_members() = member(record, player, now);
        strength += one.m_attack_val();
        // The leader is a copy of the finished row, and stays unset if leaderRoleId matches no
        // member.
        if (record.roleId == model.leaderRoleId) *info.mutable_m_leader() = one;
        if (record.roleId == player.m_role().m_uid()) info.set_m_my_power(record.rank);
    }
    info.set_m_power(strength);
    return db;
}

namespace Guild {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;

bool tellAtLogin(SampleServer& server) {
    const auto held = server.lock();
    // Outside a guild nothing is sent and the caller gets false.
    if (!server.state().guild->exists) return false;
    GuildUpdate update;
    GuildHall::addLoginKinds(server, update);
    GuildTech::addLoginKinds(server.state().guild->tech, update);
    GuildBuildings::addLoginKinds(server.state().guild->buildings, update);
    return server.send(update);
}

bool tellHoldings(SampleServer& server) {
    const auto held = server.lock();
    GuildUpdate update;
    GuildTech::addLoginKinds(server.state().guild->tech, update);
    GuildBuildings::addLoginKinds(server.state().guild->buildings, update);
    // Founding calls this after sending the guild's info and members itself, so buffs are added
    // here rather than the hall's login kinds.
    GuildHall::addBuffs(*server.state().guild, update);
    return server.send(update);
}

MsgProto::MsgS2CAckMiniMap miniMap(const World& world, const GuildModel& guild,
                                   const MsgProto::MsgS2CAckRoleInfo& player) {
    MsgProto::MsgS2CAckMiniMap answer;
    if (guild.exists) {
        for (const auto& record : guild.members) {
            auto& mark = *answer.add_m_nodes();
            mark.set_m_etyp(MsgProto::SMiniMap::e_member);
            // The id is a city for a member mark but the building's m_tid for a building mark, so
            // it has to be read together with the type.
            mark.set_m_id(record.cityId);
            *mark.mutable_m_pos() = SampleGuild::member(record, player, 0).m_pos();
            // Power carries the member's rank here, not the attack value.
            mark.set_m_power(record.rank);
        }
    }
    for (const auto& building : world.builds) {
        // Without a guild both loops add nothing, and the client still gets an empty answer.
        if (!guild.exists || building.m_owner_id() != guild.id) continue;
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
    // The handler keeps a reference, so the server must outlive it; state is read at each request,
    // so a newly founded guild shows at once.
    server.onRequest<MsgProto::MsgC2SReqMiniMap>([&server](const MsgProto::MsgC2SReqMiniMap&) {
        server.send(Guild::miniMap(*server.state().world, *server.state().guild, *server.state().player));
    });
}

}  // namespace sample
