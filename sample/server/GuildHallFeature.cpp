// The guild hall on the local server: the member list, promoting, demoting and kicking members of a lower rank,
// answering join requests, quitting and disbanding. Each change comes back to the client as guild update kinds,
// as the game's server tells them; once the player has no guild, the guild's requests change nothing.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>

#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;

std::uint32_t playerId(SampleServer& server) {
    return server.state().player->m_role().m_uid();
}

// The player's rank in the guild, or none outside it.
std::optional<MsgProto::EPower> playerRank(SampleServer& server) {
    return server.state().guild->rankOf(playerId(server));
}

// The city of a commander on the map round the player's, when there is one.
const MsgProto::WorldCity* cityOf(const World& world, std::uint32_t roleId) {
    const auto found = std::find_if(world.cities.begin(), world.cities.end(),
                                    [roleId](const auto& city) { return city.m_uroleid() == roleId; });
    return found == world.cities.end() ? nullptr : &*found;
}

MsgProto::GuildMemberReqJoin applicant(const World& world, std::uint32_t roleId) {
    MsgProto::GuildMemberReqJoin one;
    one.set_m_rid(roleId);
    if (const MsgProto::WorldCity* city = cityOf(world, roleId)) {
        one.set_m_cid(city->m_ucityid());
        one.set_m_city_lv(city->m_slevel());
    }
    if (const Commander* commander = Commanders::find(roleId)) {
        one.set_m_name(commander->name);
        one.set_m_power(commander->power);
    }
    one.set_m_isonline(true);
    return one;
}

// The player leaves the guild, by quitting or by disbanding it: the snapshot of a later login has no guild. A guild
// the player quit stands on without the player and can be found again; a disbanded one is gone.
void leave(SampleServer& server, bool disband) {
    auto& guild = *server.state().guild;
    guild.exists = false;
    guild.directory.disbanded = disband;
    const std::uint32_t self = playerId(server);
    std::erase_if(guild.members, [self](const GuildMemberRecord& one) { return one.roleId == self; });
    server.state().player->mutable_m_city()->set_m_gid(0);
}

class Hall {
public:
    explicit Hall(SampleServer& server) : m_server(server) {}

    void members() {
        if (!playerRank(m_server)) return;
        MsgProto::GuildMemberVector list;
        std::uint32_t strength = 0;
        for (const auto& record : guild().members) {
            strength += (*list.add_m_members() = member(record)).m_attack_val();
        }
        GuildUpdate update;
        SampleGuild::addKind(update, GuildUpdate::get_members, list);
        // The guild's power is its members' as they stand now, so the player's own growth since the login shows.
        SampleGuild::addNumber(update, GuildUpdate::get_power, strength);
        m_server.send(update);
    }

    void changeMode(const MsgProto::MsgC2SReqGuildChgMode& request) {
        const GuildMemberRecord* target = outranked(request.m_rid());
        if (!target) return;
        const MsgProto::EPower mode = request.m_mode();
        // Nobody is made leader this way, nor raised to a rank above the one who asks.
        if (mode != MsgProto::p_mgr && mode != MsgProto::p_usr) return;
        if (mode < *playerRank(m_server) || mode == target->rank) return;
        GuildHall::changeRank(m_server, request.m_rid(), mode);
    }

    void kick(const MsgProto::MsgC2SReqGuildKick& request) {
        if (!outranked(request.m_rids())) return;
        auto& list = guild().members;
        std::erase_if(list, [&](const auto& one) { return one.roleId == request.m_rids(); });
        GuildUpdate update;
        SampleGuild::addNumber(update, GuildUpdate::get_member_del, request.m_rids());
        SampleGuild::addNumber(update, GuildUpdate::get_member_num, static_cast<std::uint32_t>(list.size()));
        m_server.send(update);
    }

    void answerJoins(const MsgProto::MsgC2SReqGuildJoinAgree& request) {
        if (!guild().runBy(playerId(m_server))) return;
        GuildUpdate update;
        for (int i = 0; i < request.m_rids_size(); ++i)
            answerJoin(request.m_rids(i), i < request.m_ok_size() && request.m_ok(i), update);
        if (update.m_types_size() > 0) m_server.send(update);
    }

    void quit() {
        const auto rank = playerRank(m_server);
        // The leader cannot walk away from the guild; the leader disbands it.
        if (!rank || *rank == MsgProto::p_ldr) return;
        leave(m_server, false);
        GuildUpdate update;
        SampleGuild::addNumber(update, GuildUpdate::get_guild_quit, playerId(m_server));
        m_server.send(update);
    }

    void disband() {
        const auto rank = playerRank(m_server);
        if (!rank || *rank != MsgProto::p_ldr) return;
        leave(m_server, true);
        GuildUpdate update;
        SampleGuild::addNumber(update, GuildUpdate::get_guild_del, guild().id);
        m_server.send(update);
    }

private:
    GuildModel& guild() { return *m_server.state().guild; }
    MsgProto::GuildMember member(const GuildMemberRecord& record) {
        return SampleGuild::member(record, *m_server.state().player, m_server.clock().unixNow());
    }

    // The member of that role id when the player is an officer of a higher rank than his; else null.
    const GuildMemberRecord* outranked(std::uint32_t roleId) {
        const auto rank = playerRank(m_server);
        if (!rank || !GuildFounding::isOfficer(*rank) || roleId == playerId(m_server)) return nullptr;
        const GuildMemberRecord* target = guild().member(roleId);
        if (!target || target->rank <= *rank) return nullptr;
        return target;
    }

    void answerJoin(std::uint32_t roleId, bool accept, GuildUpdate& update) {
        auto& asking = guild().applicants;
        const auto found = std::find(asking.begin(), asking.end(), roleId);
        if (found == asking.end()) return;
        // A full guild takes nobody: the request stays until it is refused or a place frees.
        if (accept && guild().members.size() >= guild().memberCap()) return;
        asking.erase(found);
        SampleGuild::addNumber(update, GuildUpdate::get_joinmem_del, roleId);
        if (!accept) return;
        GuildMemberRecord record{roleId, 0, MsgProto::p_usr, 0, 0};
        if (const MsgProto::WorldCity* city = cityOf(*m_server.state().world, roleId)) {
            record.cityId = city->m_ucityid();
            record.x = city->m_pos().m_pos_from().m_x();
            record.y = city->m_pos().m_pos_from().m_y();
        }
        guild().members.push_back(record);
        SampleGuild::addKind(update, GuildUpdate::get_member_add, member(record));
        SampleGuild::addNumber(update, GuildUpdate::get_member_num, static_cast<std::uint32_t>(guild().members.size()));
    }

    SampleServer& m_server;
};

}  // namespace

namespace GuildHall {

void addLoginKinds(SampleServer& server, MsgProto::MsgS2CUpdateGuild& update) {
    const auto& state = server.state();
    SampleGuild::addKind(update, GuildUpdate::get_guild_info,
                         SampleGuild::record(*state.guild, *state.player, server.clock().unixNow()));
    MsgProto::GuildJoinVector joins;
    for (std::uint32_t roleId : state.guild->applicants) *joins.add_m_joins() = applicant(*state.world, roleId);
    SampleGuild::addKind(update, GuildUpdate::get_joinmems, joins);
    addBuffs(*state.guild, update);
}

void addBuffs(const GuildModel& guild, MsgProto::MsgS2CUpdateGuild& update) {
    MsgProto::SBufferNodeList buffs;
    auto& cap = *buffs.add_m_buffnode();
    cap.set_m_etype(MsgProto::guild_member_max);
    cap.set_m_val(guild.memberCapBuff);
    auto& banners = *buffs.add_m_buffnode();
    banners.set_m_etype(MsgProto::guild_buildflg_num);
    banners.set_m_val(SampleGuild::kBannerLimitBuff);
    SampleGuild::addKind(update, GuildUpdate::get_guild_buffer_all, buffs);
}

bool changeRank(SampleServer& server, std::uint32_t roleId, int rank) {
    const auto held = server.lock();
    auto& guild = *server.state().guild;
    GuildMemberRecord* target = guild.exists ? guild.member(roleId) : nullptr;
    if (!target || !MsgProto::EPower_IsValid(rank)) return false;
    target->rank = static_cast<MsgProto::EPower>(rank);
    GuildUpdate update;
    SampleGuild::addKind(update, GuildUpdate::get_member_update,
                         SampleGuild::member(*target, *server.state().player, server.clock().unixNow()));
    // The player's own rank is also told apart, for what reads it from the guild's summary.
    if (roleId == playerId(server))
        SampleGuild::addNumber(update, GuildUpdate::get_guild_mypower, static_cast<std::uint32_t>(rank));
    server.send(update);
    return true;
}

}  // namespace GuildHall

void installGuildHall(SampleServer& server) {
    auto hall = std::make_shared<Hall>(server);
    server.onRequest<MsgProto::MsgC2SReqGuildMemberUI>([hall](const auto&) { hall->members(); });
    server.onRequest<MsgProto::MsgC2SReqGuildChgMode>([hall](const auto& request) { hall->changeMode(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildKick>([hall](const auto& request) { hall->kick(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildJoinAgree>([hall](const auto& request) { hall->answerJoins(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildQuit>([hall](const auto&) { hall->quit(); });
    server.onRequest<MsgProto::MsgC2SReqGuildDel>([hall](const auto&) { hall->disband(); });
}

}  // namespace sample
