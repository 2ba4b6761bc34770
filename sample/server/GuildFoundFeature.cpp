// Founding a guild and changing its settings on the local server: a player outside any guild whose main base has
// reached "Guild_NewLv" founds one and leads it (1002, told back as the guild's record and its members); the new
// guild starts empty, and the guild the player left stands on. The leader or a manager switches the approval of
// join requests (1022) and changes the short name (1023). A name held by another guild or refused as a player's
// name would be (NameRules.cpp), a malformed short name or a player without the rank gets an error notice and
// changes nothing. A short name is three ASCII letters or digits, which nothing the name rules refuse can be.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample {

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
using Error = MsgProto::MsgS2CNotifyError;

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::uint32_t playerId(SampleServer& server) {
    return server.state().player->m_role().m_uid();
}

// The player's rank in the guild, or null outside it.
const MsgProto::EPower* playerRank(SampleServer& server) {
    const GuildModel& guild = *server.state().guild;
    return guild.rankOf(playerId(server)) ? &guild.member(playerId(server))->rank : nullptr;
}

class Founding {
public:
    explicit Founding(SampleServer& server) : m_server(server) {}

    void found(const MsgProto::MsgC2SReqGuildNew& request) {
        const auto& tables = m_server.tables();
        const GuildFounding::Limits limits{tables.initialValue(Names::kMaxCharactersKey, Names::kDefaultMaxCharacters),
                                           tables.initialValue("Guild_NewLv", 0)};
        auto& player = *m_server.state().player;
        const std::uint32_t refused = GuildFounding::refusal(
            *m_server.state().guild, request.m_name(), request.m_short_name(), player.m_city().m_utableid(), limits);
        if (refused != 0) {
            ErrorNotice::send(m_server, refused);
            return;
        }
        GuildModel& guild = *m_server.state().guild;
        SampleGuilds::enter(guild, SampleGuilds::newGuild(tables, GuildFounding::kFoundedId, request.m_name(),
                                                          request.m_short_name(), GuildFounding::kFoundedLevel));
        guild.exists = true;
        guild.leaderRoleId = playerId(m_server);
        GuildMemberRecord leader = SampleGuild::kMembers[0];
        leader.roleId = playerId(m_server);
        leader.rank = MsgProto::p_ldr;
        guild.members = {leader};
        player.mutable_m_city()->set_m_gid(guild.id);
        GuildTech::clearRecord(*player.mutable_m_city());

        const auto now = m_server.clock().unixNow();
        GuildUpdate update;
        SampleGuild::addKind(update, GuildUpdate::get_guild_info,
                             SampleGuild::record(guild, *m_server.state().player, now));
        MsgProto::GuildMemberVector members;
        for (const auto& one : guild.members)
            *members.add_m_members() = SampleGuild::member(one, *m_server.state().player, now);
        SampleGuild::addKind(update, GuildUpdate::get_members, members);
        m_server.send(update);
        Guild::tellHoldings(m_server);
        PlayerUpdate record;
        record.add(MsgProto::MsgS2CUpdateRoleInfo::E_GuildTech, player.m_city().m_guildtech());
        record.send(m_server);
    }

    void changeApproval(const MsgProto::MsgC2SReqChgApproval& request) {
        if (!m_server.state().guild->runBy(playerId(m_server))) {
            ErrorNotice::send(m_server, Error::E_Guild_Permission);
            return;
        }
        m_server.state().guild->approval = request.m_b_approval();
        GuildUpdate update;
        update.add_m_types(GuildUpdate::get_b_approval);
        update.add_m_values(std::string(1, request.m_b_approval() ? '\1' : '\0'));
        m_server.send(update);
    }

    void changeShortName(const MsgProto::MsgC2SReqGuildShortName& request) {
        const std::uint32_t refused =
            GuildFounding::shortNameRefusal(*m_server.state().guild, playerRank(m_server), request.m_short_name());
        if (refused != 0) {
            ErrorNotice::send(m_server, refused);
            return;
        }
        m_server.state().guild->shortName = request.m_short_name();
        GuildUpdate update;
        update.add_m_types(GuildUpdate::get_short_name);
        update.add_m_values(request.m_short_name());
        m_server.send(update);
    }

private:
    SampleServer& m_server;
};

}  // namespace

namespace GuildFounding {

bool isOfficer(MsgProto::EPower rank) {
    return rank == MsgProto::p_ldr || rank == MsgProto::p_mgr;
}

bool isShortNameWellFormed(const std::string& shortName) {
    return shortName.size() == kShortNameBytes && std::all_of(shortName.begin(), shortName.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80;
           });
}

std::uint32_t refusal(const GuildModel& guild, const std::string& name, const std::string& shortName,
                      std::uint32_t mainBaseLevel, const Limits& limits) {
    if (guild.exists) return Error::E_GuildJoin_JoinOther;
    if (mainBaseLevel < limits.mainBaseLevel) return Error::E_GuildNew_CityLv;
    if (const std::uint32_t refused = Names::refusal(name, limits.nameCharacters)) return refused;
    if (!isShortNameWellFormed(shortName)) return Error::E_Guild_ShortName_Illegal;
    if (SampleGuilds::nameTaken(guild, name)) return Error::E_GuildName_Exist;
    if (SampleGuilds::shortNameTaken(guild, shortName)) return Error::E_Guild_ShortName_Exist;
    return 0;
}

std::uint32_t shortNameRefusal(const GuildModel& guild, const MsgProto::EPower* rank, const std::string& shortName) {
    if (!rank) return Error::E_Guild_ShortName_NoInGuild;
    if (!isOfficer(*rank)) return Error::E_Guild_ShortName_NoPower;
    if (!isShortNameWellFormed(shortName)) return Error::E_Guild_ShortName_Illegal;
    // The guild's own short name is its own to keep.
    if (sameIgnoringCase(shortName, guild.shortName)) return 0;
    if (SampleGuilds::shortNameTaken(guild, shortName)) return Error::E_Guild_ShortName_Exist;
    return 0;
}

}  // namespace GuildFounding

void installGuildFounding(SampleServer& server) {
    auto founding = std::make_shared<Founding>(server);
    server.onRequest<MsgProto::MsgC2SReqGuildNew>([founding](const auto& request) { founding->found(request); });
    server.onRequest<MsgProto::MsgC2SReqChgApproval>(
        [founding](const auto& request) { founding->changeApproval(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildShortName>(
        [founding](const auto& request) { founding->changeShortName(request); });
}

}  // namespace sample
