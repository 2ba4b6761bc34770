// The neighbourhood's dungeon: the monsters the player has beaten (1401 -> 1402), the first holders of the dungeon
// or of a monster (1405 -> 1406), and the challenges and sweeps (1403) with an army of the player's, answered at
// once with 1404 and then filed as PVE reports. A monster whose predecessor is not beaten yet cannot be won against;
// the player's first win over a monster nobody holds makes the player its first-kill holder, which the client hears as
// 1407, and pays the monster's first-kill reward; a win's loot goes into the bag.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/dropfirst.pb.h>
#include <Protocol/tables/dungeons.pb.h>
#include <Protocol/tables/monster.pb.h>
#include <Protocol/tables/soldier.pb.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/Reports.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

// Keeps the dungeon's record of beaten monsters and first holders, and decides each fight without
// simulating it: an accepted challenge is won when the monster's predecessor is beaten and lost
// otherwise. challenge() checks the monster and the army, sends its answer, updates the dungeon
// record and ends in file(), which builds the report and pays the loot. The two list requests only
// read that record. pveGrade() and pveScore() turn a count of wins into what is recorded: the
// first win earns B, the second A, and the third and later ones S.
std::uint32_t pveGrade(std::uint32_t wins) {
    if (wins == 0) return MsgProto::EKL_begin;
    if (wins == 1) return MsgProto::EKL_Level_B;
    if (wins == 2) return MsgProto::EKL_Level_A;
    return MsgProto::EKL_Level_S;
}

// One grade weighs as much as ten monster levels: grade 2 at level 5 scores 2 * 1000 + 5 * 100 =
// 2500, the same as grade 1 at level 15.
std::uint32_t pveScore(std::uint32_t grade, std::uint32_t monsterLevel) {
    constexpr std::uint32_t kPerGrade = 1000;
    constexpr std::uint32_t kPerLevel = 100;
    return grade * kPerGrade + monsterLevel * kPerLevel;
}

namespace {

// The row of a monster of the dungeon's list, or null for any other monster.
const TableProto::monster* dungeonMonster(const SampleTables& tables, const Dungeon& dungeon, std::uint32_t id) {
    // Looks in two tables: the dungeon's row says which monsters belong to it, and the monster
    // table holds the row to return. The result points into the loaded tables, so it must not be
    // kept beyond them.
    const TableProto::dungeons* row = nullptr;
    for (const auto& candidate : tables.dungeons().m_datas()) {
        if (candidate.m_id() == dungeon.tableId) row = &candidate;
    }
    // The null test has to come first, since the search reads the row's list. A monster that
    // exists but is not listed for this dungeon ends here.
    if (!row || std::find(row->m_monster().begin(), row->m_monster().end(), id) == row->m_monster().end())
        return nullptr;
    for (const auto& monster : tables.monsters().m_datas()) {
        if (monster.m_id() == id) return &monster;
    }
    // Reached when the dungeon lists an id for which the monster table has no row; callers treat
    // it like an unlisted monster.
    return nullptr;
}

void addHolder(const FirstHolder& holder, MsgProto::EFirstType type, MsgProto::EPveRankType rankType,
               MsgProto::MsgS2CAckPveFirst& answer) {
    auto& entry = *answer.add_m_monster_first();
    // Read after the entry was added, so the size already counts it and the ids run 1, 2 and so on
    // within one answer.
    entry.set_m_id(static_cast<std::uint32_t>(answer.m_monster_first_size()));
    entry.set_m_roleid(holder.roleId);
    entry.set_m_name(holder.name);
    entry.set_m_avatar(holder.avatar);
    entry.set_m_time(holder.time);
    entry.set_m_first_type(type);
    entry.set_m_rank_type(rankType);
}

// Registered once for all three requests. It has no state of its own: the dungeon belongs to the
// server's world, so a win recorded by challenge() shows in the next list answer.
class PveFeature {
public:
    explicit PveFeature(SampleServer& server) : m_server(server) {}

    void monsterList(const MsgProto::MsgC2SReqMonsterList& request) {
        MsgProto::MsgS2CAckMonsterList answer;
        // A request for another dungeon still gets an answer, only with an empty list.
        if (request.m_tableid() == dungeon().tableId) {
            for (const auto& [id, record] : dungeon().beaten) {
                auto& monster = *answer.add_m_monsters();
                monster.set_m_monsterid(id);
                monster.set_m_kill_level(static_cast<MsgProto::EKillLevel>(record.grade));
                monster.set_m_kill_score(record.score);
                // Counts won challenges only, because a sweep does not raise the record's wins.
                monster.set_m_count(record.wins);
            }
        }
        m_server.send(answer);
    }

    void firstHolders(const MsgProto::MsgC2SReqPveFirst& request) {
        MsgProto::MsgS2CAckPveFirst answer;
        answer.set_m_ranktype(request.m_ranktype());
        const Dungeon& place = dungeon();
        if (request.m_dungeonid() == place.tableId) {
            // For the dungeon ranking the request's monster id is not looked at; for the other
            // ranking it selects the holders. Either way the answer has at most two entries, first
            // kill before first S, and none when nobody holds the place.
            if (request.m_ranktype() == MsgProto::E_Dungeon) {
                if (place.firstKill) addHolder(*place.firstKill, MsgProto::E_First_Kill, MsgProto::E_Dungeon, answer);
                if (place.firstS) addHolder(*place.firstS, MsgProto::E_First_S, MsgProto::E_Dungeon, answer);
            } else {
                const auto holderOf = [&](const std::map<std::uint32_t, FirstHolder>& holders,
                                          MsgProto::EFirstType type) {
                    // Uses find rather than the index operator, which would not compile on a const
                    // map and would otherwise add an empty holder for each monster asked about.
                    const auto found = holders.find(request.m_monsterid());
                    if (found != holders.end()) addHolder(found->second, type, MsgProto::E_Monster, answer);
                };
                holderOf(place.monsterFirstKill, MsgProto::E_First_Kill);
                holderOf(place.monsterFirstS, MsgProto::E_First_S);
            }
        }
        m_server.send(answer);
    }

    // A fight needs an army of the player's soldiers, and a sweep one of the monster's minimum power, of a monster
    // beaten already that its row lets be swept. The army does not leave: the fight is over at once.
    void challenge(const MsgProto::MsgC2SReqChallenge& request) {
        const std::uint32_t id = request.m_pveinfo().m_monsterid();
        const TableProto::monster* row = dungeonMonster(m_server.tables(), dungeon(), id);
        // A monster outside this dungeon gets neither an answer nor a notice.
        if (!row) return;
        const auto power = armyPower(request.m_pveinfo().m_soldier());
        // The army is checked before the split, so sweeps and challenges alike are refused for an
        // empty army, an unknown kind or too many soldiers.
        if (!power) return refuse(MsgProto::MsgS2CNotifyError::E_Move_SoldierNum);
        auto& beaten = dungeon().beaten;
        const auto found = beaten.find(id);
        if (!request.m_is_challenge()) {
            if (row->m_issweep() == 0 || found == beaten.end())
                return refuse(MsgProto::MsgS2CNotifyError::E_PVE_sweep_connot);
            // Only a sweep has a minimum power; a challenge with any valid army goes on to the
            // predecessor test.
            if (*power < row->m_min_value()) return refuse(MsgProto::MsgS2CNotifyError::E_PVE_sweep_power_min);
            m_server.send(MsgProto::MsgS2CAckChallenge());
            // Files the stored record as it stands, so a sweep reports the best grade and score so
            // far and changes neither them nor the wins.
            file(*row, MsgProto::ect_sweep, MsgProto::fight_attack_win, found->second);
            return;
        }
        m_server.send(MsgProto::MsgS2CAckChallenge());
        // A predecessor id of 0 marks a monster that is open from the start.
        const bool unlocked = row->m_front_id() == 0 || beaten.contains(row->m_front_id());
        if (!unlocked) {
            // A loss is reported but leaves no trace in the dungeon's record. The empty record
            // only fills the parameter, since file() does not read it for a loss.
            file(*row, MsgProto::ect_challenge, MsgProto::fight_attack_lose, MonsterRecord());
            return;
        }
        // Creates the entry on the first win, and that entry alone makes the monster count as
        // beaten: it permits sweeps where the row allows them and unlocks monsters that name this
        // one as predecessor. It must therefore not be touched before the fight is known to be
        // won.
        MonsterRecord& record = beaten[id];
        ++record.wins;
        const std::uint32_t grade = pveGrade(record.wins);
        // Grade and score are raised to the best reached and never lowered, each on its own.
        record.grade = std::max(record.grade, grade);
        record.score = std::max(record.score, pveScore(grade, row->m_level()));
        // Both conditions are needed: the player's later wins are no first kill, and neither is a
        // first win over a monster that already has a holder. In that second case no reward is
        // paid and the report is an ordinary challenge.
        const bool firstKill = record.wins == 1 && !dungeon().monsterFirstKill.contains(id);
        if (firstKill) {
            payFirstKill(row->m_firstkill());
            dungeon().monsterFirstKill[id] = player();
            MsgProto::MsgS2CAckPveFirstKill notice;
            notice.set_m_monsterid(id);
            m_server.send(notice);
        }
        // Tested apart from the first kill, as S comes with the third win at the earliest: with no
        // wins before, wins 1 and 2 give B and A, and win 3 makes the player the holder if the
        // place is free.
        if (grade == MsgProto::EKL_Level_S && !dungeon().monsterFirstS.contains(id))
            dungeon().monsterFirstS[id] = player();
        // A copy, so that the report can show the grade and score of this very fight while the
        // stored record keeps the best ones.
        MonsterRecord won = record;
        won.grade = grade;
        won.score = pveScore(grade, row->m_level());
        file(*row, firstKill ? MsgProto::ect_first : MsgProto::ect_challenge, MsgProto::fight_attack_win, won);
    }

private:
    Dungeon& dungeon() { return m_server.state().world->dungeon; }

    // The first-kill reward row's goods (slot kind 0) go into the bag and its equipment (kind 1) into the
    // equipment bag; other kinds name nothing the player can hold.
    void payFirstKill(std::uint32_t rewardId) {
        // Pays the first row with the id and stops; an id without a row pays nothing and sends
        // nothing.
        for (const auto& reward : m_server.tables().firstKillRewards().m_datas()) {
            if (reward.m_id() != rewardId) continue;
            PlayerUpdate updates;
            const std::uint32_t slots[][3] = {{reward.m_item1type(), reward.m_item1(), reward.m_item1count()},
                                              {reward.m_item2type(), reward.m_item2(), reward.m_item2count()},
                                              {reward.m_item3type(), reward.m_item3(), reward.m_item3count()},
                                              {reward.m_item4type(), reward.m_item4(), reward.m_item4count()},
                                              {reward.m_item5type(), reward.m_item5(), reward.m_item5count()}};
            auto& city = *m_server.state().player->mutable_m_city();
            for (const auto& [kind, id, count] : slots) {
                // A slot without an id or with a count of 0 is empty, and later slots may still be
                // filled, so the loop goes on.
                if (id == 0 || count == 0) continue;
                if (kind == 0) Bag::give(m_server, id, count, updates);
                // The kind is tested in the loop condition, so the body never runs for goods. A
                // count of 3 makes three separate pieces, each with its own id and its own pair in
                // the update.
                for (std::uint32_t i = 0; kind == 1 && i < count; ++i)
                    updates.add(PlayerUpdate::Update::E_fun_equip_update, giveEquipment(city, id));
            }
            updates.send(m_server);
            return;
        }
    }

    void refuse(MsgProto::MsgS2CNotifyError::ErrorType code) { ErrorNotice::send(m_server, code); }

    // The power of the army (each soldier's row gives its power in thousandths), or nothing when it holds no
    // soldier, names a kind without a row or asks for more of a kind than the city holds.
    std::optional<std::uint64_t> armyPower(const google::protobuf::RepeatedPtrField<MsgProto::RoleSoldier>& army) {
        // Sums the army by kind first, so that a kind listed twice is checked as a whole: two
        // entries of 60 ask for 120 and fail against 100 held, although each alone would pass.
        // Entries with a count of 0 are left out, so an army of only such entries is empty.
        std::map<std::uint32_t, std::uint64_t> wanted;
        for (const auto& soldier : army) {
            if (soldier.m_usoldiernum() > 0) wanted[soldier.m_usoldierid()] += soldier.m_usoldiernum();
        }
        if (wanted.empty()) return std::nullopt;
        std::uint64_t thousandths = 0;
        for (const auto& [kind, count] : wanted) {
            const auto& home = m_server.state().player->m_city().m_soldier();
            const auto held = std::find_if(home.begin(), home.end(), [kind](const MsgProto::RoleSoldier& one) {
                return one.m_usoldierid() == kind;
            });
            const auto& rows = m_server.tables().soldiers().m_datas();
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [kind](const TableProto::soldier& one) { return one.m_soldierid() == kind; });
            // The end test comes before the count is read, because a kind the city does not hold
            // has no entry to read from.
            if (held == home.end() || held->m_usoldiernum() < count || row == rows.end()) return std::nullopt;
            thousandths += count * row->m_attackpower();
        }
        // Divides once, after everything is summed, so fractions of single soldiers are not lost:
        // three soldiers of 500 thousandths make 1500 and give 1, where rounding each first would
        // give 0.
        return thousandths / 1000;
    }

    FirstHolder player() const {
        const auto& role = m_server.state().player->m_role();
        // The values are given by position, so their order has to follow the fields of
        // FirstHolder.
        return FirstHolder{role.m_uid(), role.m_strname(), m_server.state().player->m_city().m_avatar(),
                           static_cast<std::uint32_t>(m_server.clock().unixNow())};
    }

    // Does more than report: for a win it also pays the loot, which is how sweeps and challenges
    // both get theirs. Call it exactly once per fight, after the record passed in is final.
    void file(const TableProto::monster& row, MsgProto::EChallengeType type, MsgProto::EResult result,
              const MonsterRecord& record) {
        MsgProto::FightReport report;
        report.set_m_result(result);
        report.set_m_type(MsgProto::FightReport::eft_pve);
        report.set_m_time(static_cast<std::uint32_t>(m_server.clock().unixNow()));
        // The number of rounds is fixed by the result, 3 for a win and 5 for a loss, as no rounds
        // are fought.
        report.set_m_round(result == MsgProto::fight_attack_win ? 3 : 5);
        report.mutable_m_pos_from()->set_m_x(dungeon().x);
        report.mutable_m_pos_from()->set_m_y(dungeon().y);
        const FirstHolder self = player();
        auto& attacker = *report.mutable_m_attacker();
        attacker.set_m_strname(self.name);
        attacker.set_m_roleid(self.roleId);
        attacker.set_m_avatar(self.avatar);
        attacker.set_m_level(m_server.state().player->m_role().m_level());
        auto& pve = *report.mutable_m_pve();
        pve.set_m_monsterid(row.m_id());
        pve.set_m_challenge_type(type);
        if (result == MsgProto::fight_attack_win) {
            pve.set_m_kill_level(static_cast<MsgProto::EKillLevel>(record.grade));
            pve.set_m_kill_score(record.score);
            pve.set_m_exp(row.m_exp());
            if (type == MsgProto::ect_sweep) pve.set_m_sweep_time(1);
            // There is no draw: each win gives one of the first item listed, and a monster with an
            // empty list gives nothing.
            if (row.m_probably_item_size() > 0) {
                auto& loot = *pve.add_m_reward_item();
                loot.set_m_ukey(row.m_probably_item(0));
                loot.set_m_uvalue(1);
                // The loot the report lists goes into the bag.
                PlayerUpdate updates;
                Bag::give(m_server, loot.m_ukey(), loot.m_uvalue(), updates);
                updates.send(m_server);
            }
        }
        // Comes last, when the report is complete and any loot has been handed over.
        Reports::file(m_server, report);
    }

    SampleServer& m_server;
};

}  // namespace

// The handlers share one feature object and keep it alive; it refers to the server without owning
// it, so the server has to outlive them.
void installPve(SampleServer& server) {
    auto feature = std::make_shared<PveFeature>(server);
    server.onRequest<MsgProto::MsgC2SReqMonsterList>(
        [feature](const MsgProto::MsgC2SReqMonsterList& request) { feature->monsterList(request); });
    server.onRequest<MsgProto::MsgC2SReqPveFirst>(
        [feature](const MsgProto::MsgC2SReqPveFirst& request) { feature->firstHolders(request); });
    server.onRequest<MsgProto::MsgC2SReqChallenge>(
        [feature](const MsgProto::MsgC2SReqChallenge& request) { feature->challenge(request); });
}

}  // namespace sample
