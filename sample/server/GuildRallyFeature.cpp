// Team fights (rallies): the player starts one against an enemy city, a tower, the relic or a guild building
// (1901 -> 1902) and the member's army joins it
// a few seconds later; the player joins the member's rally (1905 -> 1906), sends armies home from the own rally
// (1907 -> 1908) and cancels it (1903 -> 1904). Every army of the player in a rally is a world march carrying the
// rally's id. The fight the client follows (1909 until 1910) hears of each change (1911: kind 0 at once, then 2 to
// 5); when the rally time is up the rally turns to state 1, its march sets out and the fight is gone (kind 1). The
// guild's battle list hears of the player's rally in guild updates (1001 kinds 16 and 17).
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/resources.pb.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using FightUpdate = MsgProto::MsgS2CTeamFightUpdate;
using Update = MsgProto::MsgS2CUpdateRoleInfo;

// The resources row kind of the relic.
constexpr std::uint32_t kRelicResType = 7;

// Counts held at the largest a count carries rather than wrapping round.
std::uint32_t saturated(std::uint64_t count) {
    // The sum is taken in 64 bits by the caller and capped here: 4294967290 + 10 arrives as
    // 4294967300 and leaves as 4294967295, where a plain cast would give 4.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, UINT32_MAX));
}

std::uint32_t soldierSum(const google::protobuf::RepeatedPtrField<MsgProto::RoleSoldier>& soldiers) {
    std::uint64_t sum = 0;
    for (const auto& soldier : soldiers) sum += soldier.m_usoldiernum();
    return saturated(sum);
}

// The end time and both durations come from the same seconds, so they agree: now 1000 with 30
// seconds gives source 1000, end 1030, sum 30 and left 30. tick() later compares the end time with
// the clock and does not count m_leftsecond down.
void setTime(MsgProto::TimeInfo& time, std::uint64_t now, std::uint32_t seconds) {
    time.set_m_srctime(static_cast<std::uint32_t>(now));
    time.set_m_dsttime(static_cast<std::uint32_t>(now + seconds));
    time.set_m_sumsecond(seconds);
    time.set_m_leftsecond(seconds);
}

// Builds an army that has no march behind it in this file: it exists only as a member of the
// fight. The id is raised before use, so the first army after a fresh state (95000) gets 95001,
// and every call uses up one id.
MsgProto::TeamFightMember otherArmy(GuildRallyState& state, const Commander& who, std::uint32_t cityId,
                                    std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> troops,
                                    bool arrived) {
    MsgProto::TeamFightMember member;
    member.set_m_armyid(++state.lastOtherArmyId);
    member.set_m_rid(who.roleId);
    member.set_m_rname(who.name);
    member.set_m_avatar(who.avatar);
    member.set_m_cid(cityId);
    member.set_m_is_arrive(arrived);
    for (const auto& [id, count] : troops) {
        auto& soldier = *member.add_m_soldier();
        soldier.set_m_usoldierid(id);
        soldier.set_m_usoldiernum(count);
    }
    // The total is derived from the soldiers just added, so it must come after the loop.
    member.set_m_sum_num(soldierSum(member.m_soldier()));
    return member;
}

// The target city's side of a fight.
void aimAt(MsgProto::TeamFight& fight, const MsgProto::WorldCity& target) {
    *fight.mutable_m_pos_to() = target.m_pos().m_pos_from();
    fight.set_m_dst_rid(target.m_uroleid());
    fight.set_m_dst_cid(target.m_ucityid());
    fight.set_m_dst_clv(target.m_slevel());
    fight.set_m_dst_role_name(target.m_strname());
    // The name set from the city above stands only when no commander is found for the role id. In
    // that case the guild fields stay unset as well.
    if (const Commander* owner = Commanders::find(target.m_uroleid())) {
        fight.set_m_dst_role_name(owner->name);
        fight.set_m_dst_gid(owner->guildId);
        fight.set_m_dst_guild_name(owner->guildName);
        fight.set_m_dst_guild_short_nname(owner->guildShortName);
    }
}

// Every other relation, enemy or nobody's, counts as not ours, which is what lets a rally go
// against an unheld guild building.
bool ours(MsgProto::EResOwner relation) {
    return relation == MsgProto::E_self || relation == MsgProto::E_guild_mem;
}

// What a rally may be started against at the tile, as the tile menu offers it: an enemy's city, a tower of an
// enemy's or of nobody's, the relic, or a guild building that no army of the player's side holds. Its place, or
// nothing.
std::optional<MsgProto::WorldView> rallyTarget(World& world, const SampleTables& tables, std::int64_t x,
                                               std::int64_t y) {
    // The kinds are tried in a fixed order and the first object found on the tile decides: a city
    // that is no enemy's ends the search with nothing, even if something else is recorded at the
    // same place.
    if (const auto* city = World::at(world.cities, x, y)) {
        if (city->m_owner() == MsgProto::E_enermy) return city->m_pos();
        return std::nullopt;
    }
    if (const auto* tower = World::at(world.towers, x, y)) {
        if (tower->m_owner() == MsgProto::E_enermy || tower->m_owner() == MsgProto::E_None) return tower->m_pos();
        return std::nullopt;
    }
    if (const auto* npc = World::at(world.npcs, x, y)) {
        const auto& rows = tables.resources().m_datas();
        // The npc carries only a table id, so the resources row with that id must also be of the
        // relic kind. Any other npc on the tile cannot be rallied against.
        const bool relic = std::any_of(rows.begin(), rows.end(), [npc](const TableProto::resources& row) {
            return row.m_resid() == npc->m_utableid() && row.m_restype() == kRelicResType;
        });
        if (relic) return npc->m_pos();
        return std::nullopt;
    }
    if (const auto* building = World::at(world.builds, x, y)) {
        if (!ours(building->m_holder_type())) return building->m_pos();
    }
    return std::nullopt;
}

// Turns requests and server ticks into changes of the guild's rally state. It keeps no rally data
// itself: every method reads the state through the server, changes the fight first and then tells
// the client. A fight leaves the map through end() alone, reached from cancel() or, when the time
// is up, from tick() by way of setOut().
class RallyFeature {
public:
    explicit RallyFeature(SampleServer& server) : m_server(server) {}

    // All refusals that can be decided beforehand come before Marches::joinRally, since that call
    // makes the army. After it succeeds nothing refuses any more, so no army is left in a rally
    // that was never recorded.
    void start(const MsgProto::MsgC2SReqNewTeamFight& request) {
        const auto seconds = GuildRally::rallySeconds(request.m_type());
        if (!guild().exists) return refuse(GuildRally::kNoGuild);
        if (state().playerRallyId != 0) return refuse(GuildRally::kRallyRunning);
        const auto& to = request.m_pos_to();
        const auto target = rallyTarget(world(), m_server.tables(), to.m_x(), to.m_y());
        // An unknown time choice gives 0 seconds and is refused with the same code as a bad
        // target.
        if (!target || seconds == 0) return refuse(GuildRally::kNoTarget);
        if (Marches::queueFull(m_server)) return refuse(MsgProto::MsgS2CNotifyError::E_Army_Max);
        const std::vector<MsgProto::RoleSoldier> soldiers(request.m_soldier().begin(), request.m_soldier().end());
        // The id is only tried here and becomes the last one used after the army has been made, so
        // a refused start uses up no id. From the initial 7100 the first rally is 7101.
        const auto fid = state().lastFightId + 1;
        // No gathering place is passed for the player's own rally, but its length is; join() does
        // the reverse. An army id of 0 means that no army was made.
        const auto armyId = Marches::joinRally(m_server, soldiers, fid, nullptr, seconds);
        if (armyId == 0) return refuse(GuildRally::kNoSoldiers);
        state().lastFightId = fid;
        const auto& city = m_server.state().player->m_city();
        const auto& role = m_server.state().player->m_role();
        const auto now = m_server.clock().unixNow();
        // References into a std::map stay valid when other entries are added or removed, so this
        // one holds to the end of the method.
        auto& fight = state().fights[fid];
        fight.set_m_fid(fid);
        fight.set_m_rid(role.m_uid());
        fight.set_m_aid(armyId);
        fight.set_m_cid(city.m_ucityid());
        fight.set_m_gid(guild().id);
        fight.set_m_max_num(GuildRally::kMaxSoldiers);
        setTime(*fight.mutable_m_time(), now, seconds);
        fight.set_m_state(MsgProto::TeamFight::E_Team);
        *fight.mutable_m_pos_from() = city.m_pos().m_pos_from();
        *fight.mutable_m_pos_to() = target->m_pos_from();
        // Only a city fills in the enemy's role and guild. For a tower, the relic or a building
        // those fields stay unset, and the battle list entry made from this fight has them unset
        // too.
        if (const auto* enemy = World::at(world().cities, to.m_x(), to.m_y())) aimAt(fight, *enemy);
        // The leader's army has to be the first member, because tellBattleList() reads member 0 as
        // the leader. kick() refuses this army, so it keeps that place.
        auto& own = *fight.add_m_member();
        own.set_m_armyid(armyId);
        own.set_m_rid(role.m_uid());
        own.set_m_rname(role.m_strname());
        own.set_m_avatar(city.m_avatar());
        own.set_m_cid(city.m_ucityid());
        own.set_m_is_arrive(true);
        *own.mutable_m_soldier() = armySoldiers(armyId);
        own.set_m_sum_num(soldierSum(own.m_soldier()));
        // From here on the total is kept by hand: join() and memberJoins() add to it and kick()
        // subtracts, so a new way of changing members must adjust it too.
        fight.set_m_cur_num(own.m_sum_num());
        state().playerRallyId = fid;
        // The delay of 3 seconds is shorter than the shortest rally of 5, so the member's army is
        // due before the rally sets out.
        state().memberJoinsAt = m_server.clock().unixSeconds() + GuildRally::kMemberJoinSeconds;
        tellPlayer(fid, armyId);
        m_server.send(MsgProto::MsgS2CAckNewTeamFight());
        tellBattleList(fight);
    }

    void join(const MsgProto::MsgC2SReqJoinTeamFight& request) {
        if (!guild().exists) return refuse(GuildRally::kNoGuild);
        auto found = state().fights.find(request.m_fid());
        // Only a gathering fight can be joined; an unknown id gets the same refusal as one in
        // another state.
        if (found == state().fights.end() || found->second.m_state() != MsgProto::TeamFight::E_Team)
            return refuse(GuildRally::kJoinState);
        auto& fight = found->second;
        const auto me = m_server.state().player->m_role().m_uid();
        // One army per player and rally. This also keeps the player from joining the own rally,
        // where the leader's army has been a member since start().
        const bool joined = std::any_of(fight.m_member().begin(), fight.m_member().end(),
                                        [me](const auto& member) { return member.m_rid() == me; });
        if (joined) return refuse(GuildRally::kAlreadyJoined);
        const std::vector<MsgProto::RoleSoldier> soldiers(request.m_soldier().begin(), request.m_soldier().end());
        const auto* leaderCity = cityOf(fight.m_cid());
        if (!leaderCity) return refuse(GuildRally::kJoinState);
        // The place is copied, so the pointer handed to joinRally refers to this local and not
        // into the world's list of cities.
        const MsgProto::WorldView gathering = leaderCity->m_pos();
        if (Marches::queueFull(m_server)) return refuse(MsgProto::MsgS2CNotifyError::E_Army_Max);
        const auto armyId = Marches::joinRally(m_server, soldiers, fight.m_fid(), &gathering);
        if (armyId == 0) return refuse(GuildRally::kNoSoldiers);
        const auto& city = m_server.state().player->m_city();
        // The arrival flag is not set here, unlike in start(): the army still has to travel, and
        // tick() sets the flag once it waits at the leader's city.
        auto& member = *fight.add_m_member();
        member.set_m_armyid(armyId);
        member.set_m_rid(me);
        member.set_m_rname(m_server.state().player->m_role().m_strname());
        member.set_m_avatar(city.m_avatar());
        member.set_m_cid(city.m_ucityid());
        *member.mutable_m_soldier() = armySoldiers(armyId);
        member.set_m_sum_num(soldierSum(member.m_soldier()));
        // Added in 64 bits and then capped, so a large army cannot wrap the total round to a small
        // one.
        fight.set_m_cur_num(saturated(std::uint64_t{fight.m_cur_num()} + member.m_sum_num()));
        m_server.send(MsgProto::MsgS2CAckJoinTeamFight());
        FightUpdate update;
        // The member and the new total travel in one update, so the client does not see one
        // without the other.
        add(update, FightUpdate::E_update_mem_update, member);
        addNumber(update, FightUpdate::E_update_cur_num, fight.m_cur_num());
        tellWatchers(fight.m_fid(), update);
    }

    // Works on the rally the player leads, whichever fight is being watched. The leader's army is
    // refused because the rally marches with it; cancel() is the way to end the rally.
    void kick(std::uint32_t armyId) {
        auto found = state().fights.find(state().playerRallyId);
        MsgProto::MsgS2CAckKickTeamFight answer;
        if (found == state().fights.end() || armyId == found->second.m_aid()) {
            answer.set_m_is_succed(false);
            m_server.send(answer);
            return;
        }
        auto& fight = found->second;
        auto* members = fight.mutable_m_member();
        const auto member = std::find_if(members->begin(), members->end(),
                                         [armyId](const auto& one) { return one.m_armyid() == armyId; });
        if (member == members->end()) {
            answer.set_m_is_succed(false);
            m_server.send(answer);
            return;
        }
        // Subtracts at most what is there, so the total stops at 0: 300 less 400 gives 0. It must
        // run before the erase, which ends the use of the member iterator.
        fight.set_m_cur_num(fight.m_cur_num() - std::min(fight.m_cur_num(), member->m_sum_num()));
        members->erase(member);
        Marches::leaveRally(m_server, armyId);
        m_server.send(answer);
        FightUpdate update;
        // A removal names only the army id, while an added or changed member is sent whole.
        addNumber(update, FightUpdate::E_udpate_mem_del, armyId);
        addNumber(update, FightUpdate::E_update_cur_num, fight.m_cur_num());
        tellWatchers(fight.m_fid(), update);
    }

    void cancel() {
        const auto fid = state().playerRallyId;
        auto found = state().fights.find(fid);
        if (found == state().fights.end() || found->second.m_state() != MsgProto::TeamFight::E_Team)
            return refuse(GuildRally::kCancelState);
        // The armies leave before end(), because end() erases the fight and with it the member
        // list this loop walks.
        for (const auto& member : found->second.m_member()) Marches::leaveRally(m_server, member.m_armyid());
        end(fid);
        m_server.send(MsgProto::MsgS2CAckCancelTeamFight());
    }

    // Only a member of the guild follows its rallies: to anyone else, one who has left it or whose guild is gone, a
    // rally is as unknown as an id that names none.
    void watch(std::uint32_t fid) {
        const auto found = state().fights.find(fid);
        if (found == state().fights.end() || !isMember()) {
            state().watched = 0;
            return;
        }
        // There is room for one followed fight, so a new one replaces the last. The client first
        // gets the whole fight, and from then on only the changes that tellWatchers() passes on.
        state().watched = fid;
        FightUpdate update;
        add(update, FightUpdate::E_teamfight_new, found->second);
        m_server.send(update);
    }

    void unwatch() { state().watched = 0; }

    // The order matters: the member's army joins first, then arrivals are noted, and setting out
    // comes last. If a late tick finds both the join and the end due, the army still joins before
    // the rally marches.
    void tick() {
        const double now = m_server.clock().unixSeconds();
        auto& rallies = state();
        auto own = rallies.fights.find(rallies.playerRallyId);
        if (own != rallies.fights.end() && rallies.memberJoinsAt > 0 && rallies.memberJoinsAt <= now) {
            // Cleared before the join, so it happens once at most, even when memberJoins() finds
            // no commander and adds nothing.
            rallies.memberJoinsAt = 0;
            memberJoins(own->second);
        }
        // The player's armies that reached the leader's city of a rally they joined.
        const auto me = m_server.state().player->m_role().m_uid();
        // Covers every fight, but the player's army in the own rally is marked as arrived from the
        // start, so only rallies the player joined can change here. Each army is announced once,
        // since the flag then skips it.
        for (auto& [fid, fight] : rallies.fights) {
            for (auto& member : *fight.mutable_m_member()) {
                if (member.m_rid() != me || member.m_is_arrive() || !Marches::waitsInRally(m_server, member.m_armyid()))
                    continue;
                member.set_m_is_arrive(true);
                FightUpdate update;
                add(update, FightUpdate::E_update_mem_update, member);
                tellWatchers(fid, update);
            }
        }
        own = rallies.fights.find(rallies.playerRallyId);
        // Setting out erases the fight, so it stays outside the loop over the map. The id is
        // passed by value and remains usable after the erase. A rally of 30 seconds begun at 1000
        // leaves on the first tick at 1030 or later.
        if (own != rallies.fights.end() && own->second.m_time().m_dsttime() <= now) setOut(own->second.m_fid());
    }

private:
    void memberJoins(MsgProto::TeamFight& fight) {
        const Commander* member = Commanders::find(Commanders::kMemberRoleId);
        if (!member) return;
        // The reference is to the member stored in the fight, not to the temporary. These troops
        // sum to 780, so a rally of 1000 soldiers grows to 1780. The army counts as arrived at
        // once.
        auto& army = *fight.add_m_member() =
            otherArmy(state(), *member, 20003,
                      {{1001, 300}, {1002, 150}, {2001, 120}, {3001, 90}, {4001, 60}, {5001, 40}, {6001, 20}}, true);
        fight.set_m_cur_num(saturated(std::uint64_t{fight.m_cur_num()} + army.m_sum_num()));
        FightUpdate update;
        add(update, FightUpdate::E_update_mem_update, army);
        addNumber(update, FightUpdate::E_update_cur_num, fight.m_cur_num());
        tellWatchers(fight.m_fid(), update);
    }

    // The rally time is up: state 1, the march sets out, and the fight is gone.
    void setOut(std::uint32_t fid) {
        // at() throws for an unknown id, so the caller must have found the fight first, as tick()
        // does.
        auto& fight = state().fights.at(fid);
        fight.set_m_state(MsgProto::TeamFight::E_Fight);
        FightUpdate update;
        addNumber(update, FightUpdate::E_update_state, MsgProto::TeamFight::E_Fight);
        tellWatchers(fid, update);
        const auto& to = fight.m_pos_to();
        // The tile is judged again because it may have changed hands or emptied while the rally
        // gathered. If it is no longer a valid target, the army still marches, to a view made from
        // the stored position.
        const auto target = rallyTarget(world(), m_server.tables(), to.m_x(), to.m_y());
        Marches::rallyMarches(m_server, fight.m_aid(), target ? *target : squareView(to.m_x(), to.m_y(), 1));
        // Must come last: the fight and the position taken from it are references that end() makes
        // invalid.
        end(fid);
    }

    // The fight is gone: its watchers, the player's city and the battle list are told.
    void end(std::uint32_t fid) {
        FightUpdate update;
        update.add_m_types(FightUpdate::E_teamfight_del);
        // Types and values are parallel lists, so the removal adds an entry to both to keep them
        // in step.
        update.add_m_values(std::string());
        // Sent while the fight still exists; the id is a copy, so it also serves the battle list
        // after the erase.
        tellWatchers(fid, update);
        state().fights.erase(fid);
        if (state().playerRallyId == fid) {
            state().playerRallyId = 0;
            // Drops a join that is still due: a rally cancelled one second after its start gets no
            // army from the member.
            state().memberJoinsAt = 0;
            tellPlayer(0, 0);
        }
        MsgProto::MsgS2CUpdateGuild battles;
        SampleGuild::addNumber(battles, MsgProto::MsgS2CUpdateGuild::get_fightreport_del, fid);
        m_server.send(battles);
    }

    // The fight's id is used both as the entry's own id and as its link to the rally, and end()
    // removes the entry by that same id. The fight needs at least one member here, so start()
    // calls this after adding the leader's army.
    void tellBattleList(const MsgProto::TeamFight& fight) {
        MsgProto::GuildFightingReport report;
        report.set_m_etype(MsgProto::GuildFightingReport::rt_att_group);
        report.set_m_state(MsgProto::GuildFightingReport::gs_group);
        report.set_m_tid(fight.m_fid());
        report.set_m_teamfightid(fight.m_fid());
        report.set_m_att_armyid(fight.m_aid());
        report.set_m_gid_friend(guild().id);
        report.set_m_cid_friend(fight.m_cid());
        report.set_m_name_friend(guild().name);
        report.set_m_friend_guild_short_name(guild().shortName);
        report.set_m_gid_enermy(fight.m_dst_gid());
        report.set_m_cid_enermy(fight.m_dst_cid());
        report.set_m_name_enermy(fight.m_dst_guild_name());
        report.set_m_enermy_guild_short_name(fight.m_dst_guild_short_nname());
        *report.mutable_m_timer() = fight.m_time();
        *report.mutable_m_pos_to() = fight.m_pos_to();
        const auto& leader = fight.m_member(0);
        auto& friendSide = *report.add_m_friends();
        friendSide.set_m_rid(leader.m_rid());
        friendSide.set_m_name(leader.m_rname());
        friendSide.set_m_avatar(leader.m_avatar());
        *friendSide.mutable_m_pos() = fight.m_pos_from();
        auto& enemySide = *report.add_m_enermy();
        enemySide.set_m_rid(fight.m_dst_rid());
        enemySide.set_m_name(fight.m_dst_role_name());
        *enemySide.mutable_m_pos() = fight.m_pos_to();
        MsgProto::MsgS2CUpdateGuild battles;
        SampleGuild::addKind(battles, MsgProto::MsgS2CUpdateGuild::get_fightreport_update, report);
        m_server.send(battles);
    }

    // The player's city records the rally it leads and its army there.
    void tellPlayer(std::uint32_t fid, std::uint32_t armyId) {
        auto& city = *m_server.state().player->mutable_m_city();
        city.set_m_teamfight_id(fid);
        city.set_m_teamfight_armyid(armyId);
        PlayerUpdate updates;
        updates.addNumber(Update::E_teamfight_id, fid);
        updates.addNumber(Update::E_teamfight_armyid, armyId);
        updates.send(m_server);
    }

    void tellWatchers(std::uint32_t fid, const FightUpdate& update) {
        // Membership is tested on each send and not just in watch(), because the player can leave
        // the guild while still following a fight. A watched id of 0 matches nothing.
        if (state().watched == fid && fid != 0 && isMember()) m_server.send(update);
    }

    bool isMember() const { return guild().hasMember(m_server.state().player->m_role().m_uid()); }

    // Each call appends one kind and one value at the same index, and the receiver can pair them
    // only by that position.
    static void add(FightUpdate& update, FightUpdate::EType kind, const google::protobuf::Message& value) {
        update.add_m_types(kind);
        update.add_m_values(value.SerializeAsString());
    }
    // The number goes out as its four raw bytes in the machine's own order, not as a protobuf
    // message. On a little-endian machine 7101 (0x1BBD) becomes BD 1B 00 00.
    static void addNumber(FightUpdate& update, FightUpdate::EType kind, std::uint32_t value) {
        std::string bytes(sizeof value, '\0');
        std::memcpy(bytes.data(), &value, sizeof value);
        update.add_m_types(kind);
        update.add_m_values(bytes);
    }

    void refuse(std::uint32_t code) { ErrorNotice::send(m_server, code); }

    // The soldiers that the army took from home, by kind, as the march carries them.
    google::protobuf::RepeatedPtrField<MsgProto::RoleSoldier> armySoldiers(std::uint32_t armyId) const {
        // Read from the march and not from the request, so the fight shows what the army really
        // carries. An unknown army gives an empty list and thus a sum of 0.
        const auto found = world().marches.find(armyId);
        if (found == world().marches.end()) return {};
        return found->second.army.m_soldier();
    }

    // The pointer leads into the world's city list and is meant for immediate use; null means that
    // no city has the id.
    const MsgProto::WorldCity* cityOf(std::uint32_t cityId) const {
        for (const auto& city : world().cities) {
            if (city.m_ucityid() == cityId) return &city;
        }
        return nullptr;
    }

    GuildModel& guild() const { return *m_server.state().guild; }
    // The rallies are part of the guild model, so they are exchanged with it when
    // SampleGuilds::enter() puts another guild in its place. Fetch them anew for each request
    // rather than keeping a reference.
    GuildRallyState& state() const { return guild().rallies; }
    World& world() const { return *m_server.state().world; }

    SampleServer& m_server;
};

}  // namespace

std::uint32_t GuildRally::rallySeconds(int choice) {
    constexpr std::uint32_t kSeconds[] = {5, 10, 30, 60};
    // The check keeps the index within the table: choice 2 reads entry 1 and gives 10, while 0 or
    // 5 gives 0, which start() refuses.
    if (choice < 1 || choice > 4) return 0;
    return kSeconds[choice - 1];
}

void GuildRally::seed(GuildRallyState& state, const World& world, std::uint64_t now) {
    // Everything is reset first, the id counters included, so seeding again gives the same ids and
    // drops any rally of the player's.
    state = GuildRallyState{};
    const MsgProto::WorldCity* leaderCity = nullptr;
    const MsgProto::WorldCity* target = nullptr;
    for (const auto& city : world.cities) {
        if (city.m_ucityid() == SampleWorld::kMemberCityId) leaderCity = &city;
        if (city.m_ucityid() == SampleWorld::kEnemyCityId) target = &city;
    }
    const Commander* leader = Commanders::find(Commanders::kMemberRoleId);
    const Commander* officer = Commanders::find(Commanders::kOfficerRoleId);
    const Commander* pilot = Commanders::find(Commanders::kPilotRoleId);
    const Commander* veteran = Commanders::find(Commanders::kVeteranRoleId);
    // All cities and commanders are looked up before the fight is created, so a missing one leaves
    // the state empty and not with a half-filled rally.
    if (!leaderCity || !target || !leader || !officer || !pilot || !veteran) return;
    auto& fight = state.fights[SampleGuild::kMemberRallyId];
    fight.set_m_fid(SampleGuild::kMemberRallyId);
    fight.set_m_rid(leader->roleId);
    fight.set_m_cid(leaderCity->m_ucityid());
    fight.set_m_gid(SampleGuild::kId);
    fight.set_m_max_num(kMaxSoldiers);
    setTime(*fight.mutable_m_time(), now, kMemberRallySeconds);
    fight.set_m_state(MsgProto::TeamFight::E_Team);
    *fight.mutable_m_pos_from() = leaderCity->m_pos().m_pos_from();
    aimAt(fight, *target);
    // Seven armies: the leader's two, two of the officer, two of the pilot and the veteran's, who is still on
    // the way.
    const struct {
        const Commander* who;
        std::uint32_t cityId;
        std::uint32_t soldiers;
        bool arrived;
    } armies[] = {{leader, 20003, 400, true},
                  {leader, 20003, 250, true},
                  {officer, SampleGuild::kOfficerCityId, 300, true},
                  {officer, SampleGuild::kOfficerCityId, 180, true},
                  {pilot, SampleGuild::kPilotCityId, 220, true},
                  {pilot, SampleGuild::kPilotCityId, 140, true},
                  {veteran, 20007, 260, false}};
    // Counts all seven armies, the one still on the way included: 400 + 250 + 300 + 180 + 220 +
    // 140 + 260 = 1750.
    std::uint32_t gathered = 0;
    for (const auto& one : armies) {
        // The second kind takes what the halving leaves, so an odd count loses nobody: 261 would
        // split into 130 and 131.
        auto& member = *fight.add_m_member() =
            otherArmy(state, *one.who, one.cityId, {{1001, one.soldiers / 2}, {2001, one.soldiers - one.soldiers / 2}},
                      one.arrived);
        gathered += member.m_sum_num();
    }
    // The leader's first army leads the rally. With the counter fresh at 95000 it is 95001, and
    // the seven armies run to 95007.
    fight.set_m_aid(fight.m_member(0).m_armyid());
    fight.set_m_cur_num(gathered);
}

void installGuildRallies(SampleServer& server) {
    // Each handler holds a share of the one feature object, which therefore lives as long as the
    // server keeps any of them. The feature itself holds only a reference to the server, so the
    // server must outlive it.
    auto rallies = std::make_shared<RallyFeature>(server);
    server.onRequest<MsgProto::MsgC2SReqNewTeamFight>([rallies](const auto& request) { rallies->start(request); });
    server.onRequest<MsgProto::MsgC2SReqJoinTeamFight>([rallies](const auto& request) { rallies->join(request); });
    server.onRequest<MsgProto::MsgC2SReqKickTeamFight>(
        [rallies](const auto& request) { rallies->kick(request.m_armyid()); });
    server.onRequest<MsgProto::MsgC2SReqCancelTeamFight>([rallies](const auto&) { rallies->cancel(); });
    server.onRequest<MsgProto::MsgC2SReqTeamFightSubJoin>(
        [rallies](const auto& request) { rallies->watch(request.m_teamid()); });
    server.onRequest<MsgProto::MsgC2SReqTeamFightSubQuite>([rallies](const auto&) { rallies->unwatch(); });
    server.onTick([rallies] { rallies->tick(); });
}

}  // namespace sample
