// The guild's storage: its goods (1038 -> 1039), its two logs from a given id on (1040 -> 1041) and handing one
// goods to a member (1042 -> 1043, or the error notice of a rank without the right, a member unknown or goods
// not held). A player outside the guild is shown an empty storage and empty logs.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <utility>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/GuildStorage.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"

namespace sample {

namespace {

constexpr std::uint32_t kHour = 3600;
// The rank that may hand goods out at most: leader 0, manager 1.
constexpr std::uint32_t kLastAllottingRank = MsgProto::p_mgr;

// One seeded kill for the log. hoursAgo is counted back from the time given to seed, and the
// killer and the assists are role ids that commanderName turns into names when the entry is
// written.
struct Kill {
    std::uint32_t bossId;
    const char* boss;
    std::uint32_t killerId;
    std::uint32_t hoursAgo;
    std::vector<std::uint32_t> assists;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> drops;
};

// Built once, on the first call, and shared afterwards. The rows run from the oldest kill to the
// newest (30, 6, then 2 hours ago), and seed numbers them in that order, so a higher log id also
// means a later time.
const std::vector<Kill>& kills() {
    static const std::vector<Kill> all = {
        {1, "Void Leviathan", Commanders::kOfficerRoleId, 30, {Commanders::kMemberRoleId}, {{101001, 2}}},
        {2,
         "Star Devourer",
         Commanders::kMemberRoleId,
         6,
         {Commanders::kOfficerRoleId, Commanders::kPilotRoleId, SampleGuild::kLeaderRoleId},
         {{104001, 4}, {101001, 1}, {106001, 5}}},
        {1, "Void Leviathan", Commanders::kPilotRoleId, 2, {}, {{105002, 1}, {103028, 1}}},
    };
    return all;
}

// The leader's role id stands for the player here, so its name comes from the caller rather than
// from Commanders. A role id that Commanders does not know yields an empty name.
std::string commanderName(std::uint32_t roleId, const std::string& playerName) {
    if (roleId == SampleGuild::kLeaderRoleId) return playerName;
    const Commander* commander = Commanders::find(roleId);
    return commander ? commander->name : std::string();
}

void setName(MsgProto::NameData& into, std::uint32_t id, const std::string& name) {
    into.set_m_id(id);
    into.set_m_name(name);
}

// Appends an entry holding the fields that both logs share and takes the next id from the
// storage's counter. The caller fills in the rest through the returned reference, which points
// into storage.log, so finish one entry before adding another.
MsgProto::GuildLogData& newEntry(GuildStorage& storage, MsgProto::GuildLogType type, std::uint64_t time) {
    auto& entry = storage.log.emplace_back();
    entry.set_m_type(type);
    entry.set_m_id(storage.nextLogId++);
    entry.set_m_time(static_cast<std::uint32_t>(time));
    return entry;
}

// Maps the log a client asks for to the type its entries carry. Any request type other than
// et_guild_log_out selects the kill log.
MsgProto::GuildLogType kindOf(MsgProto::GuildLogReqType type) {
    return type == MsgProto::et_guild_log_out ? MsgProto::et_item_allot : MsgProto::et_item_kill_monster;
}

// The guild's members as the hall keeps them (ranks change while the server runs); an unknown role id gives none.
std::pair<bool, GuildBag::Person> member(GuildModel& guild, std::uint32_t roleId, const std::string& playerName) {
    if (!guild.member(roleId)) return {false, {0, {}}};
    return {true, {roleId, commanderName(roleId, playerName)}};
}

std::uint32_t rankOf(GuildModel& guild, std::uint32_t roleId) {
    // A role without a record in the guild counts as p_usr, so the caller gets a rank to compare
    // without testing for null.
    const auto* record = guild.member(roleId);
    return static_cast<std::uint32_t>(record ? record->rank : MsgProto::p_usr);
}

}  // namespace

// Replaces the whole storage, so earlier goods and log entries are lost and the log ids start
// over. giver is the name shown wherever the leader's role id appears.
void GuildBag::seed(GuildStorage& storage, std::uint64_t now, const std::string& giver) {
    storage = GuildStorage{};
    storage.goods = {{101001, 3}, {102002, 2}, {103028, 1}, {104001, 4}, {105002, 1}, {106001, 5}};
    for (const Kill& kill : kills()) {
        // The kill's time is now minus whole hours: 30 hours ago is now - 108000. The subtraction
        // is unsigned, so now has to be larger than the oldest offset.
        auto& entry = newEntry(storage, MsgProto::et_item_kill_monster, now - kill.hoursAgo * kHour);
        setName(*entry.mutable_m_from(), kill.bossId, kill.boss);
        setName(*entry.mutable_m_killer(), kill.killerId, commanderName(kill.killerId, giver));
        for (const std::uint32_t assist : kill.assists) {
            setName(*entry.add_m_assists(), assist, commanderName(assist, giver));
        }
        for (const auto& [item, count] : kill.drops) {
            auto& drop = *entry.add_m_drops_vec();
            drop.set_m_ukey(item);
            drop.set_m_uvalue(count);
        }
    }
    // Written after the kills and dated one hour ago, later than the newest kill at two hours, so
    // ids and times still rise together.
    auto& handed = newEntry(storage, MsgProto::et_item_allot, now - kHour);
    handed.set_m_item_id(102002);
    handed.set_m_num(1);
    setName(*handed.mutable_m_allot_from(), SampleGuild::kLeaderRoleId, giver);
    setName(*handed.mutable_m_alloter_to(), Commanders::kMemberRoleId, commanderName(Commanders::kMemberRoleId, giver));
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> GuildBag::goodsList(const GuildStorage& storage) {
    return {storage.goods.begin(), storage.goods.end()};
}

// Copies the matching entries in log order, oldest first. The comparison is strict: a client that
// passes the last id it holds gets what came later, without that entry again.
std::vector<MsgProto::GuildLogData> GuildBag::entriesAfter(const GuildStorage& storage, MsgProto::GuildLogReqType type,
                                                           std::uint32_t after) {
    std::vector<MsgProto::GuildLogData> found;
    for (const auto& entry : storage.log) {
        if (entry.m_type() == kindOf(type) && entry.m_id() > after) found.push_back(entry);
    }
    return found;
}

// Returns 0 on success or the error code for the client. The tests run in the order rank,
// receiver, goods, and storage is untouched until they have all passed, so a refusal leaves
// neither a changed count nor a log entry.
std::uint32_t GuildBag::allot(GuildStorage& storage, std::uint32_t giverRank, const Person& giver,
                              const Person& receiver, std::uint32_t itemId, std::uint32_t count, std::uint64_t now) {
    if (giverRank > kLastAllottingRank) return kNoAllotPermission;
    if (receiver.roleId == 0) return kNoSuchMember;
    const auto held = storage.goods.find(itemId);
    // A count of zero is refused like missing goods. With 4 of 104001 held, asking for 5 is
    // refused, while asking for 4 passes and empties the slot.
    if (count == 0 || held == storage.goods.end() || held->second < count) return kNoItemNum;
    held->second -= count;
    // An emptied slot is erased, so the storage list does not show goods with a count of zero.
    if (held->second == 0) storage.goods.erase(held);
    auto& entry = newEntry(storage, MsgProto::et_item_allot, now);
    entry.set_m_item_id(itemId);
    entry.set_m_num(count);
    setName(*entry.mutable_m_allot_from(), giver.roleId, giver.name);
    setName(*entry.mutable_m_alloter_to(), receiver.roleId, receiver.name);
    return 0;
}

namespace {

// Whether the player belongs to the guild whose storage this is, by the guild's record as it stands.
bool isMember(SampleServer& server) {
    return server.state().guild->hasMember(server.state().player->m_role().m_uid());
}

}  // namespace

void installGuildBag(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqGuildStorage>([&server](const MsgProto::MsgC2SReqGuildStorage&) {
        MsgProto::MsgS2CAckGuildStorage answer;
        if (!isMember(server)) {
            server.send(answer);
            return;
        }
        for (const auto& [item, count] : GuildBag::goodsList(server.state().guild->storage)) {
            auto& pair = *answer.add_m_items();
            pair.set_m_ukey(item);
            pair.set_m_uvalue(count);
        }
        server.send(answer);
    });
    server.onRequest<MsgProto::MsgC2SReqGuildLogList>([&server](const MsgProto::MsgC2SReqGuildLogList& request) {
        MsgProto::MsgS2CAckGuildLogList answer;
        // Set before the membership test, so that the empty answer to an outsider also names the
        // log it belongs to.
        answer.set_m_type(request.m_type());
        if (!isMember(server)) {
            server.send(answer);
            return;
        }
        for (const auto& entry :
             GuildBag::entriesAfter(server.state().guild->storage, request.m_type(), request.m_id()))
            *answer.add_m_logs() = entry;
        server.send(answer);
    });
    server.onRequest<MsgProto::MsgC2SReqGuildItemAllot>([&server](const MsgProto::MsgC2SReqGuildItemAllot& request) {
        const auto& role = server.state().player->m_role();
        const std::string& playerName = role.m_strname();
        const GuildBag::Person giver{role.m_uid(), playerName};
        auto& guild = *server.state().guild;
        const auto [known, receiver] = member(guild, request.m_rid(), playerName);
        // An unknown receiver is passed on as role id 0, which allot turns into kNoSuchMember.
        // Because allot tests the rank first, a giver without the right hears about the rank even
        // when the receiver is unknown too.
        const std::uint32_t refused = GuildBag::allot(guild.storage, rankOf(guild, role.m_uid()), giver,
                                                      known ? receiver : GuildBag::Person{0, {}}, request.m_itemid(),
                                                      request.m_num(), server.clock().unixNow());
        if (refused != 0) {
            ErrorNotice::send(server, refused);
            return;
        }
        // The answer repeats the request's values. The new log entry is not part of it; the client
        // gets that by asking for the log.
        MsgProto::MsgS2CAckGuildItemAllot answer;
        answer.set_m_itemid(request.m_itemid());
        answer.set_m_num(request.m_num());
        answer.set_m_rid(request.m_rid());
        server.send(answer);
    });
}

}  // namespace sample
