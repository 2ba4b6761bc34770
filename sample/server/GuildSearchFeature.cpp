// Finding and joining a guild on the local server: the guild list (1009) and the search by name (1010), both
// answered with 1011; a guild's detail (1012 -> 1013); the recommended guilds (1044 -> 1045); and joining (1004 ->
// 1015): a full guild refuses, a guild that needs approval records the request, an open one admits the player at
// once and tells the client of its new guild (1001 kinds 0 and 1). The server keeps one guild whole, the player's
// (GuildModel): joining another guild turns that record into the guild joined.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <cctype>

#include "server/Features.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool holds(const std::string& name, const std::string& part) {
    return lowered(name).find(lowered(part)) != std::string::npos;
}

// The player's own guild can be found while the player is in it, and after the player left it unless it was
// disbanded.
bool ownStands(const GuildModel& model) {
    return model.exists || !model.directory.disbanded;
}

MsgProto::EPower rankAt(std::size_t index) {
    return index == 0 ? MsgProto::p_ldr : index == 1 ? MsgProto::p_mgr : MsgProto::p_usr;
}

MsgProto::GuildMember folkMember(std::uint32_t roleId, MsgProto::EPower rank) {
    MsgProto::GuildMember one;
    one.set_m_rid(roleId);
    one.set_m_power(rank);
    one.set_m_isonline(true);
    if (const Commander* person = SampleGuilds::person(roleId)) {
        one.set_m_name(person->name);
        one.set_m_attack_val(person->power);
        one.set_m_avatar(person->avatar);
    }
    return one;
}

MsgProto::GuildDB otherRecord(const OtherGuild& other) {
    MsgProto::GuildDB db;
    auto& info = *db.mutable_m_info();
    info.set_m_gid(other.id);
    info.set_m_name(other.name);
    info.set_m_short_name(other.shortName);
    info.set_m_desc(other.manifesto);
    info.set_m_lv(other.level);
    info.set_m_lang(other.language);
    info.set_m_b_approval(other.approval);
    info.set_m_maxnum(other.maxMembers);
    info.set_m_curnum(static_cast<std::uint32_t>(other.members.size()));
    std::uint32_t strength = 0;
    for (std::size_t i = 0; i < other.members.size(); ++i) {
        auto& one = *db.add_m_members() = folkMember(other.members[i], rankAt(i));
        strength += one.m_attack_val();
        if (i == 0) *info.mutable_m_leader() = one;
    }
    info.set_m_power(strength);
    return db;
}

// The guilds that can be found, each whole: the player's own first while it stands, then the others.
std::vector<MsgProto::GuildDB> findable(SampleServer& server) {
    const GuildModel& model = *server.state().guild;
    std::vector<MsgProto::GuildDB> all;
    if (ownStands(model)) all.push_back(SampleGuild::record(model, *server.state().player, server.clock().unixNow()));
    for (const OtherGuild& other : SampleGuilds::kOthers) {
        if (other.id != model.id) all.push_back(otherRecord(other));
    }
    return all;
}

bool isFull(const MsgProto::GuildBaseInfo& info) {
    return info.m_curnum() >= info.m_maxnum();
}

// Where a commander's city stands on the map round the player's; members without one keep 0.
void placeCity(const World& world, GuildMemberRecord& record) {
    for (const auto& city : world.cities) {
        if (city.m_uroleid() != record.roleId) continue;
        record.cityId = city.m_ucityid();
        record.x = city.m_pos().m_pos_from().m_x();
        record.y = city.m_pos().m_pos_from().m_y();
        return;
    }
}

class Joining {
public:
    explicit Joining(SampleServer& server) : m_server(server) {}

    void join(std::uint32_t guildId) {
        MsgProto::MsgS2CAckGuildJoin answer;
        answer.set_m_gid(guildId);
        answer.set_m_succ(false);
        GuildModel& model = *m_server.state().guild;
        const auto guilds = findable(m_server);
        const auto found = std::find_if(guilds.begin(), guilds.end(),
                                        [guildId](const auto& db) { return db.m_info().m_gid() == guildId; });
        // A player in a guild joins no other; an unknown or full guild takes nobody.
        if (model.exists || found == guilds.end() || isFull(found->m_info())) {
            m_server.send(answer);
            return;
        }
        answer.set_m_succ(true);
        auto& asked = model.directory.askedToJoin;
        if (found->m_info().m_b_approval()) {
            if (std::find(asked.begin(), asked.end(), guildId) == asked.end()) asked.push_back(guildId);
            m_server.send(answer);
            return;
        }
        std::erase(asked, guildId);
        if (guildId != model.id) becomeOther(*SampleGuilds::find(guildId));
        admit();
        m_server.send(answer);
        tellNewGuild();
    }

private:
    std::uint32_t playerId() const { return m_server.state().player->m_role().m_uid(); }

    // The player's guild record becomes the guild joined, with its members as they are.
    void becomeOther(const OtherGuild& other) {
        GuildModel& model = *m_server.state().guild;
        model.id = other.id;
        model.name = other.name;
        model.shortName = other.shortName;
        model.leaderRoleId = other.members.empty() ? 0 : other.members.front();
        model.approval = other.approval;
        model.level = other.level;
        model.applicants.clear();
        model.members.clear();
        for (std::size_t i = 0; i < other.members.size(); ++i) {
            GuildMemberRecord record{other.members[i], 0, rankAt(i), 0, 0};
            placeCity(*m_server.state().world, record);
            model.members.push_back(record);
        }
        model.directory.disbanded = false;
    }

    void admit() {
        GuildModel& model = *m_server.state().guild;
        model.exists = true;
        if (!model.member(playerId()))
            model.members.push_back({playerId(), SamplePlayer::kCityId, MsgProto::p_usr, 0, 0});
        m_server.state().player->mutable_m_city()->set_m_gid(model.id);
    }

    void tellNewGuild() {
        const auto& state = m_server.state();
        const auto now = m_server.clock().unixNow();
        GuildUpdate update;
        SampleGuild::addKind(update, GuildUpdate::get_guild_info,
                             SampleGuild::record(*state.guild, *state.player, now));
        MsgProto::GuildMemberVector members;
        for (const auto& record : state.guild->members)
            *members.add_m_members() = SampleGuild::member(record, *state.player, now);
        SampleGuild::addKind(update, GuildUpdate::get_members, members);
        m_server.send(update);
    }

    SampleServer& m_server;
};

}  // namespace

namespace SampleGuilds {

const OtherGuild* find(std::uint32_t id) {
    for (const OtherGuild& other : kOthers) {
        if (other.id == id) return &other;
    }
    return nullptr;
}

bool nameTaken(const GuildModel& model, const std::string& name) {
    if (ownStands(model) && lowered(model.name) == lowered(name)) return true;
    return std::any_of(std::begin(kOthers), std::end(kOthers), [&](const OtherGuild& other) {
        return other.id != model.id && lowered(other.name) == lowered(name);
    });
}

bool shortNameTaken(const GuildModel& model, const std::string& shortName) {
    if (shortName.empty()) return false;
    if (ownStands(model) && lowered(model.shortName) == lowered(shortName)) return true;
    return std::any_of(std::begin(kOthers), std::end(kOthers), [&](const OtherGuild& other) {
        return other.id != model.id && lowered(other.shortName) == lowered(shortName);
    });
}

bool nameTaken(const GuildModel& model, const std::string& name, const std::string& shortName) {
    return nameTaken(model, name) || shortNameTaken(model, shortName);
}

void startWithoutGuild(SampleServer& server) {
    const auto held = server.lock();
    GuildModel& model = *server.state().guild;
    const std::uint32_t self = server.state().player->m_role().m_uid();
    model.exists = false;
    std::erase_if(model.members, [self](const GuildMemberRecord& one) { return one.roleId == self; });
    model.leaderRoleId = Commanders::kMemberRoleId;
    if (GuildMemberRecord* leader = model.member(Commanders::kMemberRoleId)) leader->rank = MsgProto::p_ldr;
    auto& city = *server.state().player->mutable_m_city();
    city.set_m_gid(0);
    city.set_m_guild_rewardmail(0);
}

MsgProto::MsgS2CAckGuildList list(SampleServer& server, const std::string* nameHolds) {
    MsgProto::MsgS2CAckGuildList answer;
    for (const auto& db : findable(server)) {
        if (!nameHolds || holds(db.m_info().m_name(), *nameHolds)) *answer.add_m_guilds() = db.m_info();
    }
    for (const std::uint32_t id : server.state().guild->directory.askedToJoin) answer.add_m_ids(id);
    return answer;
}

MsgProto::MsgS2CAckGuildInfo detail(SampleServer& server, std::uint32_t guildId) {
    MsgProto::MsgS2CAckGuildInfo answer;
    for (const auto& db : findable(server)) {
        if (db.m_info().m_gid() == guildId) *answer.mutable_m_guild() = db;
    }
    return answer;
}

MsgProto::MsgS2CAckRecommendedGuildList recommended(SampleServer& server) {
    constexpr int kOpenOnes = 2;
    MsgProto::MsgS2CAckRecommendedGuildList answer;
    const GuildModel& model = *server.state().guild;
    int open = 0;
    const MsgProto::GuildBaseInfo* full = nullptr;
    const auto guilds = findable(server);
    for (const auto& db : guilds) {
        const auto& info = db.m_info();
        if (model.exists && info.m_gid() == model.id) continue;
        if (isFull(info)) {
            if (!full) full = &info;
        } else if (!info.m_b_approval() && open < kOpenOnes) {
            *answer.add_m_guilds() = info;
            ++open;
        }
    }
    if (full) *answer.add_m_guilds() = *full;
    return answer;
}

}  // namespace SampleGuilds

void installGuildSearch(SampleServer& server) {
    auto joining = std::make_shared<Joining>(server);
    server.onRequest<MsgProto::MsgC2SReqGuildList>(
        [&server](const auto&) { server.send(SampleGuilds::list(server, nullptr)); });
    server.onRequest<MsgProto::MsgC2SReqFindGuildInfo>([&server](const MsgProto::MsgC2SReqFindGuildInfo& request) {
        server.send(SampleGuilds::list(server, &request.m_name()));
    });
    server.onRequest<MsgProto::MsgC2SReqGuildInfo>([&server](const MsgProto::MsgC2SReqGuildInfo& request) {
        server.send(SampleGuilds::detail(server, request.m_gid()));
    });
    server.onRequest<MsgProto::MsgC2SReqRecommendedGuildList>(
        [&server](const auto&) { server.send(SampleGuilds::recommended(server)); });
    server.onRequest<MsgProto::MsgC2SReqGuildJoin>(
        [joining](const MsgProto::MsgC2SReqGuildJoin& request) { joining->join(request.m_gid()); });
}

}  // namespace sample
