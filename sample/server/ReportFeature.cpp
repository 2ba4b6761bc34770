// The player's reports: pages of ten of a kind, newest first, with the server's own cursor for the next page
// (401 -> 402), the full battle and scout reports (403 -> 404, 405 -> 406), deletions (407 -> 408), read marks
// (2701 -> 2702), and the unread counts, told as a player update of red points at login and at each change. The
// one read-mark handler serves the mail tags too, through the mailbox of MailFeature.cpp. The store starts with a
// sample that shows every row and detail form.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <array>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/Mails.h"
#include "server/PlayerPower.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;

// The numbers are what the client sends as the type of a page or delete request, and they key the
// book's cursors and unread counts. Zero is no kind: kindOf and kindOfRedPoint return it for
// "none".
enum Kind : std::uint32_t { kGathering = 1, kBattle = 2, kScout = 3, kPve = 4 };
// tellRedPoints walks the red-point types from 1 up to this number, so a kind whose type lay above
// it would have its unread reports counted but not told.
constexpr std::uint32_t kRedPointTypes = 4;

// The red-point type that counts a kind, and back.
constexpr std::uint32_t redPointOf(std::uint32_t kind) {
    switch (kind) {
        case kBattle: return MsgProto::ERPT_Fight;
        case kScout: return MsgProto::ERPT_Invest;
        case kGathering: return MsgProto::ERPT_Res;
        case kPve: return MsgProto::ERPT_Pve;
    }
    return MsgProto::ERPT_None;
}
// Tries the kinds against redPointOf instead of holding a second table, so the two directions
// cannot disagree. A new kind has to be added to this list as well as to the switch.
constexpr std::uint32_t kindOfRedPoint(std::uint32_t type) {
    for (const std::uint32_t kind : {kGathering, kBattle, kScout, kPve})
        if (redPointOf(kind) == type) return kind;
    // A red-point type that counts no reports, such as a mail tag. answerRead relies on the 0 to
    // tell those apart.
    return 0;
}

using Reports::kindOf;

MsgProto::WorldPos pos(std::uint32_t x, std::uint32_t y) {
    MsgProto::WorldPos at;
    at.set_m_x(x);
    at.set_m_y(y);
    return at;
}

// A square of size tiles with both corners included: size 2 at (607, 597) runs to (608, 598), and
// size 1 has both corners on the same tile. The size must be at least 1, since the unsigned sum
// would otherwise end before it starts.
MsgProto::WorldView view(std::uint32_t x, std::uint32_t y, std::uint32_t size = 1) {
    MsgProto::WorldView at;
    *at.mutable_m_pos_from() = pos(x, y);
    *at.mutable_m_pos_to() = pos(x + size - 1, y + size - 1);
    return at;
}

// ---- The list entries, made from the full reports ----

bool ownAttacks(const MsgProto::FightReport& report) {
    // Whatever is not a defence counts as the player's attack, which covers the dungeon fights
    // too, as they are filed with attack results.
    return report.m_result() != MsgProto::fight_def_win && report.m_result() != MsgProto::fight_def_lose;
}

// The list entry is told from the player's side: losses, kills and lost power come from the
// attacker's view when the player attacks and from the defender's view otherwise.
MsgProto::FightReportMini miniOf(const MsgProto::FightReport& report, bool unread) {
    const auto& own = ownAttacks(report) ? report.m_att_view() : report.m_def_view();
    MsgProto::FightReportMini mini;
    mini.set_m_id(report.m_id());
    mini.set_m_type(report.m_result());
    mini.set_m_lose(own.m_soldier_die());
    mini.set_m_kill(own.m_soldier_kill());
    mini.set_m_timestamp(report.m_time());
    // Summed in 64 bits and capped, so a huge haul shows as the largest 32-bit number and does not
    // wrap round to a small one. The sample battle of index 5, if the attacker won, moves 12050 +
    // 13550 + 15050 = 40650.
    std::uint64_t moved = 0;
    for (const auto& plunder : report.m_plunder()) moved += ownAttacks(report) ? plunder.m_get() : plunder.m_lost();
    mini.set_m_res_sum(static_cast<std::uint32_t>(std::min<std::uint64_t>(moved, UINT32_MAX)));
    // Copied only when present: reading an unset part yields an empty message, and assigning that
    // would make the entry carry a dungeon part it does not have.
    if (report.has_m_pve()) *mini.mutable_m_pve() = report.m_pve();
    mini.set_m_power_lose(own.m_power_lose());
    *mini.mutable_m_pos() = report.m_pos_from();
    mini.set_m_is_unread(unread);
    return mini;
}

// Cuts a scout report down to its row; the buildings, tech attributes and talent skills stay
// behind for the full report that answerScout sends.
MsgProto::InvestReportMini miniOf(const MsgProto::InvestigationReport& report, bool unread) {
    MsgProto::InvestReportMini mini;
    mini.set_m_is_succed(report.m_is_succed());
    mini.set_m_cityid(report.m_cityid());
    *mini.mutable_m_view() = report.m_view();
    *mini.mutable_m_res() = report.m_res();
    // The owner's own army goes first and the helpers after it, all in one list. A failed run has
    // neither, so its list stays empty.
    if (report.has_m_army_mine()) *mini.add_m_armys() = report.m_army_mine();
    for (const auto& army : report.m_army_other()) *mini.add_m_armys() = army;
    mini.set_m_dv_cur(report.m_dv_cur());
    mini.set_m_dv_sum(report.m_dv_sum());
    mini.set_m_id(report.m_id());
    mini.set_m_timer(report.m_time());
    mini.set_m_is_active(report.m_is_active());
    mini.set_m_is_unread(unread);
    mini.set_m_rname(report.m_rname());
    mini.set_m_failed_type(report.m_failed_type());
    mini.set_m_soldier_def(report.m_soldier_def());
    mini.set_m_soldier_help(report.m_soldier_help());
    mini.set_m_guild_short_name(report.m_guild_short_name());
    mini.set_m_spy_type(report.m_spy_type());
    return mini;
}

// ---- The sample ----

struct Side {
    // Sides are built from brace lists by position, so the order of these fields is part of the
    // contract: name, tag, role id, avatar, level, place.
    std::string name;
    std::string tag;
    std::uint32_t roleId;
    std::uint32_t avatar;
    std::uint32_t level;
    MsgProto::WorldPos at;
};

// The guild tag is the one in the commander table, not looked up in the guild as it stands now.
// The place is the caller's, as a fight may happen away from the commander's home.
Side sideOf(const Commander& commander, std::uint32_t x, std::uint32_t y) {
    return {commander.name, commander.guildShortName, commander.roleId, commander.avatar, commander.level, pos(x, y)};
}

void title(MsgProto::RoleFightTitle& out, const Side& side) {
    out.set_m_strname(side.name);
    out.set_m_guild_short_name(side.tag);
    out.set_m_roleid(side.roleId);
    out.set_m_avatar(side.avatar);
    out.set_m_level(side.level);
    *out.mutable_m_pos() = side.at;
}

// Fills only the power figures; the soldier totals come from addUp. With seed 4 the side has 42000
// power and loses 840 if it won, 4320 if it lost.
void overview(MsgProto::SoldierOverView& out, std::uint32_t seed, bool won) {
    out.set_m_power_sum(40000 + seed * 500);
    out.set_m_power_lose(won ? 800 + seed * 10 : 4200 + seed * 30);
}

// A side's totals are the sums of its troop detail's rows.
void addUp(MsgProto::SoldierOverView& out,
           const google::protobuf::RepeatedPtrField<MsgProto::ArmyFightDetail>& armies) {
    // Overwrites all five soldier totals, also with 0 where the rows say nothing, and leaves the
    // power figures alone. A total that the rows do not carry must therefore be set after this
    // call, as fileDefence does with the defender's kills.
    std::uint32_t sum = 0, kill = 0, die = 0, hurt = 0, live = 0;
    for (const auto& army : armies) {
        for (const auto& soldier : army.m_soldiers()) {
            sum += soldier.m_num();
            die += soldier.m_die();
            hurt += soldier.m_hurt();
            live += soldier.m_live();
            for (const auto& kills : soldier.m_kills()) kill += kills.m_uvalue();
        }
    }
    out.set_m_soldier_sum(sum);
    out.set_m_soldier_kill(kill);
    out.set_m_soldier_die(die);
    out.set_m_soldier_hurt(hurt);
    out.set_m_soldier_live(live);
}

// Adds one army with a row of 300 soldiers for each soldier id given. The seed varies the figures
// without any randomness: with seed 5 a row has 45 dead, 60 wounded, 195 alive and 75 kills.
void army(MsgProto::ArmyFightDetail& out, const Side& side, std::uint32_t armyId,
          std::initializer_list<std::uint32_t> soldiers, std::uint32_t seed) {
    out.set_m_strname(side.name);
    out.set_m_guild_short_name(side.tag);
    out.set_m_armyid(armyId);
    for (const std::uint32_t soldier : soldiers) {
        auto& detail = *out.add_m_soldiers();
        detail.set_m_soldierid(soldier);
        // Every soldier of the kind comes out alive, wounded or dead.
        detail.set_m_num(300);
        // At most 59 die, so with the 60 wounded at least 181 of the 300 are left and the unsigned
        // subtraction below cannot wrap.
        detail.set_m_die(40 + seed % 20);
        detail.set_m_hurt(60);
        detail.set_m_live(detail.m_num() - detail.m_die() - detail.m_hurt());
        auto& kill = *detail.add_m_kills();
        kill.set_m_ukey(1001);
        kill.set_m_uvalue(70 + seed % 30);
    }
}

// Resources rows of the three plundered resources: food, iron and crystal fields of level 1.
constexpr std::array<std::uint32_t, 3> kPlunderRows{101, 201, 301};
// The sample walks the four results six times over, and the five foes nearly five times.
constexpr std::uint32_t kBattleReports = 24;
constexpr std::uint32_t kTowerRow = 1;
// In seconds, as the report times are unix times.
constexpr std::uint32_t kHour = 3600;

// The commanders outside the player's guild, who fight the player.
constexpr std::array<std::uint32_t, 5> kFoes{Commanders::kEnemyRoleId, Commanders::kLoneRoleId,
                                             Commanders::kHeraldRoleId, 200102, 200103};

// One sample battle, fully determined by its index and time; the report id is left to the caller.
// The index drives several cycles of different length (results by 4, foes by 5, places by 7 and
// 5), so neighbouring reports differ in more than one way.
MsgProto::FightReport battle(std::uint32_t index, const Side& own, std::uint64_t time) {
    // Steps through the results numbered 1 to 4, so index 0 and index 4 have the same result. The
    // cast relies on the enum having those four numbers.
    const auto result = static_cast<MsgProto::EResult>(1 + index % 4);
    const bool attacks = result == MsgProto::fight_attack_win || result == MsgProto::fight_attack_lose;
    // A defence is fought at the player's city; the attacks go on cities, the wild and bosses in turn.
    const auto type =
        attacks ? static_cast<MsgProto::FightReport::EFightType>(1 + index % 3) : MsgProto::FightReport::eft_tcity;
    // The lookup is dereferenced unchecked, so each id in kFoes must stay in the commander table.
    // Index 9 gives the fifth foe, 200103, at x 590 + 2 * 3 = 596 and y 600 + 4 * 2 = 608.
    const Commander& foe = *Commanders::find(kFoes[index % kFoes.size()]);
    Side other = sideOf(foe, 590 + index % 7 * 3, 600 + index % 5 * 2);
    MsgProto::FightReport report;
    report.set_m_result(result);
    report.set_m_type(type);
    report.set_m_time(static_cast<std::uint32_t>(time));
    report.set_m_round(3 + index % 4);
    // Every eighth attack is on a tower, which defends without an avatar of its own.
    const bool tower = attacks && index % 8 == 4;
    // Among the 24 sample battles the indexes 4, 12 and 20 pass the remainder test. The foe chosen
    // above is then replaced as a whole, role id included, so nothing of the commander shows
    // through.
    if (tower) {
        other = {"North Turret", "", 0, 0, 0, pos(590, 590)};
        report.set_m_towerid(kTowerRow);
    }
    // From here on the report is filled by attacker and defender; own and other have done their
    // part. The fight's place is the defender's.
    const Side& attacker = attacks ? own : other;
    const Side& defender = attacks ? other : own;
    *report.mutable_m_pos_from() = defender.at;
    title(*report.mutable_m_attacker(), attacker);
    title(*report.mutable_m_defer(), defender);
    // A defence the player lost is a win for the attacker, so this is not the same as the player
    // having won.
    const bool attackerWon = result == MsgProto::fight_attack_win || result == MsgProto::fight_def_lose;
    overview(*report.mutable_m_att_view(), index, attackerWon);
    overview(*report.mutable_m_def_view(), index + 1, !attackerWon);
    // Plunder moves only when the attacker won, and what one side gets the other loses, so both
    // fields hold the same amount. For the third resource at index 3 that is 12000 + 3000 + 30 =
    // 15030 out of 70000; miniOf picks the field by the player's side.
    for (std::size_t r = 0; r < kPlunderRows.size(); ++r) {
        auto& plunder = *report.add_m_plunder();
        plunder.set_m_id(kPlunderRows[r]);
        plunder.set_m_sum(50000 + 10000 * r);
        const std::uint64_t moved = attackerWon ? 12000 + 1500 * r + index * 10 : 0;
        plunder.set_m_get(moved);
        plunder.set_m_lost(moved);
    }
    // Two armies a side. Doubling the index leaves room for the second id, so the 24 battles use
    // 1000 to 1047 for attackers and 5000 to 5047 for defenders without a repeat.
    army(*report.add_m_att_details(), attacker, 1000 + index * 2, {1001, 1002}, index);
    army(*report.add_m_att_details(), attacker, 1001 + index * 2, {4003}, index + 3);
    army(*report.add_m_def_details(), defender, 5000 + index * 2, {1001, 2001}, index + 1);
    army(*report.add_m_def_details(), defender, 5001 + index * 2, {1002}, index + 2);
    // Only now that all rows are in can the totals be taken; an army added after this would be
    // missing from them.
    addUp(*report.mutable_m_att_view(), report.m_att_details());
    addUp(*report.mutable_m_def_view(), report.m_def_details());
    return report;
}

// The part that holds for any run: when, on whom and of which type. Success and activity keep the
// message's defaults, and callers set them only to false; the id and the view are left to the
// caller too.
MsgProto::InvestigationReport scout(const Commander& target, MsgProto::ESpyType spy, std::uint64_t time) {
    MsgProto::InvestigationReport report;
    report.set_m_time(static_cast<std::uint32_t>(time));
    report.set_m_rname(target.name);
    report.set_m_guild_short_name(target.guildShortName);
    report.set_m_avatar(target.avatar);
    report.set_m_roleid(target.roleId);
    report.set_m_spy_type(spy);
    return report;
}

// A success on the target: what its spy type shows.
void fillScouted(MsgProto::InvestigationReport& report) {
    // The four resources a city holds: food, iron, crystal and gold.
    for (std::uint32_t type = 1; type <= 4; ++type) {
        // Amounts grow with the type number: type 3 shows 24000 taken into res_get and 6000 into
        // res_unget.
        auto& resource = *report.add_m_res();
        resource.set_m_res_type(type);
        resource.set_m_res_get(8000 * type);
        resource.set_m_res_unget(2000 * type);
    }
    // Found through the role id that scout() wrote, so that call has to come first. A target that
    // is not in the commander table, such as a tower, is shown with the army of the first
    // commander.
    const Commander* owner = Commanders::find(report.m_roleid());
    *report.mutable_m_army_mine() =
        Reports::scoutedArmy(owner ? *owner : Commanders::kAll[0], {{1001, 420}, {1002, 260}, {4003, 90}});
    *report.add_m_army_other() =
        Reports::scoutedArmy(*Commanders::find(Commanders::kLoneRoleId), {{2001, 150}, {1001, 80}});
    *report.add_m_army_other() = Reports::scoutedArmy(*Commanders::find(200103), {{1002, 120}});
    // The soldier figures are written by hand and must follow the armies above: 770 is 420 + 260 +
    // 90 of the owner's army, 350 is 150 + 80 + 120 of the two helpers.
    report.set_m_dv_cur(7400);
    report.set_m_dv_sum(10000);
    report.set_m_soldier_def(770);
    report.set_m_soldier_help(350);
    // The defence: the Shield Wall and two turrets, each named by the build row of its type and level.
    constexpr std::pair<std::uint32_t, std::uint32_t> kDefences[] = {{10105, 5}, {12003, 3}, {12102, 2}};
    // Taken from the table's own size, so the number told and the rows added below stay equal when
    // a defence is added.
    report.set_m_towernum(static_cast<std::uint32_t>(std::size(kDefences)));
    for (const auto& [building, level] : kDefences) {
        auto& build = *report.add_m_builds();
        build.set_m_bid(building);
        build.set_m_blv(level);
    }
    for (const auto& [attribute, value] : {std::pair{1u, 1250u}, std::pair{2u, 800u}, std::pair{3u, 425u}}) {
        auto& tech = *report.add_m_techattr();
        tech.set_m_attrid(attribute);
        tech.set_m_attrval(value);
    }
    report.add_m_talent_skill(1);
    report.add_m_talent_skill(2);
}

// The monsters of the first dungeon and the rewards a win brings.
constexpr std::uint32_t kFirstMonster = 1001;
// Used for the sample's lost dungeon fight. A monster id must not be 0, because kindOf tells
// dungeon fights from battles by that.
constexpr std::uint32_t kSecondMonster = 1002;

// One dungeon fight, with the player as attacker and a nameless-role guard (role id 0) as
// defender. The guard stands at the player's own place, since the fight has none on the map.
MsgProto::FightReport pve(const Side& own, std::uint32_t monster, MsgProto::EChallengeType type, bool won,
                          std::uint64_t time) {
    MsgProto::FightReport report;
    report.set_m_result(won ? MsgProto::fight_attack_win : MsgProto::fight_attack_lose);
    report.set_m_type(MsgProto::FightReport::eft_pve);
    report.set_m_time(static_cast<std::uint32_t>(time));
    *report.mutable_m_pos_from() = own.at;
    title(*report.mutable_m_attacker(), own);
    title(*report.mutable_m_defer(), {"Dungeon guard", "", 0, 0, 1, own.at});
    overview(*report.mutable_m_att_view(), 2, won);
    overview(*report.mutable_m_def_view(), 3, !won);
    army(*report.add_m_att_details(), own, 1, {1001, 1002}, 2);
    army(*report.add_m_def_details(), {"Dungeon guard", "", 0, 0, 1, own.at}, 2, {2001}, 3);
    addUp(*report.mutable_m_att_view(), report.m_att_details());
    addUp(*report.mutable_m_def_view(), report.m_def_details());
    // This part is what makes the report a PVE one: kindOf looks at its monster id, not at the
    // fight type set above.
    auto& part = *report.mutable_m_pve();
    part.set_m_monsterid(monster);
    part.set_m_challenge_type(type);
    part.set_m_exp(won ? 30 : 0);
    // Kill level, score and rewards exist for a win only; a lost fight keeps them unset and brings
    // 0 experience. A first win is rated 6200, the other kinds of challenge 8400.
    if (won) {
        part.set_m_kill_level(type == MsgProto::ect_first ? MsgProto::EKL_Level_B : MsgProto::EKL_Level_A);
        part.set_m_kill_score(type == MsgProto::ect_first ? 6200 : 8400);
        for (const auto& [item, count] : {std::pair{101001u, 2u}, std::pair{102002u, 1u}}) {
            auto& reward = *part.add_m_reward_item();
            reward.set_m_ukey(item);
            reward.set_m_uvalue(count);
        }
        auto& equip = *part.add_m_reward_equip();
        equip.set_m_ukey(1);
        equip.set_m_uvalue(1);
    }
    // Only a sweep stands for several runs in one report, so the number is left unset for single
    // fights.
    if (type == MsgProto::ect_sweep) part.set_m_sweep_time(3);
    return report;
}

// A battle of the player's, won or lost, attacking or defending, in the player's record.
void count(MsgProto::RoleCity& city, const MsgProto::FightReport& report) {
    // Looks at the result alone, so dungeon fights count as attacks. Other results change nothing.
    switch (report.m_result()) {
        case MsgProto::fight_attack_win:
            city.set_m_sum_fight_win(city.m_sum_fight_win() + 1);
            city.set_m_sum_att_win(city.m_sum_att_win() + 1);
            break;
        case MsgProto::fight_attack_lose:
            city.set_m_sum_fight_lose(city.m_sum_fight_lose() + 1);
            city.set_m_sum_att_lose(city.m_sum_att_lose() + 1);
            break;
        case MsgProto::fight_def_win:
            city.set_m_sum_fight_win(city.m_sum_fight_win() + 1);
            city.set_m_sum_def_win(city.m_sum_def_win() + 1);
            break;
        // Lost defences have no counter written here; they are what remains of the lost fights
        // after the lost attacks are taken off.
        case MsgProto::fight_def_lose: city.set_m_sum_fight_lose(city.m_sum_fight_lose() + 1); break;
        default: break;
    }
}

// A scouting run the player sent.
void count(MsgProto::RoleCity& city, const MsgProto::InvestigationReport& report) {
    // A run against the player is kept as a report with is_active off and must not raise the
    // player's own count.
    if (report.m_is_active()) city.set_m_sum_invest(city.m_sum_invest() + 1);
}

// ---- Requests ----

ReportBook& book(SampleServer& server) {
    return server.state().world->reports;
}

// An unknown kind yields no ids and so an empty page, which is still sent. Showing a page does not
// mark anything read; that takes a request of its own.
void answerPage(SampleServer& server, const MsgProto::MsgC2SReqReport& request) {
    ReportBook& reports = book(server);
    const std::uint32_t kind = request.m_type();
    MsgProto::MsgS2CAckReport answer;
    for (const std::uint32_t id : Reports::page(reports, kind, request.m_index())) {
        // The book's unread set decides, not the report: stored reports are not rewritten when
        // they are read, so the flag is put into the copy that goes out.
        const bool unread = reports.unread.contains(id);
        switch (kind) {
            case kGathering: {
                // The assignment copies the stored entry into the answer and yields that copy, so
                // setting the flag below does not touch the book.
                auto& entry = *answer.add_m_res() = reports.gatherings.at(id);
                entry.set_m_is_unread(unread);
                break;
            }
            case kBattle:
            case kPve: *answer.add_m_fight_mini() = miniOf(reports.fights.at(id), unread); break;
            // The lookups by at() cannot miss, as the ids were just gathered from the same maps
            // and nothing is erased in between.
            case kScout: *answer.add_m_invest() = miniOf(reports.scouts.at(id), unread); break;
            default: break;
        }
    }
    server.send(answer);
}

// Serves battles and dungeon fights alike, since both lie in the one fights map. The read state
// stays as it is.
void answerFight(SampleServer& server, const MsgProto::MsgC2SReqFightReport& request) {
    const ReportBook& reports = book(server);
    const auto it = reports.fights.find(request.m_id());
    // A report the player does not hold (deleted, or another's id) is not answered.
    if (it == reports.fights.end()) return;
    MsgProto::MsgS2CAckFightReport answer;
    *answer.mutable_m_report() = it->second;
    server.send(answer);
}

void answerScout(SampleServer& server, const MsgProto::MsgC2SReqInvestReport& request) {
    const ReportBook& reports = book(server);
    const auto it = reports.scouts.find(request.m_id());
    // An id that is not held gets no answer, as with the fights.
    if (it == reports.scouts.end()) return;
    MsgProto::MsgS2CAckInvestReport answer;
    *answer.mutable_m_report() = it->second;
    server.send(answer);
}

// The mark has to go first: markRead finds the unread counter through kindOf, which needs the
// report still in its map. Erased the other way round, the kind's count would stay one too high.
// The id is in one of the maps, and the other erasures do nothing.
void erase(ReportBook& reports, std::uint32_t id) {
    Reports::markRead(reports, id);
    reports.fights.erase(id);
    reports.scouts.erase(id);
    reports.gatherings.erase(id);
}

// Filing one more report of the kind forgets the oldest of it beyond what a kind keeps.
void keepNewest(ReportBook& reports, std::uint32_t kind) {
    // The ids come newest first, so those past the limit are the oldest. With ids 9, 7, 4, 2 and a
    // limit of 3 only id 2 goes. The list is a copy, which is why erasing inside the loop does not
    // disturb it.
    const auto ids = Reports::idsOfKind(reports, kind);
    for (std::size_t at = Reports::kKeptOfKind; at < ids.size(); ++at) erase(reports, ids[at]);
}

void answerDelete(SampleServer& server, const MsgProto::MsgC2SReqDelReport& request) {
    ReportBook& reports = book(server);
    const std::uint32_t kind = request.m_type();
    if (request.m_isall()) {
        // Walks a separate list of ids, so the maps may shrink under the loop. Unread marks go
        // with the reports through erase.
        for (const std::uint32_t id : Reports::idsOfKind(reports, kind)) erase(reports, id);
    } else {
        // Only the reports of the kind asked go: an id of another kind stays.
        for (const std::uint32_t id : request.m_id().m_ids())
            if (kindOf(reports, id) == kind) erase(reports, id);
    }
    // The paging place is forgotten with every deletion of the kind, even if no id matched; the
    // next request starts again at the newest report, whatever index it carries.
    reports.cursors.erase(kind);
    MsgProto::MsgS2CAckDelReport answer;
    // The answer repeats the request, ids included, and does not say which of them were held.
    answer.set_m_type(request.m_type());
    answer.set_m_isall(request.m_isall());
    *answer.mutable_m_id() = request.m_id();
    server.send(answer);
    Reports::tellRedPoints(server);
}

// One request type covers reports and mails, so the red-point type is resolved both ways first. A
// type that is neither leaves before anything is changed or sent.
void answerRead(SampleServer& server, const MsgProto::MsgC2SReqReadRedPoint& request) {
    const std::uint32_t kind = kindOfRedPoint(request.m_type());
    const bool mail = Mails::isMailTag(request.m_type());
    // Red points of other kinds (goods, equipment) have no store here and get no answer.
    if (kind == 0 && !mail) return;
    ReportBook& reports = book(server);
    // Mails keep their own store and unread counts, so both the marking here and the telling at
    // the end are handed to the mailbox.
    if (mail) {
        Mails::markRead(server, request);
    } else if (request.m_isall()) {
        for (const std::uint32_t id : Reports::idsOfKind(reports, kind)) Reports::markRead(reports, id);
    } else {
        // As with deletions, ids of another kind are passed over, so a request cannot clear a red
        // point other than the one it names.
        for (const std::uint32_t id : request.m_id().m_ids())
            if (kindOf(reports, id) == kind) Reports::markRead(reports, id);
    }
    MsgProto::MsgS2CAckReadRedPoint answer;
    answer.set_m_type(request.m_type());
    answer.set_m_isall(request.m_isall());
    *answer.mutable_m_id() = request.m_id();
    server.send(answer);
    // The counts are told after the marks are changed and after the answer, so the client gets the
    // acknowledgement first and then the new numbers.
    if (mail) {
        Mails::tellRedPoints(server);
    } else {
        Reports::tellRedPoints(server);
    }
}

}  // namespace

namespace Reports {

// A report's kind is not stored but read off the map that holds it. Battles and dungeon fights
// share a map and differ by the monster id, which reads as 0 when the report has no dungeon part.
std::uint32_t kindOf(const ReportBook& book, std::uint32_t id) {
    if (const auto it = book.fights.find(id); it != book.fights.end())
        return it->second.m_pve().m_monsterid() != 0 ? kPve : kBattle;
    if (book.scouts.contains(id)) return kScout;
    if (book.gatherings.contains(id)) return kGathering;
    // Not held, or no longer held.
    return 0;
}

// The report must already be in its map, or its kind is unknown and nothing is marked. The
// insertion tells whether the id is new to the set, so marking twice counts once.
void markUnread(ReportBook& book, std::uint32_t id) {
    const std::uint32_t kind = kindOf(book, id);
    if (kind != 0 && book.unread.insert(id).second) ++book.unreadOfKind[kind];
}

// An id that is already read leaves the counter alone, so a repeated request does not lower it
// twice. The report must still be held, for its kind.
void markRead(ReportBook& book, std::uint32_t id) {
    if (book.unread.erase(id) == 0) return;
    auto& count = book.unreadOfKind[kindOf(book, id)];
    // The count is unsigned: going below 0 would show as a huge number of unread reports.
    if (count > 0) --count;
}

// One army as a scout sees it: who owns it, and a row of id and number for each kind of soldier.
// The owner's details are copied from the commander table.
MsgProto::ArmyInvestReport scoutedArmy(const Commander& owner,
                                       std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> soldiers) {
    MsgProto::ArmyInvestReport army;
    army.set_m_roleid(owner.roleId);
    army.set_m_rolename(owner.name);
    army.set_m_rolelv(owner.level);
    army.set_m_avatar(owner.avatar);
    army.set_m_guild_short_name(owner.guildShortName);
    for (const auto& [id, count] : soldiers) {
        auto& soldier = *army.add_m_soldiers();
        soldier.set_m_usoldierid(id);
        soldier.set_m_usoldiernum(count);
    }
    return army;
}

// Fills the book with 8 gatherings, 24 battles, 7 scout reports and 4 dungeon fights. With an hour
// between them, the first lies 59 hours back and the 43rd 17 hours. The player's battle totals are
// not touched; countHeld adds them. The time given must be at least 60 hours, as the subtraction
// is unsigned.
void seed(World& world, const MsgProto::RoleCity& city, std::uint64_t unixNow) {
    ReportBook& reports = world.reports;
    const Side own{city.m_strname(), "", city.m_uroleid(),
                   city.m_avatar(),  10, pos(city.m_pos().m_pos_from().m_x(), city.m_pos().m_pos_from().m_y())};
    // Oldest first, so that the newest report has the largest id; each an hour after the one before.
    std::uint64_t time = unixNow - 60 * kHour;
    // Moves the clock on and hands out the id together, so a larger id is a later time. Call it
    // before reading time for the report, otherwise the report gets the time of the one before.
    const auto next = [&] {
        time += kHour;
        return ++world.lastReportId;
    };

    // Gatherings at fields of the four resources and at the three super mines.
    const std::pair<std::uint32_t, std::uint32_t> gatherings[] = {
        {101, 4200}, {201, 3900}, {301, 2600}, {401, 900}, {302, 1500}, {801, 12000}, {901, 11000}, {1001, 9800}};
    // The place is worked out from the row so that the fields lie apart: row 302 is at x 580 + 2 *
    // 2 = 584 and y 590 + 3 = 593.
    for (const auto& [row, amount] : gatherings) {
        const std::uint32_t id = next();
        auto& entry = reports.gatherings[id];
        entry.set_m_id(id);
        entry.set_m_tableid(row);
        entry.set_m_num(amount);
        *entry.mutable_m_pos() = pos(580 + row % 100 * 2, 590 + row / 100);
        entry.set_m_timestamp(time);
        markUnread(reports, id);
    }

    for (std::uint32_t index = 0; index < kBattleReports; ++index) {
        const std::uint32_t id = next();
        MsgProto::FightReport report = battle(index, own, time);
        report.set_m_id(id);
        // Stored before it is marked, because markUnread finds the kind through the map. Indexes 0
        // to 5 stay read, which leaves 18 unread battles at the start.
        reports.fights[id] = std::move(report);
        // The oldest battles have been read already.
        if (index >= 6) markUnread(reports, id);
    }

    const Commander& enemy = *Commanders::find(Commanders::kEnemyRoleId);
    const Commander& lone = *Commanders::find(Commanders::kLoneRoleId);
    // The scout reports are gathered first and numbered in the loop below, so the 0 given as their
    // time is replaced there. The order of the pushes is their order in time.
    std::vector<MsgProto::InvestigationReport> scouts;
    scouts.push_back(scout(enemy, MsgProto::EIT_Fortress, 0));
    fillScouted(scouts.back());
    *scouts.back().mutable_m_view() = view(607, 597, 2);
    scouts.push_back(scout(lone, MsgProto::EIT_Mine, 0));
    fillScouted(scouts.back());
    *scouts.back().mutable_m_view() = view(596, 612);
    // A tower has no commander, so a stand-alone record with role id 0 and only a name takes the
    // target's place.
    scouts.push_back(scout({0, "North Turret", 0, 0, 0, 0, 0, "", ""}, MsgProto::EIT_Tower, 0));
    fillScouted(scouts.back());
    *scouts.back().mutable_m_view() = view(590, 590);
    // One report for each of three reasons of failure. fillScouted is left out, so they carry the
    // target and the reason but no resources, armies or defences.
    for (const auto failure : {MsgProto::rf_protted, MsgProto::rf_stop_invest, MsgProto::rf_radar_level}) {
        scouts.push_back(scout(lone, MsgProto::EIT_Fortress, 0));
        scouts.back().set_m_is_succed(false);
        scouts.back().set_m_failed_type(failure);
        *scouts.back().mutable_m_view() = view(612, 606, 2);
    }
    // A run the enemy made on the player: is_active is off, so countHeld does not add it to the
    // player's scouting runs.
    scouts.push_back(scout(enemy, MsgProto::EIT_Fortress, 0));
    scouts.back().set_m_is_active(false);
    *scouts.back().mutable_m_view() = view(607, 597, 2);
    for (auto& report : scouts) {
        const std::uint32_t id = next();
        report.set_m_id(id);
        // The time belongs to the id just taken, as next() has moved the clock on.
        report.set_m_time(static_cast<std::uint32_t>(time));
        reports.scouts[id] = std::move(report);
        markUnread(reports, id);
    }

    // Three won fights, one of each challenge type, and one lost, so the list shows both forms
    // with and without rewards.
    const std::tuple<std::uint32_t, MsgProto::EChallengeType, bool> fights[] = {
        {kFirstMonster, MsgProto::ect_first, true},
        {kFirstMonster, MsgProto::ect_challenge, true},
        {kFirstMonster, MsgProto::ect_sweep, true},
        {kSecondMonster, MsgProto::ect_challenge, false}};
    for (const auto& [monster, type, won] : fights) {
        const std::uint32_t id = next();
        MsgProto::FightReport report = pve(own, monster, type, won, time);
        report.set_m_id(id);
        reports.fights[id] = std::move(report);
        markUnread(reports, id);
    }
}

// Adds to the totals that are already there, so a second call for the same book would count its
// reports twice. Reports filed later are counted one by one as they come in.
void countHeld(const ReportBook& book, MsgProto::RoleCity& city) {
    for (const auto& [id, report] : book.fights) count(city, report);
    for (const auto& [id, report] : book.scouts) count(city, report);
}

// Collects from all three maps and lets kindOf decide, because the fights map holds two kinds. An
// unknown kind gives an empty list.
std::vector<std::uint32_t> idsOfKind(const ReportBook& book, std::uint32_t kind) {
    std::vector<std::uint32_t> ids;
    const auto take = [&](const auto& list) {
        for (const auto& [id, report] : list)
            if (kindOf(book, id) == kind) ids.push_back(id);
    };
    take(book.fights);
    take(book.scouts);
    take(book.gatherings);
    // Sorting from the back puts the largest id first. That is newest first as long as ids come
    // from the world's rising count.
    std::sort(ids.rbegin(), ids.rend());
    return ids;
}

// Gives the next page and moves the kind's cursor to its last id. With ids 24 to 1 and pages of
// ten, index 0 gives 24 to 15, then any other index gives 14 to 5, then 4 to 1, then nothing.
std::vector<std::uint32_t> page(ReportBook& book, std::uint32_t kind, std::uint32_t index) {
    const std::vector<std::uint32_t> newest = idsOfKind(book, kind);
    auto from = newest.begin();
    // The client sends the largest id it holds, which says nothing of where it stopped: the server goes on
    // below the last page it sent of that kind.
    if (index != 0) {
        // Without a cursor, after a deletion for example, a request for a further page starts at
        // the newest again. The cursor is compared as a number, not looked up, so it still works
        // when its report is gone, and reports filed meanwhile do not shift the page.
        const auto cursor = book.cursors.find(kind);
        if (cursor != book.cursors.end())
            from = std::find_if(newest.begin(), newest.end(), [&](std::uint32_t id) { return id < cursor->second; });
    }
    // The length is the smaller of a full page and what is left, so the copy cannot run past the
    // end; at the end it is empty.
    std::vector<std::uint32_t> ids(from, from + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                    kPageSize, static_cast<std::size_t>(newest.end() - from))));
    // An empty page leaves the cursor where it was, so asking again past the end stays past the
    // end and does not start over.
    if (!ids.empty()) book.cursors[kind] = ids.back();
    return ids;
}

// Takes the red-point type, not the kind. A kind nothing was ever marked in has no entry in the
// map and counts as 0.
std::uint32_t unreadCount(const ReportBook& book, std::uint32_t redPointType) {
    const auto count = book.unreadOfKind.find(kindOfRedPoint(redPointType));
    return count == book.unreadOfKind.end() ? 0 : count->second;
}

// The common way in for a finished fight: it gets the next id, goes into the player's record and
// is told as unread. fileAttack and fileDefence end here, so they must not count the fight
// themselves.
void file(SampleServer& server, const MsgProto::FightReport& report) {
    World& world = *server.state().world;
    const std::uint32_t id = ++world.lastReportId;
    MsgProto::FightReport& filed = world.reports.fights[id] = report;
    // Replaces whatever id the caller's report carried, so that the key in the map and the id in
    // the report agree.
    filed.set_m_id(id);
    count(*server.state().player->mutable_m_city(), filed);
    markUnread(world.reports, id);
    // Trimming comes after the report is stored, so it is counted among those kept, and before the
    // telling, so that the unread marks of dropped reports are already off the numbers sent. The
    // kind is asked of the book, as the report may be a battle or a dungeon fight.
    keepNewest(world.reports, kindOf(world.reports, id));
    tellRedPoints(server);
}

// Turns the outcome of the player's attack into a report, which is written as a win in one round.
// The losses and the plunder are taken from the outcome; nothing is worked out about the fight
// itself.
void fileAttack(SampleServer& server, const AttackOutcome& outcome) {
    const MsgProto::MsgS2CAckRoleInfo& player = *server.state().player;
    const auto& home = player.m_city().m_pos().m_pos_from();
    const Side own{player.m_role().m_strname(), "",
                   player.m_role().m_uid(),     player.m_city().m_avatar(),
                   player.m_role().m_level(),   pos(home.m_x(), home.m_y())};
    const auto& at = outcome.target.m_pos_from();
    // A defender who is in the commander table makes this an attack on a city. Otherwise the
    // target counts as the wild, and the other side has a place but no name.
    const Commander* foe = Commanders::find(outcome.defenderRoleId);
    const Side other = foe ? sideOf(*foe, at.m_x(), at.m_y()) : Side{"", "", 0, 0, 0, pos(at.m_x(), at.m_y())};
    MsgProto::FightReport report;
    report.set_m_result(MsgProto::fight_attack_win);
    report.set_m_type(foe ? MsgProto::FightReport::eft_tcity : MsgProto::FightReport::eft_wild);
    report.set_m_time(static_cast<std::uint32_t>(server.clock().unixNow()));
    report.set_m_round(1);
    *report.mutable_m_pos_from() = other.at;
    title(*report.mutable_m_attacker(), own);
    title(*report.mutable_m_defer(), other);
    auto& army = *report.add_m_att_details();
    army.set_m_strname(own.name);
    army.set_m_armyid(outcome.armyId);
    for (const auto& [kind, sent, fallen] : outcome.soldiers) {
        auto& detail = *army.add_m_soldiers();
        detail.set_m_soldierid(kind);
        detail.set_m_num(sent);
        // No more can die than were sent: 120 fallen of 100 become 100 dead and 0 left, where the
        // plain subtraction would wrap.
        detail.set_m_die(std::min(fallen, sent));
        detail.set_m_live(sent - detail.m_die());
        auto& dies = *report.mutable_m_att_view()->add_m_dies();
        dies.set_m_ukey(kind);
        dies.set_m_uvalue(detail.m_die());
    }
    // The rows carry no kills, so the attacker's kill total comes out as 0.
    addUp(*report.mutable_m_att_view(), report.m_att_details());
    report.mutable_m_att_view()->set_m_power_lose(static_cast<std::uint32_t>(outcome.powerLost));
    // The side's power as it went into the battle.
    report.mutable_m_att_view()->set_m_power_sum(
        static_cast<std::uint32_t>(player.m_city().m_power() + outcome.powerLost));
    // Plunder kinds are numbered from 1 and pick the row at kind - 1, so kind 2 becomes row 201.
    // Kinds without a row, 0 included, are left out of the report; the check also keeps the index
    // within the array.
    for (const auto& [kind, amount] : outcome.plunder) {
        // Each resource by the row of its level-1 field: food, iron, crystal.
        if (kind == 0 || kind > kPlunderRows.size()) continue;
        auto& plunder = *report.add_m_plunder();
        plunder.set_m_id(kPlunderRows[kind - 1]);
        plunder.set_m_sum(amount);
        plunder.set_m_get(amount);
        plunder.set_m_lost(amount);
    }
    file(server, report);
}

// Files an attack on the player's city as a won defence. The losses are set here by a fixed rule
// and not handed in: a tenth of each attacking row falls and the garrison loses nobody.
void fileDefence(SampleServer& server, const std::vector<MsgProto::ArmyInvestReport>& attackers,
                 const MsgProto::WorldView& from) {
    auto& player = *server.state().player;
    const auto& home = player.m_city().m_pos().m_pos_from();
    const Side own{player.m_role().m_strname(), "",
                   player.m_role().m_uid(),     player.m_city().m_avatar(),
                   player.m_role().m_level(),   pos(home.m_x(), home.m_y())};
    // Without attackers there is no fight: nothing is filed and no total changes. This has to
    // stand before the first attacker is read.
    if (attackers.empty()) return;
    // The first attacker gives the report its name and face; the others appear with their own
    // names in the army details below.
    const Commander* foe = Commanders::find(attackers.front().m_roleid());
    const auto& at = from.m_pos_from();
    const Side other = foe ? sideOf(*foe, at.m_x(), at.m_y()) : Side{"", "", 0, 0, 0, pos(at.m_x(), at.m_y())};
    MsgProto::FightReport report;
    report.set_m_result(MsgProto::fight_def_win);
    report.set_m_type(MsgProto::FightReport::eft_tcity);
    report.set_m_time(static_cast<std::uint32_t>(server.clock().unixNow()));
    report.set_m_round(1);
    *report.mutable_m_pos_from() = own.at;
    title(*report.mutable_m_attacker(), other);
    title(*report.mutable_m_defer(), own);
    std::uint64_t fallen = 0;
    std::uint64_t powerLost = 0;
    std::uint32_t armyId = 0;
    for (const auto& attacker : attackers) {
        auto& army = *report.add_m_att_details();
        army.set_m_strname(attacker.m_rolename());
        army.set_m_guild_short_name(attacker.m_guild_short_name());
        army.set_m_armyid(++armyId);
        for (const auto& soldiers : attacker.m_soldiers()) {
            auto& detail = *army.add_m_soldiers();
            detail.set_m_soldierid(soldiers.m_usoldierid());
            detail.set_m_num(soldiers.m_usoldiernum());
            // Whole soldiers, rounded down: 95 lose 9, and a row of fewer than 10 loses none.
            detail.set_m_die(soldiers.m_usoldiernum() / 10);
            detail.set_m_live(detail.m_num() - detail.m_die());
            fallen += detail.m_die();
            powerLost += PlayerPower::ofSoldiers(server.tables(), detail.m_soldierid(), detail.m_die());
        }
    }
    // The garrison: the soldiers at home, none of whom fell.
    auto& garrison = *report.add_m_def_details();
    garrison.set_m_strname(own.name);
    // Goes on from the attackers' numbers, so with two attacking armies the garrison is army 3 and
    // ids stay unique within the report.
    garrison.set_m_armyid(++armyId);
    for (const auto& soldiers : player.m_city().m_soldier()) {
        // The city may list kinds it has none of at home; they would be empty rows.
        if (soldiers.m_usoldiernum() == 0) continue;
        auto& detail = *garrison.add_m_soldiers();
        detail.set_m_soldierid(soldiers.m_usoldierid());
        detail.set_m_num(soldiers.m_usoldiernum());
        detail.set_m_live(soldiers.m_usoldiernum());
    }
    // Both sums must come before the figures set below, because addUp writes 0 as the defender's
    // kills: the garrison's rows hold no kills.
    addUp(*report.mutable_m_att_view(), report.m_att_details());
    addUp(*report.mutable_m_def_view(), report.m_def_details());
    report.mutable_m_att_view()->set_m_power_lose(static_cast<std::uint32_t>(powerLost));
    report.mutable_m_def_view()->set_m_soldier_kill(static_cast<std::uint32_t>(fallen));
    report.mutable_m_def_view()->set_m_power_sum(player.m_city().m_power());
    auto& city = *player.mutable_m_city();
    // The player's lifetime kills, which the kill rank lists read. file() does not add them, as it
    // only counts wins and losses.
    city.set_m_sum_kill_soldier(city.m_sum_kill_soldier() + fallen);
    file(server, report);
}

// A run by somebody else on the player's side of the map. It says who came and shows the view
// given, without the details of fillScouted. Nothing is counted for the player. A role that is not
// in the commander table is kept by its id, without a name.
void fileScouted(SampleServer& server, std::uint32_t roleId, const MsgProto::WorldView& from) {
    World& world = *server.state().world;
    const Commander* by = Commanders::find(roleId);
    MsgProto::InvestigationReport report = scout(by ? *by : Commander{roleId, "", 0, 0, 0, 0, 0, "", ""},
                                                 MsgProto::EIT_Fortress, server.clock().unixNow());
    report.set_m_is_active(false);
    *report.mutable_m_view() = from;
    const std::uint32_t id = ++world.lastReportId;
    report.set_m_id(id);
    world.reports.scouts[id] = std::move(report);
    markUnread(world.reports, id);
    keepNewest(world.reports, kScout);
    tellRedPoints(server);
}

// Gatherings have no part in the player's battle record, so this one only stores, marks, trims and
// tells.
void fileGathering(SampleServer& server, std::uint32_t resourceRow, std::uint64_t amount,
                   const MsgProto::WorldPos& at) {
    World& world = *server.state().world;
    const std::uint32_t id = ++world.lastReportId;
    auto& entry = world.reports.gatherings[id];
    entry.set_m_id(id);
    entry.set_m_tableid(resourceRow);
    // Capped to what the entry's 32-bit field can hold, so a larger amount does not wrap to a
    // small one.
    entry.set_m_num(static_cast<std::uint32_t>(std::min<std::uint64_t>(amount, UINT32_MAX)));
    *entry.mutable_m_pos() = at;
    entry.set_m_timestamp(server.clock().unixNow());
    markUnread(world.reports, id);
    keepNewest(world.reports, kGathering);
    tellRedPoints(server);
}

// Files a successful run of the player's. The id is handed in and the world's count is not moved
// here, so the caller must have taken it from that count; an id already used would replace the
// scout report held under it.
void fileScout(SampleServer& server, std::uint32_t reportId, MsgProto::ESpyType spyType,
               const MsgProto::WorldView& target, std::uint32_t roleId) {
    World& world = *server.state().world;
    const Commander* owner = Commanders::find(roleId);
    MsgProto::InvestigationReport report =
        scout(owner ? *owner : Commander{roleId, "", 0, 0, 0, 0, 0, "", ""}, spyType, server.clock().unixNow());
    fillScouted(report);
    *report.mutable_m_view() = target;
    report.set_m_id(reportId);
    // Counted before the report is moved into the book, since its contents cannot be relied on
    // afterwards.
    count(*server.state().player->mutable_m_city(), report);
    world.reports.scouts[reportId] = std::move(report);
    markUnread(world.reports, reportId);
    keepNewest(world.reports, kScout);
    tellRedPoints(server);
}

// Sends the unread counts of all types at once, zeros included, so a red point that was cleared
// goes out on the client. Returns whether an update was sent.
bool tellRedPoints(SampleServer& server) {
    const ReportBook& reports = book(server);
    MsgProto::RedPoint points;
    for (std::uint32_t type = 1; type <= kRedPointTypes; ++type) {
        auto& count = *points.add_m_redpoint();
        count.set_m_redtype(static_cast<MsgProto::ERedPointType>(type));
        count.set_m_count(unreadCount(reports, type));
    }
    PlayerUpdate update;
    update.add(Update::E_RedPoint, points);
    // Without a connection the counts are not lost: they stay in the book and are worked out again
    // at the next call.
    if (!server.isConnected()) return false;
    update.send(server);
    return true;
}

}  // namespace Reports

// Ties the five requests to their handlers. The handlers hold the server by reference and so must
// not outlive it.
void installReports(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqReport>(
        [&server](const MsgProto::MsgC2SReqReport& request) { answerPage(server, request); });
    server.onRequest<MsgProto::MsgC2SReqFightReport>(
        [&server](const MsgProto::MsgC2SReqFightReport& request) { answerFight(server, request); });
    server.onRequest<MsgProto::MsgC2SReqInvestReport>(
        [&server](const MsgProto::MsgC2SReqInvestReport& request) { answerScout(server, request); });
    server.onRequest<MsgProto::MsgC2SReqDelReport>(
        [&server](const MsgProto::MsgC2SReqDelReport& request) { answerDelete(server, request); });
    server.onRequest<MsgProto::MsgC2SReqReadRedPoint>(
        [&server](const MsgProto::MsgC2SReqReadRedPoint& request) { answerRead(server, request); });
}

}  // namespace sample
