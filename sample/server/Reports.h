// The player's reports on the local server: the full battle, PVE and scout reports and the gathering reports, by
// id, which of them are unread, and the page cursor of each kind. The store lives with the world (World::reports)
// and starts with a sample of every kind (ReportFeature.cpp).
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace MsgProto {
class RoleCity;
}

namespace sample {

class SampleServer;
struct Commander;
struct World;

struct ReportBook {
    // Battle and PVE reports (a PVE report names its monster).
    std::map<std::uint32_t, MsgProto::FightReport> fights;
    std::map<std::uint32_t, MsgProto::InvestigationReport> scouts;
    std::map<std::uint32_t, MsgProto::ResReport> gatherings;
    // Marked and cleared through Reports::markUnread and markRead, which keep the counts of each kind with it.
    std::set<std::uint32_t> unread;
    std::map<std::uint32_t, std::uint32_t> unreadOfKind;
    // By kind, the oldest id the last page of that kind held; a next page starts below it.
    std::map<std::uint32_t, std::uint32_t> cursors;
};

namespace Reports {

// Reports on a page.
constexpr std::size_t kPageSize = 10;
// The reports each kind keeps: filing one more forgets the oldest of its kind.
constexpr std::size_t kKeptOfKind = 300;

// The kind of a report held (1 gathering, 2 battle, 3 scout, 4 PVE), 0 for an id not held.
std::uint32_t kindOf(const ReportBook& book, std::uint32_t id);
// The report held under the id becomes unread, or read, and its kind's count follows.
void markUnread(ReportBook& book, std::uint32_t id);
void markRead(ReportBook& book, std::uint32_t id);

// The sample reports of every kind, filed under new ids of the world's report count (`city`: the player's).
void seed(World& world, const MsgProto::RoleCity& city, std::uint64_t unixNow);
// The player's record counts the battles and scouting runs of the reports held, as the profile shows them; each
// report filed later counts once more as it comes, and deleting a report leaves the counts as they are.
void countHeld(const ReportBook& book, MsgProto::RoleCity& city);

// The ids of one kind (1 gathering, 2 battle, 3 scout, 4 PVE), newest first.
std::vector<std::uint32_t> idsOfKind(const ReportBook& book, std::uint32_t kind);
// A page of that kind: index 0 the newest, any other the page after the last one sent of that kind.
std::vector<std::uint32_t> page(ReportBook& book, std::uint32_t kind, std::uint32_t index);
// The unread reports of a red-point type (1 battle, 2 scout, 3 gathering, 4 PVE), as kept with the marks.
std::uint32_t unreadCount(const ReportBook& book, std::uint32_t redPointType);

// A commander's army with its soldiers (kind, count), as scout reports and attack warnings carry it.
MsgProto::ArmyInvestReport scoutedArmy(const Commander& owner,
                                       std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> soldiers);
// Files a battle or PVE report under a new id (its own id is ignored), unread, and tells the client its red points.
void file(SampleServer& server, const MsgProto::FightReport& report);

// What one of the player's attacks came to, for its battle report.
struct AttackOutcome {
    MsgProto::WorldView target;
    // The commander whose city was attacked; 0 for none.
    std::uint32_t defenderRoleId = 0;
    std::uint32_t armyId = 0;
    struct Soldiers {
        std::uint32_t kind;
        std::uint32_t sent;
        std::uint32_t fallen;
    };
    std::vector<Soldiers> soldiers;
    // The power the fallen stood for.
    std::uint64_t powerLost = 0;
    // Resource kind (food 1, iron 2, crystal 3) and the amount carried off.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> plunder;
};
// Files the battle report of a won attack of the player's, as `file` does.
void fileAttack(SampleServer& server, const AttackOutcome& outcome);
// Files the battle report of an attack on the player's city by commanders' armies (what the scout reports and
// attack warnings name of them) from `from`, which the city's defence beat back: a tenth of each attacking kind
// falls, the player's soldiers stand, and the fallen count as the player's kills.
void fileDefence(SampleServer& server, const std::vector<MsgProto::ArmyInvestReport>& attackers,
                 const MsgProto::WorldView& from);
// Files the report that a commander scouted the player's city, sent from `from`, as `file` does.
void fileScouted(SampleServer& server, std::uint32_t roleId, const MsgProto::WorldView& from);
// Files the report of a gathering that brought home `amount` from the field of a resources row at `at`.
void fileGathering(SampleServer& server, std::uint32_t resourceRow, std::uint64_t amount, const MsgProto::WorldPos& at);
// Files the scout report of a scouting mark under the mark's report id, unread, and tells the red points.
void fileScout(SampleServer& server, std::uint32_t reportId, MsgProto::ESpyType spyType,
               const MsgProto::WorldView& target, std::uint32_t roleId);
// The red points of the four report kinds, as a player update; false when nobody is connected.
bool tellRedPoints(SampleServer& server);

}  // namespace Reports

}  // namespace sample
