// Finding and joining a guild on the local server: the guild list (1009) and the search by name (1010), both
// answered with 1011; a guild's detail (1012 -> 1013); the recommended guilds (1044 -> 1045); and joining (1004 ->
// 1015): a full guild refuses, a guild that needs approval records the request, an open one admits the player at
// once and tells the client of its new guild (1001 kinds 0 and 1), paying the first guild's rewards, by whatever
// way the player joined, when it is the player's first (m_guild_rewardmail still 0). The server keeps the player's
// guild whole (GuildModel), and the guilds the player has left that stand on beside it: joining one of those takes it
// back as it was, joining another sample guild starts that guild's own record, and the guild left behind is kept.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <cctype>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SampleGuilds.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;

// The rewards of a first guild: the relocator, the rename card and the portrait card.
constexpr std::uint32_t kFirstGuildRewards[] = {103028, 103050, 103051};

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

// The guild records the server keeps whole: the player's guild while it stands, then those the player has left.
std::vector<const GuildModel*> kept(const GuildModel& model) {
    std::vector<const GuildModel*> all;
    if (ownStands(model)) all.push_back(&model);
    for (const GuildModel& one : model.directory.standing) all.push_back(&one);
    return all;
}

// Whether the server keeps that guild whole (it is then read from its record, not from the lists), or kept it
// until the player disbanded it.
bool isKept(const GuildModel& model, std::uint32_t id) {
    if (model.id == id) return true;
    return std::any_of(model.directory.standing.begin(), model.directory.standing.end(),
                       [id](const GuildModel& one) { return one.id == id; });
}

// The guilds that can be found, each whole: the player's own first while it stands, those the player has left,
// then the others.
std::vector<MsgProto::GuildDB> findable(SampleServer& server) {
    const GuildModel& model = *server.state().guild;
    const auto now = server.clock().unixNow();
    std::vector<MsgProto::GuildDB> all;
    for (const GuildModel* one : kept(model)) all.push_back(SampleGuild::record(*one, *server.state().player, now));
    for (const OtherGuild& other : SampleGuilds::kOthers) {
        if (!isKept(model, other.id)) all.push_back(otherRecord(other));
    }
    return all;
}

// Whether a guild that can be found carries a name for which `same` holds.
template <typename Same>
bool anyFindable(const GuildModel& model, Same same) {
    for (const GuildModel* one : kept(model)) {
        if (same(one->name, one->shortName)) return true;
    }
    return std::any_of(
        std::begin(SampleGuilds::kOthers), std::end(SampleGuilds::kOthers), [&](const OtherGuild& other) {
            return !isKept(model, other.id) && same(std::string(other.name), std::string(other.shortName));
        });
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
        if (guildId != model.id) SampleGuilds::enter(model, recordOf(guildId));
        admit();
        m_server.send(answer);
        tellNewGuild();
        payFirstGuildRewards();
    }

private:
    std::uint32_t playerId() const { return m_server.state().player->m_role().m_uid(); }

    // The record of a guild the player joins: the one kept since the player left it, else the sample guild's own,
    // begun with its members as they are.
    GuildModel recordOf(std::uint32_t guildId) {
        auto& standing = m_server.state().guild->directory.standing;
        const auto left = std::find_if(standing.begin(), standing.end(),
                                       [guildId](const GuildModel& one) { return one.id == guildId; });
        if (left != standing.end()) {
            GuildModel record = std::move(*left);
            standing.erase(left);
            return record;
        }
        const OtherGuild& other = *SampleGuilds::find(guildId);
        GuildModel record =
            SampleGuilds::newGuild(m_server.tables(), other.id, other.name, other.shortName, other.level);
        record.leaderRoleId = other.members.empty() ? 0 : other.members.front();
        record.approval = other.approval;
        for (std::size_t i = 0; i < other.members.size(); ++i) {
            GuildMemberRecord member{other.members[i], 0, rankAt(i), 0, 0};
            placeCity(*m_server.state().world, member);
            record.members.push_back(member);
        }
        return record;
    }

    void admit() {
        GuildModel& model = *m_server.state().guild;
        model.exists = true;
        if (!model.member(playerId()))
            model.members.push_back({playerId(), SamplePlayer::kCityId, MsgProto::p_usr, 0, 0});
        m_server.state().player->mutable_m_city()->set_m_gid(model.id);
        // What the player gave to another guild's technology does not come along.
        GuildTech::clearRecord(*m_server.state().player->mutable_m_city());
    }

    // The goods that the quick-join popup shows for a first guild, one of each, into the bag.
    void payFirstGuildRewards() {
        auto& city = *m_server.state().player->mutable_m_city();
        if (city.m_guild_rewardmail() != 0) return;
        city.set_m_guild_rewardmail(1);
        PlayerUpdate updates;
        for (const std::uint32_t goods : kFirstGuildRewards) Bag::give(m_server, goods, 1, updates);
        updates.send(m_server);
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
        Guild::tellHoldings(m_server);
        PlayerUpdate record;
        record.add(MsgProto::MsgS2CUpdateRoleInfo::E_GuildTech, state.player->m_city().m_guildtech());
        record.send(m_server);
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
    const std::string wanted = lowered(name);
    return anyFindable(model, [&](const std::string& held, const std::string&) { return lowered(held) == wanted; });
}

bool shortNameTaken(const GuildModel& model, const std::string& shortName) {
    if (shortName.empty()) return false;
    const std::string wanted = lowered(shortName);
    return anyFindable(model, [&](const std::string&, const std::string& held) { return lowered(held) == wanted; });
}

GuildModel newGuild(const SampleTables& tables, std::uint32_t id, const std::string& name, const std::string& shortName,
                    std::uint32_t level) {
    GuildModel guild;
    guild.id = id;
    guild.name = name;
    guild.shortName = shortName;
    guild.leaderRoleId = 0;
    guild.approval = false;
    guild.level = level;
    guild.experience = 0;
    guild.score = 0;
    guild.memberCapBuff = 0;
    guild.food = 0;
    guild.iron = 0;
    guild.crystal = 0;
    guild.members.clear();
    guild.applicants.clear();
    GuildTech::startAnew(tables, guild.tech);
    GuildBuildings::startAnew(guild.buildings);
    // Storage, reinforcements and team fights start empty as constructed.
    return guild;
}

void enter(GuildModel& model, GuildModel next) {
    GuildDirectoryState directory = std::move(model.directory);
    const bool stands = !directory.disbanded;
    GuildModel left = std::move(model);
    left.exists = false;
    left.directory = GuildDirectoryState{};
    model = std::move(next);
    directory.disbanded = false;
    if (stands) directory.standing.push_back(std::move(left));
    model.directory = std::move(directory);
}

bool nameTaken(const GuildModel& model, const std::string& name, const std::string& shortName) {
    return nameTaken(model, name) || shortNameTaken(model, shortName);
}

const GuildModel* keptGuild(const GuildModel& model, std::uint32_t guildId) {
    for (const GuildModel* one : kept(model)) {
        if (one->id == guildId) return one;
    }
    return nullptr;
}

GuildBadge badgeOf(const GuildModel& model, std::uint32_t roleId) {
    // Leaving a guild takes the player off its members, so the player is found only in the guild he is in.
    for (const GuildModel* one : kept(model)) {
        if (one->member(roleId)) return {one->id, one->name, one->shortName};
    }
    const Commander* person = SampleGuilds::person(roleId);
    // A commander of a guild the server keeps (or kept until it was disbanded) is in it only as a member.
    if (!person || person->guildId == 0 || isKept(model, person->guildId) || person->guildId == SampleGuild::kId)
        return {};
    return {person->guildId, person->guildName, person->guildShortName};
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
    // Guilds that take the player at once and have room: a full one would only refuse the quick join.
    constexpr int kRecommended = 3;
    MsgProto::MsgS2CAckRecommendedGuildList answer;
    const GuildModel& model = *server.state().guild;
    for (const auto& db : findable(server)) {
        const auto& info = db.m_info();
        if (model.exists && info.m_gid() == model.id) continue;
        if (isFull(info) || info.m_b_approval()) continue;
        *answer.add_m_guilds() = info;
        if (answer.m_guilds_size() == kRecommended) break;
    }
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
