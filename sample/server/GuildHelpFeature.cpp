// Reinforcements between the guild's members: the armies stationed at the player's city (1912 -> 1913) and
// sending one home (1914 -> 1915), what a target accepts (1916 -> 1917: a member's city, a turret that takes none,
// a city outside the guild refused with error 85) and the city's history (1918 -> 1919). The player's own
// reinforcement is a march (201 with dt_guild_helper, WorldMarches.cpp) that stays in the member's city and is
// counted there.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/GuildHelp.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"

namespace sample {

namespace {

using Target = MsgProto::MsgC2SReqHelpDstInfo;

struct Troop {
    std::uint32_t id;
    std::uint32_t count;
};

// For an army stationed at the player's city, `cityId` is the city it came from, not the one it
// stands in; kick() finds the army by it.
MsgProto::GuildHelperInfo helper(const Commander& who, std::uint32_t cityId, std::uint32_t armyId,
                                 std::initializer_list<Troop> troops) {
    MsgProto::GuildHelperInfo info;
    info.set_m_cid(cityId);
    info.set_m_aid(armyId);
    info.set_m_name(who.name);
    info.set_m_avatar(who.avatar);
    for (const Troop& troop : troops) {
        auto& soldier = *info.add_m_soldier();
        soldier.set_m_usoldierid(troop.id);
        soldier.set_m_usoldiernum(troop.count);
    }
    return info;
}

// Adds up all soldier kinds of one army: the member's seven kinds in seed() give 120 + 80 + 60 +
// 40 + 30 + 25 + 15 = 370.
std::uint32_t soldiersOf(const MsgProto::GuildHelperInfo& info) {
    std::uint32_t sum = 0;
    for (const auto& soldier : info.m_soldier()) sum += soldier.m_usoldiernum();
    return sum;
}

// Keeps no data of its own: each request reads the guild's help state afresh, so what arrived()
// and left() change shows in the next answer.
class HelpFeature {
public:
    explicit HelpFeature(SampleServer& server) : m_server(server) {}

    void list() {
        MsgProto::MsgS2CAckHelperList answer;
        for (const auto& info : state().atHome) *answer.add_m_infos() = info;
        // Counts armies, not soldiers: after seed() this is 2 out of 5.
        answer.set_m_cur_num(static_cast<std::uint32_t>(state().atHome.size()));
        answer.set_m_sum_num(GuildHelp::kCityLimit);
        m_server.send(answer);
    }

    // Sends home the first army that came from that city. When none did, the state stays as it is
    // and the answer still goes out with the city asked for.
    void kick(std::uint32_t cityId) {
        auto& home = state().atHome;
        const auto found =
            std::find_if(home.begin(), home.end(), [cityId](const auto& info) { return info.m_cid() == cityId; });
        if (found != home.end()) home.erase(found);
        MsgProto::MsgS2CAckKickHelper answer;
        answer.set_m_cid(cityId);
        m_server.send(answer);
    }

    void target(const Target& request) {
        MsgProto::MsgS2CAckHelpDstInfo answer;
        switch (request.m_etype()) {
            case Target::dt_city: {
                // The player's own city has to be handled before the membership check, since
                // isMemberCity() is false for it and the request would end in the error.
                if (request.m_id() == SamplePlayer::kCityId) {
                    for (const auto& info : state().atHome) *answer.add_m_infos() = info;
                    answer.set_m_cur_num(static_cast<std::uint32_t>(state().atHome.size()));
                    answer.set_m_sum_num(GuildHelp::kCityLimit);
                    break;
                }
                if (!GuildHelp::isMemberCity(guild(), request.m_id())) {
                    ErrorNotice::send(m_server, GuildHelp::kNotAFriend);
                    // Returns instead of breaking, so that the error notice isn't followed by an
                    // answer.
                    return;
                }
                // Only the player's own armies are known for another member's city, so the count
                // covers those alone.
                std::uint32_t count = 0;
                for (const auto& info : state().abroad) {
                    if (info.m_cid() != request.m_id()) continue;
                    auto& shown = *answer.add_m_infos() = info;
                    // In `abroad` the city id is where the army stands, while the answer gives
                    // where it came from, as `atHome` does. Only the copy in the answer is
                    // changed; the stored entry keeps its city, which the test above compares.
                    shown.set_m_cid(SamplePlayer::kCityId);
                    ++count;
                }
                answer.set_m_cur_num(count);
                answer.set_m_sum_num(GuildHelp::kCityLimit);
                break;
            }
            case Target::dt_tower: answer.set_m_sum_num(0); break;
            case Target::dt_guildbuild: answer.set_m_sum_num(GuildHelp::kGuildBuildingLimit); break;
        }
        m_server.send(answer);
    }

    void history() {
        MsgProto::MsgS2CAckHelperHistoryList answer;
        auto& list = *answer.mutable_m_infos();
        for (const auto& entry : state().history) *list.add_m_infos() = entry;
        m_server.send(answer);
    }

private:
    GuildModel& guild() const { return *m_server.state().guild; }
    GuildHelpState& state() const { return guild().help; }

    SampleServer& m_server;
};

}  // namespace

// Replaces `atHome` and `history` but leaves `abroad` alone. If the member or the officer isn't
// found, it returns before anything is cleared.
void GuildHelp::seed(GuildHelpState& state, std::uint64_t now) {
    const Commander* member = Commanders::find(Commanders::kMemberRoleId);
    const Commander* officer = Commanders::find(Commanders::kOfficerRoleId);
    if (!member || !officer) return;
    state.atHome.clear();
    state.atHome.push_back(helper(
        *member, 20003, 81001, {{1001, 120}, {1002, 80}, {2001, 60}, {3001, 40}, {4001, 30}, {5001, 25}, {6001, 15}}));
    state.atHome.push_back(helper(*officer, SampleGuild::kOfficerCityId, 81002, {{1001, 200}, {2002, 90}}));
    state.history.clear();
    // Listed newest first, the order the history keeps, as entries are appended one by one; the
    // last lies 60 * 26 = 1560 minutes back.
    const struct {
        const Commander* who;
        std::uint32_t cityId;
        std::uint32_t armyId;
        std::uint32_t minutesAgo;
    } past[] = {{member, 20003, 81001, 5},
                {officer, SampleGuild::kOfficerCityId, 81002, 12},
                {Commanders::find(Commanders::kPilotRoleId), SampleGuild::kPilotCityId, 80907, 95},
                {member, 20003, 80851, 60 * 26}};
    for (const auto& one : past) {
        if (!one.who) continue;
        auto& entry = state.history.emplace_back();
        entry.set_m_cid(one.cityId);
        entry.set_m_aid(one.armyId);
        entry.set_m_name(one.who->name);
        entry.set_m_avatar(one.who->avatar);
        const auto stationed = std::find_if(state.atHome.begin(), state.atHome.end(),
                                            [&](const auto& info) { return info.m_aid() == one.armyId; });
        // An army still stationed shows its real strength, so `atHome` must be filled first: 81001
        // gives 370 and 81002 gives 200 + 90 = 290. The two older armies are not there and get
        // 150.
        entry.set_m_num(stationed != state.atHome.end() ? soldiersOf(*stationed) : 150);
        // The subtraction is unsigned, so the age is capped at `now`: with `now` at 200, five
        // minutes (300 seconds) give 0 instead of wrapping round to a huge time.
        entry.set_m_time(static_cast<std::uint32_t>(now - std::min<std::uint64_t>(now, one.minutesAgo * 60ull)));
    }
}

// The `exists` test is needed because leaving the guild removes only the player's record; the
// other members stay listed and their cities would still match.
bool GuildHelp::isMemberCity(const GuildModel& guild, std::uint32_t cityId) {
    if (!guild.exists || cityId == SamplePlayer::kCityId) return false;
    return std::any_of(guild.members.begin(), guild.members.end(),
                       [cityId](const GuildMemberRecord& member) { return member.cityId == cityId; });
}

// Here the entry's city is the one the army stands in. The caller passes the name and avatar,
// since the army's own data isn't asked for them.
void GuildHelp::arrived(GuildHelpState& state, std::uint32_t cityId, const MsgProto::RoleArmy& army,
                        const std::string& name, std::uint32_t avatar) {
    auto& info = state.abroad.emplace_back();
    info.set_m_cid(cityId);
    // left() finds the entry again by this id, so it must be given the same one.
    info.set_m_aid(army.m_move().m_uarmyid());
    info.set_m_name(name);
    info.set_m_avatar(avatar);
    *info.mutable_m_soldier() = army.m_soldier();
}

// Erases every entry with that army id and reports whether there was one, so a second call for the
// same army returns false.
bool GuildHelp::left(GuildHelpState& state, std::uint32_t armyId) {
    return std::erase_if(state.abroad, [armyId](const auto& info) { return info.m_aid() == armyId; }) > 0;
}

void installGuildHelp(SampleServer& server) {
    // Each handler holds a share of the feature, which keeps it alive after this function returns.
    auto help = std::make_shared<HelpFeature>(server);
    server.onRequest<MsgProto::MsgC2SReqHelperList>([help](const auto&) { help->list(); });
    server.onRequest<MsgProto::MsgC2SReqKickHelper>([help](const auto& request) { help->kick(request.m_cid()); });
    server.onRequest<Target>([help](const Target& request) { help->target(request); });
    server.onRequest<MsgProto::MsgC2SReqHelperHistoryList>([help](const auto&) { help->history(); });
}

}  // namespace sample
