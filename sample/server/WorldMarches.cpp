// The player's marches on the world map (201 -> 202, 209, 210 and the march speed-up goods): an army leaves the
// city with the soldiers it was given, travels for a few seconds that grow with the distance, does its errand at
// the target and comes home. Attacking an enemy city is a fight won at once: a tenth of each soldier kind falls,
// the army brings back plunder up to its load and the battle is filed as a report. Gathering holds a free mine for a
// while and brings back what the army can carry, filed as a gathering report (early on a recall, with what was
// gathered so far); a march to an empty tile founds a mine there first. Occupying holds a
// free tower until the march is recalled, and exploring a planet stays a while and leaves the planet resting. Scouting
// (209) sends a scout without soldiers that marks the target. A recall turns a march round where it is. Every change
// reaches the client twice, as the player's army (player update 103) and as the world's march (node change 203), and a
// new march is acknowledged with 202 after both. A march that would take a place beyond the player's queue of
// marches is refused with the error notice of the march limit, and nothing leaves the city.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/resources.pb.h>
#include <Protocol/tables/soldier.pb.h>
#include <Protocol/tables/specialmap.pb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "server/Features.h"
#include "server/GuildHelp.h"
#include "server/PlayerPower.h"
#include "server/PlayerUpdate.h"
#include "server/Reports.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Notice = MsgProto::MsgS2CNewNode;
using Army = MsgProto::WorldArmy;
using Request = MsgProto::MsgC2SReqMarch;

// The pace: a few seconds to start with and one more per tile, so that a march is seen to travel; a scout is
// twice as fast. Staying at a mine or a planet takes a fixed time; a gathering lasts two minutes, as at the guild's
// super mine, which leaves time to open its detail on the world map.
constexpr double kBaseSeconds = 3;
constexpr double kSecondsPerTile = 1;
constexpr std::uint32_t kLongestTrip = 60;
constexpr double kScoutPace = 0.5;
constexpr std::uint32_t kGatherSeconds = 120;
constexpr std::uint32_t kExploreSeconds = 15;
// A planet rests this long after an exploration.
constexpr std::uint32_t kPlanetRestSeconds = 600;
// The share of each soldier kind that falls in a fight, in percent.
constexpr std::uint32_t kFallenPercent = 10;
// The special-map row of the land where no mine may be founded.
constexpr std::uint32_t kNoResourcesRow = 1;
// The sign time of a scout mark, when the constants table does not give it.
constexpr std::uint32_t kDefaultSignSeconds = 7200;
constexpr std::uint32_t kTenThousand = 10000;
// A march at the guild's super mine gathers its whole load over this stay.
constexpr std::uint32_t kSuperMineSeconds = 120;
// The goods that recall a march on its way out: a team fight's, and any other march's.
constexpr std::uint32_t kRecallGoods = 103029;
constexpr std::uint32_t kTeamRecallGoods = 103030;
// The super mines' resource kinds (8 to 10) bring home metal, particles and crystal.
constexpr std::uint32_t kFirstSuperMineKind = 8;
constexpr std::uint32_t kLastSuperMineKind = 10;
// The error notice of a march beyond the limit.
constexpr std::uint32_t kMarchLimitReached = MsgProto::MsgS2CNotifyError::E_Army_Max;

// Resource kinds (EResType) and the load one unit of each takes: metal 1, particles 6, crystal 24, gold 1000.
// Metal is the city's food and particles its iron.
constexpr std::uint32_t kMetal = kCreditFood;
constexpr std::uint32_t kParticles = kCreditIron;
constexpr std::uint32_t kCrystal = kCreditCrystal;
constexpr std::uint32_t kGold = kCreditGold;
std::uint32_t unitLoad(std::uint32_t kind) {
    switch (kind) {
        case kMetal: return 1;
        case kParticles: return 6;
        case kCrystal: return 24;
        case kGold: return 1000;
        default: return 0;
    }
}

std::uint32_t tripSeconds(double tiles, double pace) {
    const double seconds = std::ceil((kBaseSeconds + tiles * kSecondsPerTile) * pace);
    return static_cast<std::uint32_t>(std::clamp(seconds, 1.0, static_cast<double>(kLongestTrip)));
}

double lengthOf(const Army& army) {
    const double dx = static_cast<double>(army.m_view_to().m_pos_from().m_x()) - army.m_view_from().m_pos_from().m_x();
    const double dy = static_cast<double>(army.m_view_to().m_pos_from().m_y()) - army.m_view_from().m_pos_from().m_y();
    return std::hypot(dx, dy);
}

bool moving(const March& march) {
    const auto state = march.army.m_move().m_estate();
    return state == Army::E_MoveTo || state == Army::E_BackCity;
}

// How much of the line lies behind the march now.
double shareBehind(const March& march, double now) {
    if (march.legEnd <= march.legStart) return 1;
    const double done = std::clamp((now - march.legStart) / (march.legEnd - march.legStart), 0.0, 1.0);
    return march.legFrom + (1 - march.legFrom) * done;
}

class MarchFeature {
public:
    explicit MarchFeature(SampleServer& server) : m_server(server) {}

    // A march as the player asks for it; `acknowledge` answers the request, which a march that the client did not
    // ask for goes without, and a gathering stays `gatherSeconds` (0: the usual stay). False when it does not set
    // out; a player who asked hears why when the queue of marches is full.
    bool send(const Request& request, bool acknowledge = true, std::uint32_t gatherSeconds = 0) {
        if (!request.has_m_pos_to()) return false;
        const std::int64_t x = request.m_pos_to().m_x();
        const std::int64_t y = request.m_pos_to().m_y();
        if (x >= SampleWorld::kTiles || y >= SampleWorld::kTiles) return false;
        const auto soldiers = merged(request.m_soldier());
        if (!athome(soldiers)) return false;

        March march;
        MsgProto::WorldView target;
        if (!chooseErrand(request, x, y, soldiers.empty(), march, target)) return false;
        if (march.errand != Errand::explore && queueFull()) {
            if (acknowledge) ErrorNotice::send(m_server, kMarchLimitReached);
            return false;
        }
        march.gatherSeconds = gatherSeconds;
        start(march, target, soldiers, march.errand == Errand::reinforce ? Army::mt_guild_help : Army::mt_fight,
              request.m_aircraft_id(), acknowledge);
        return true;
    }

    bool gatherAtNearestMine(std::uint32_t most, std::uint32_t seconds) {
        const auto& home = city().m_pos().m_pos_from();
        const auto distance = [&home](const MsgProto::WorldMine& mine) {
            const auto dx = static_cast<std::int64_t>(mine.m_pos().m_pos_from().m_x()) - home.m_x();
            const auto dy = static_cast<std::int64_t>(mine.m_pos().m_pos_from().m_y()) - home.m_y();
            return dx * dx + dy * dy;
        };
        const MsgProto::WorldMine* nearest = nullptr;
        for (const auto& mine : world().mines) {
            if (mine.m_umineid() == world().superMine.mineId || mine.m_etype() != MsgProto::WorldMine::E_Free ||
                unitLoad(mineKind(mine)) == 0 || headedFor(mine.m_pos()))
                continue;
            if (!nearest || distance(mine) < distance(*nearest)) nearest = &mine;
        }
        const MsgProto::RoleSoldier* kind = nullptr;
        for (const auto& soldier : city().m_soldier()) {
            if (!kind || soldier.m_usoldiernum() > kind->m_usoldiernum()) kind = &soldier;
        }
        if (!nearest || !kind || kind->m_usoldiernum() == 0 || most == 0) return false;
        Request request;
        request.mutable_m_pos_to()->set_m_x(nearest->m_pos().m_pos_from().m_x());
        request.mutable_m_pos_to()->set_m_y(nearest->m_pos().m_pos_from().m_y());
        auto& soldier = *request.add_m_soldier();
        soldier.set_m_usoldierid(kind->m_usoldierid());
        soldier.set_m_usoldiernum(std::min(most, kind->m_usoldiernum()));
        return send(request, false, seconds);
    }

    std::uint32_t joinRally(const std::vector<MsgProto::RoleSoldier>& wanted, std::uint32_t teamFightId,
                            const MsgProto::WorldView* gathering, double seconds) {
        const auto soldiers = merged(wanted);
        if (soldiers.empty() || !athome(soldiers) || queueFull()) return 0;
        March march;
        march.errand = Errand::rally;
        march.army.set_m_teamfightid(teamFightId);
        start(march, gathering ? *gathering : city().m_pos(), soldiers,
              gathering ? Army::mt_join_teamfight : Army::mt_teamfight, 0, false);
        auto& stored = world().marches.at(world().lastArmyId);
        if (!gathering) {
            // It counts down the rally time at home.
            stored.army.mutable_m_move()->set_m_estate(Army::E_WaitTeamFight);
            stored.legEnd = stored.legStart + seconds;
        } else {
            stored.army.mutable_m_move()->set_m_estate(Army::E_JoinTeamFightMove);
        }
        tell(stored, Notice::cr_army_chg);
        return stored.army.m_move().m_uarmyid();
    }

    bool rallyMarches(std::uint32_t armyId, const MsgProto::WorldView& target) {
        auto found = world().marches.find(armyId);
        if (found == world().marches.end() || !Marches::waitsInRally(m_server, armyId)) return false;
        March& march = found->second;
        const double now = exactNow();
        auto& army = *march.army.mutable_m_move();
        *army.mutable_m_view_from() = army.m_view_to();
        *army.mutable_m_view_to() = target;
        army.set_m_estate(Army::E_MoveTo);
        march.errand = Errand::attack;
        march.army.set_m_move_length(static_cast<float>(lengthOf(army)));
        march.tripSeconds = tripSeconds(lengthOf(army), 1);
        march.legFrom = 0;
        march.legStart = now;
        march.legEnd = now + march.tripSeconds;
        tell(march, Notice::cr_army_chg);
        return true;
    }

    bool leaveRally(std::uint32_t armyId) {
        auto found = world().marches.find(armyId);
        if (found == world().marches.end()) return false;
        March& march = found->second;
        const double now = exactNow();
        switch (march.army.m_move().m_estate()) {
            case Army::E_WaitTeamFight: comeHome(armyId); return true;
            case Army::E_JoinTeamFightMove: {
                const double behind = shareBehind(march, now);
                goHome(march, 1 - behind, behind * march.tripSeconds, now);
                break;
            }
            case Army::E_JoinTeamFight: goHome(march, 0, march.tripSeconds, now); break;
            default: return false;
        }
        march.army.set_m_teamfightid(0);
        tell(march, Notice::cr_army_chg);
        return true;
    }

    // A scout leaves for a city, tower, guild building or mine that is not the player's own.
    void scout(const MsgProto::MsgC2SReqInvestigate& request) {
        if (!request.has_m_pos()) return;
        const std::int64_t x = request.m_pos().m_x();
        const std::int64_t y = request.m_pos().m_y();
        MsgProto::WorldView target;
        if (auto* city = World::at(world().cities, x, y)) {
            if (city->m_owner() == MsgProto::E_self || city->m_owner() == MsgProto::E_guild_mem) return;
            target = city->m_pos();
        } else if (auto* tower = World::at(world().towers, x, y)) {
            target = tower->m_pos();
        } else if (auto* building = World::at(world().builds, x, y)) {
            if (building->m_friend_type() == MsgProto::E_self || building->m_friend_type() == MsgProto::E_guild_mem)
                return;
            target = building->m_pos();
        } else if (auto* mine = World::at(world().mines, x, y)) {
            target = mine->m_pos();
        } else {
            return;
        }
        if (queueFull()) {
            ErrorNotice::send(m_server, kMarchLimitReached);
            return;
        }
        March march;
        march.errand = Errand::scout;
        start(march, target, {}, Army::mt_touch, 0);
    }

    // Turns the march home from where it is: on its way out it comes back the way it went, in the time it has
    // been out; from a mine, a tower or a planet it comes the whole way.
    void recall(std::uint32_t armyId) {
        auto found = world().marches.find(armyId);
        if (found == world().marches.end()) return;
        March& march = found->second;
        const double now = exactNow();
        switch (march.army.m_move().m_estate()) {
            case Army::E_MoveTo: {
                // Turning back on the way out costs one recall goods.
                const auto goods = march.army.m_move().m_mt() == Army::mt_teamfight ? kTeamRecallGoods : kRecallGoods;
                PlayerUpdate updates;
                if (!takeGoods(city(), goods, 1, updates)) return;
                updates.send(m_server);
                const double behind = shareBehind(march, now);
                goHome(march, 1 - behind, behind * march.tripSeconds, now);
                break;
            }
            case Army::E_GetMine: finishGathering(march, now); break;
            case Army::E_GetSuperMine: leaveSuperMine(march, now); break;
            case Army::E_HoldTower: leaveTower(march, now); break;
            case Army::E_GuildHelp_arrive:
                GuildHelp::left(m_server.state().guild->help, armyId);
                goHome(march, 0, march.tripSeconds, now);
                break;
            case Army::E_ExplorePlanet: goHome(march, 0, march.tripSeconds, now); break;
            default: return;
        }
        tell(march, Notice::cr_army_new);
    }

    // Whether every place of the player's queue of marches is taken. Each march holds one until it is home, a
    // scout and a rally's army too; a planet's exploration is counted apart, as the queue shows it.
    bool queueFull() const {
        const auto taken = std::count_if(world().marches.begin(), world().marches.end(), [](const auto& entry) {
            return entry.second.army.m_move().m_mt() != Army::mt_planet_explore;
        });
        return static_cast<std::uint64_t>(taken) >= SamplePlayer::kMarchesAtOnce;
    }

    bool speedUp(std::uint32_t armyId, std::uint32_t tenThousandths) {
        auto found = world().marches.find(armyId);
        if (found == world().marches.end() || !moving(found->second)) return false;
        March& march = found->second;
        const double now = exactNow();
        const double left = std::max(0.0, march.legEnd - now);
        const double share = static_cast<double>(std::min(tenThousandths, kTenThousand)) / kTenThousand;
        march.legFrom = shareBehind(march, now);
        march.legStart = now;
        march.legEnd = now + left * (1 - share);
        tell(march, Notice::cr_army_speedup);
        return true;
    }

    // Ends every leg that is due, and keeps the countdowns of the player's armies current for the next login.
    void tick() {
        const double now = exactNow();
        std::vector<std::uint32_t> due;
        for (auto& [id, march] : world().marches) {
            const auto state = march.army.m_move().m_estate();
            const bool holding = state == Army::E_HoldTower || state == Army::E_GuildHelp_arrive ||
                                 state == Army::E_WaitTeamFight || state == Army::E_JoinTeamFight;
            if (!holding && march.legEnd <= now) due.push_back(id);
        }
        for (const auto id : due) step(world().marches.at(id), now);
        for (auto& [id, march] : world().marches) keep(march, now);
    }

private:
    // What the march will do at the tile, by what stands there; false when nothing can be done.
    bool chooseErrand(const Request& request, std::int64_t x, std::int64_t y, bool noSoldiers, March& march,
                      MsgProto::WorldView& target) {
        if (request.m_dsttype() == Request::dt_planet) {
            auto* planet = World::at(world().planets, x, y);
            if (!planet || planet->m_hp() == 0 || planet->m_time().m_dsttime() > nowSeconds()) return false;
            march.errand = Errand::explore;
            target = planet->m_pos();
            return true;
        }
        if (noSoldiers) return false;
        if (request.m_dsttype() == Request::dt_guild_helper) {
            auto* city = World::at(world().cities, x, y);
            if (!city || !GuildHelp::isMemberCity(*m_server.state().guild, city->m_ucityid()) ||
                headedFor(city->m_pos()))
                return false;
            march.errand = Errand::reinforce;
            target = city->m_pos();
            return true;
        }
        if (request.m_dsttype() != Request::dt_move) return false;
        if (auto* city = World::at(world().cities, x, y)) {
            if (city->m_owner() != MsgProto::E_enermy) return false;
            march.errand = Errand::attack;
            target = city->m_pos();
            return true;
        }
        if (auto* mine = World::at(world().mines, x, y)) {
            if (mine->m_umineid() == world().superMine.mineId) {
                if (mine->m_guildid() != city().m_gid() || city().m_gid() == 0 || headedFor(mine->m_pos()) ||
                    world().superMine.stockAt(exactNow()) <= 0)
                    return false;
                march.errand = Errand::join;
                target = mine->m_pos();
                return true;
            }
            if (mine->m_etype() != MsgProto::WorldMine::E_Free || unitLoad(mineKind(*mine)) == 0 ||
                headedFor(mine->m_pos()))
                return false;
            march.errand = Errand::gather;
            target = mine->m_pos();
            return true;
        }
        if (auto* tower = World::at(world().towers, x, y)) {
            if (tower->m_owner() != MsgProto::E_None || headedFor(tower->m_pos())) return false;
            march.errand = Errand::occupy;
            target = tower->m_pos();
            return true;
        }
        const auto kind = request.m_build_res();
        if (kind < kMetal || kind > kCrystal || world().occupied({x, y, 1, 1}) || inRegion(kNoResourcesRow, x, y) ||
            !richestRow(kind) || headedFor(squareView(x, y, 1)))
            return false;
        march.errand = Errand::found;
        march.foundKind = kind;
        target = squareView(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 1);
        return true;
    }

    // The soldiers leave home and the march sets out: the client hears of the army, the march and then the
    // acknowledgement, so that the march it follows is already known when the acknowledgement arrives.
    void start(March& march, const MsgProto::WorldView& target, const std::map<std::uint32_t, std::uint32_t>& soldiers,
               Army::MoveType type, std::uint32_t aircraft, bool acknowledge = true) {
        const double now = exactNow();
        PlayerUpdate updates;
        std::uint32_t load = 0;
        for (const auto& [id, count] : soldiers) {
            auto* home = soldierAtHome(id);
            home->set_m_usoldiernum(home->m_usoldiernum() - count);
            updates.add(Update::E_Soldiers, *home);
            auto& soldier = *march.army.add_m_soldier();
            soldier.set_m_usoldierid(id);
            soldier.set_m_usoldiernum(count);
            load += soldierLoad(id) * count;
        }
        updates.send(m_server);

        auto& army = *march.army.mutable_m_move();
        army.set_m_uarmyid(++world().lastArmyId);
        army.set_m_uroleid(city().m_uroleid());
        army.set_m_ucityid(city().m_ucityid());
        army.set_m_estate(Army::E_MoveTo);
        *army.mutable_m_view_from() = city().m_pos();
        *army.mutable_m_view_to() = target;
        army.set_m_owner(MsgProto::E_self);
        const bool gathering =
            march.errand == Errand::gather || march.errand == Errand::found || march.errand == Errand::join;
        army.set_m_mt(march.errand == Errand::explore ? Army::mt_planet_explore : gathering ? Army::mt_get : type);
        army.set_m_aircraft_id(aircraft);
        *army.mutable_m_soldier() = march.army.m_soldier();
        march.army.set_m_load_base(load);
        march.army.set_m_move_length(static_cast<float>(lengthOf(army)));
        march.tripSeconds = tripSeconds(lengthOf(army), march.errand == Errand::scout ? kScoutPace : 1);
        march.legFrom = 0;
        march.legStart = now;
        march.legEnd = now + march.tripSeconds;
        auto& stored = world().marches[army.m_uarmyid()];
        stored = march;
        tell(stored, Notice::cr_army_new);
        if (acknowledge) m_server.send(MsgProto::MsgS2CAckMarch());
    }

    // The leg that has run out leads to the next one.
    void step(March& march, double now) {
        switch (march.army.m_move().m_estate()) {
            case Army::E_MoveTo: arrive(march, now); break;
            case Army::E_JoinTeamFightMove: hold(march, Army::E_JoinTeamFight); break;
            case Army::E_GetMine: finishGathering(march, now); break;
            case Army::E_GetSuperMine: leaveSuperMine(march, now); break;
            case Army::E_ExplorePlanet: finishExploring(march, now); break;
            case Army::E_BackCity: comeHome(march.army.m_move().m_uarmyid()); return;
            default: return;
        }
        tell(march, Notice::cr_army_new);
    }

    void arrive(March& march, double now) {
        const auto& to = march.army.m_move().m_view_to();
        const std::int64_t x = to.m_pos_from().m_x();
        const std::int64_t y = to.m_pos_from().m_y();
        switch (march.errand) {
            case Errand::attack: fight(march, now); break;
            case Errand::found: found(march, x, y); [[fallthrough]];
            case Errand::gather: startGathering(march, x, y, now); break;
            case Errand::occupy: occupy(march, x, y); break;
            case Errand::scout:
                mark(x, y, static_cast<std::uint32_t>(now));
                goHome(march, 0, march.tripSeconds, now);
                break;
            case Errand::explore: stay(march, Army::E_ExplorePlanet, kExploreSeconds, now); break;
            case Errand::join: joinSuperMine(march, now); break;
            case Errand::reinforce: reinforce(march); break;
            case Errand::rally: hold(march, Army::E_JoinTeamFight); break;
        }
    }

    // The army stands in the member's city, counted there, until it is recalled.
    void reinforce(March& march) {
        const auto& to = march.army.m_move().m_view_to();
        const auto* target = World::at(world().cities, to.m_pos_from().m_x(), to.m_pos_from().m_y());
        if (!target || !GuildHelp::isMemberCity(*m_server.state().guild, target->m_ucityid())) {
            goHome(march, 0, march.tripSeconds, exactNow());
            return;
        }
        GuildHelp::arrived(m_server.state().guild->help, target->m_ucityid(), march.army,
                           m_server.state().player->m_role().m_strname(), city().m_avatar());
        hold(march, Army::E_GuildHelp_arrive);
    }

    // The army stays where it arrived, without a leg's end.
    void hold(March& march, Army::EState state) {
        auto& army = *march.army.mutable_m_move();
        army.set_m_estate(state);
        army.clear_m_time();
        march.legStart = march.legEnd = exactNow();
    }

    // The march joins the armies at the guild's super mine, which stays the guild's: it gathers its load, at most
    // what is left, over its stay.
    void joinSuperMine(March& march, double now) {
        auto& super = world().superMine;
        const auto& to = march.army.m_move().m_view_to();
        auto* mine = World::at(world().mines, to.m_pos_from().m_x(), to.m_pos_from().m_y());
        const double left = super.stockAt(now);
        if (!mine || mine->m_umineid() != super.mineId || left <= 0) {
            goHome(march, 0, march.tripSeconds, now);
            return;
        }
        super.rebase(now);
        const auto amount = static_cast<std::uint32_t>(std::min<double>(march.army.m_load_base(), left));
        const float speed = static_cast<float>(amount) * 3600.0f / kSuperMineSeconds;
        const auto& role = m_server.state().player->m_role();
        auto& joined = super.armies.emplace_back();
        joined.joinedAt = now;
        joined.staySeconds = kSuperMineSeconds;
        joined.info.set_m_role_id(role.m_uid());
        joined.info.set_m_role_avatar(city().m_avatar());
        joined.info.set_m_role_name(role.m_strname());
        joined.info.set_m_armyid(march.army.m_move().m_uarmyid());
        std::uint32_t soldiers = 0;
        for (const auto& soldier : march.army.m_soldier()) soldiers += soldier.m_usoldiernum();
        joined.info.set_m_soldier_cnt(soldiers);
        joined.info.set_m_soldier_weight(march.army.m_load_base());
        joined.info.set_m_collect_speed(speed);
        march.army.set_m_res_id(mineKind(*mine));
        march.army.set_m_maxres_num(amount);
        march.army.set_m_res_speed(speed);
        tellSuperMine(*mine, now);
        stay(march, Army::E_GetSuperMine, kSuperMineSeconds, now);
    }

    // The march leaves the super mine with what it gathered there, and the others gather on without it.
    void leaveSuperMine(March& march, double now) {
        auto& super = world().superMine;
        const double until = std::min(now, march.legEnd);
        super.rebase(until);
        const auto armyId = march.army.m_move().m_uarmyid();
        const auto spent = std::clamp(until - march.legStart, 0.0, double{kSuperMineSeconds});
        const auto amount = static_cast<std::uint32_t>(
            std::min<double>(march.army.m_maxres_num(), march.army.m_res_speed() * spent / 3600 + 1e-6));
        std::erase_if(super.armies, [armyId](const SuperMineArmy& army) { return army.info.m_armyid() == armyId; });
        super.rebase(now);
        const auto& to = march.army.m_move().m_view_to();
        if (auto* mine = World::at(world().mines, to.m_pos_from().m_x(), to.m_pos_from().m_y())) {
            tellSuperMine(*mine, now);
        }
        const auto kind = march.army.m_res_id();
        if (kind >= kFirstSuperMineKind && kind <= kLastSuperMineKind) {
            carry(march, kind - kFirstSuperMineKind + kMetal, amount);
            if (amount > 0) noteGathering(m_server, kind - kFirstSuperMineKind + kMetal);
        }
        march.army.set_m_res_num(amount);
        march.army.set_m_res_speed(0);
        goHome(march, 0, march.tripSeconds, now);
    }

    void tellSuperMine(MsgProto::WorldMine& mine, double now) {
        const auto& super = world().superMine;
        mine.set_m_hp(static_cast<std::uint32_t>(std::lround(super.stockAt(now))));
        mine.set_m_collect_all_speed(super.totalSpeed());
        tellMine(mine, Notice::cr_mine_update);
    }

    // The fight is won: the fallen stay behind, and the army brings back metal, particles and crystal, a third of
    // its load for each.
    void fight(March& march, double now) {
        Reports::AttackOutcome outcome;
        outcome.target = march.army.m_move().m_view_to();
        const auto& at = outcome.target.m_pos_from();
        if (const auto* city = World::at(world().cities, at.m_x(), at.m_y()))
            outcome.defenderRoleId = city->m_uroleid();
        outcome.armyId = march.army.m_move().m_uarmyid();
        std::uint32_t load = 0;
        for (auto& soldier : *march.army.mutable_m_soldier()) {
            const std::uint32_t fallen = soldier.m_usoldiernum() * kFallenPercent / 100;
            outcome.soldiers.push_back({soldier.m_usoldierid(), soldier.m_usoldiernum(), fallen});
            soldier.set_m_usoldiernum(soldier.m_usoldiernum() - fallen);
            load += soldierLoad(soldier.m_usoldierid()) * soldier.m_usoldiernum();
        }
        *march.army.mutable_m_move()->mutable_m_soldier() = march.army.m_soldier();
        march.army.set_m_load_base(load);
        for (const auto kind : {kMetal, kParticles, kCrystal}) {
            const std::uint32_t amount = load / 3 / unitLoad(kind);
            carry(march, kind, amount);
            if (amount > 0) outcome.plunder.emplace_back(kind, amount);
        }
        // The fallen take their power with them.
        for (const auto& fallen : outcome.soldiers)
            outcome.powerLost += PlayerPower::ofSoldiers(m_server.tables(), fallen.kind, fallen.fallen);
        if (outcome.powerLost > 0) {
            PlayerUpdate updates;
            PlayerPower::change(m_server, updates, -static_cast<std::int64_t>(outcome.powerLost));
            updates.send(m_server);
        }
        Reports::fileAttack(m_server, outcome);
        goHome(march, 0, march.tripSeconds, now);
    }

    void found(March& march, std::int64_t x, std::int64_t y) {
        const auto* row = richestRow(march.foundKind);
        if (!row || world().occupied({x, y, 1, 1})) return;
        auto& mine = world().mines.emplace_back();
        *mine.mutable_m_pos() = squareView(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 1);
        mine.set_m_etype(MsgProto::WorldMine::E_Free);
        mine.set_m_umineid(++world().lastMineId);
        mine.set_m_utableid(row->m_resid());
        mine.set_m_hp(row->m_defhp());
    }

    // The army holds the mine and gathers what it can carry, at most what is left in it.
    void startGathering(March& march, std::int64_t x, std::int64_t y, double now) {
        auto* mine = World::at(world().mines, x, y);
        if (!mine || mine->m_etype() != MsgProto::WorldMine::E_Free) {
            goHome(march, 0, march.tripSeconds, now);
            return;
        }
        const auto kind = mineKind(*mine);
        const std::uint32_t amount = std::min(mine->m_hp(), march.army.m_load_base() / std::max(1u, unitLoad(kind)));
        mine->set_m_etype(MsgProto::WorldMine::E_Holde);
        mine->set_m_owner(MsgProto::E_self);
        *mine->mutable_m_str_owner() = m_server.state().player->m_role().m_strname();
        tellMine(*mine, Notice::cr_mine_update);
        march.army.set_m_res_id(kind);
        march.army.set_m_maxres_num(amount);
        const std::uint32_t seconds = gatheringSeconds(march);
        march.army.set_m_res_speed(static_cast<float>(amount) * 3600.0f / static_cast<float>(seconds));
        stay(march, Army::E_GetMine, seconds, now);
    }

    // Gathering ends, early on a recall: the army takes its share of the time's amount, the mine is free again
    // (or used up and gone), and the march comes home.
    void finishGathering(March& march, double now) {
        const auto& to = march.army.m_move().m_view_to();
        const double seconds = gatheringSeconds(march);
        const double spent = std::clamp(std::min(now, march.legEnd) - march.legStart, 0.0, seconds);
        const auto amount = static_cast<std::uint32_t>(march.army.m_maxres_num() * spent / seconds + 1e-9);
        auto& mines = world().mines;
        std::uint32_t field = 0;
        for (auto it = mines.begin(); it != mines.end(); ++it) {
            if (!TileRect::of(it->m_pos()).holds(to.m_pos_from().m_x(), to.m_pos_from().m_y())) continue;
            field = it->m_utableid();
            it->set_m_hp(it->m_hp() - std::min(it->m_hp(), amount));
            it->set_m_etype(MsgProto::WorldMine::E_Free);
            it->set_m_owner(MsgProto::E_None);
            it->clear_m_str_owner();
            if (it->m_hp() > 0) {
                tellMine(*it, Notice::cr_mine_update);
            } else {
                tellMine(*it, Notice::cr_mine_del);
                mines.erase(it);
            }
            break;
        }
        carry(march, march.army.m_res_id(), amount);
        if (amount > 0) {
            noteGathering(m_server, march.army.m_res_id());
            Reports::fileGathering(m_server, field, amount, to.m_pos_from());
        }
        march.army.set_m_res_num(amount);
        march.army.set_m_res_speed(0);
        goHome(march, 0, march.tripSeconds, now);
    }

    void occupy(March& march, std::int64_t x, std::int64_t y) {
        auto* tower = World::at(world().towers, x, y);
        if (!tower || tower->m_owner() != MsgProto::E_None) {
            goHome(march, 0, march.tripSeconds, exactNow());
            return;
        }
        tower->set_m_owner(MsgProto::E_self);
        tellTower(*tower);
        auto& army = *march.army.mutable_m_move();
        army.set_m_estate(Army::E_HoldTower);
        army.clear_m_time();
        march.legStart = march.legEnd = exactNow();
    }

    void leaveTower(March& march, double now) {
        const auto& to = march.army.m_move().m_view_to();
        if (auto* tower = World::at(world().towers, to.m_pos_from().m_x(), to.m_pos_from().m_y())) {
            tower->set_m_owner(MsgProto::E_None);
            tellTower(*tower);
        }
        goHome(march, 0, march.tripSeconds, now);
    }

    void finishExploring(March& march, double now) {
        const auto& to = march.army.m_move().m_view_to();
        if (auto* planet = World::at(world().planets, to.m_pos_from().m_x(), to.m_pos_from().m_y())) {
            const auto whole = static_cast<std::uint32_t>(now);
            planet->set_m_hp(planet->m_hp() > 0 ? planet->m_hp() - 1 : 0);
            auto& rest = *planet->mutable_m_time();
            rest.set_m_srctime(whole);
            rest.set_m_dsttime(whole + kPlanetRestSeconds);
            rest.set_m_sumsecond(kPlanetRestSeconds);
            rest.set_m_leftsecond(kPlanetRestSeconds);
            Notice notice;
            notice.set_m_reson(Notice::cr_planet_update);
            *notice.mutable_m_planet() = *planet;
            m_server.send(notice);
        }
        goHome(march, 0, march.tripSeconds, now);
    }

    // The scout's mark on the element at the tile: a new report id and the sign time from now.
    void mark(std::int64_t x, std::int64_t y, std::uint32_t now) {
        const std::uint32_t sign = m_server.tables().initialValue("Sign_Time", kDefaultSignSeconds);
        const auto stamp = [&](auto& element) {
            element.set_m_reportid(++world().lastReportId);
            element.set_m_invest_result(true);
            auto& time = *element.mutable_m_invest_time();
            time.set_m_srctime(now);
            time.set_m_dsttime(now + sign);
            time.set_m_sumsecond(sign);
            time.set_m_leftsecond(sign);
        };
        Notice notice;
        if (auto* city = World::at(world().cities, x, y)) {
            stamp(*city);
            Reports::fileScout(m_server, city->m_reportid(), MsgProto::EIT_Fortress, city->m_pos(), city->m_uroleid());
            notice.set_m_reson(Notice::cr_invest_city);
            *notice.mutable_m_city() = *city;
        } else if (auto* tower = World::at(world().towers, x, y)) {
            stamp(*tower);
            Reports::fileScout(m_server, tower->m_reportid(), MsgProto::EIT_Tower, tower->m_pos(), 0);
            notice.set_m_reson(Notice::cr_invest_tower);
            *notice.mutable_m_tower() = *tower;
        } else if (auto* building = World::at(world().builds, x, y)) {
            stamp(*building);
            Reports::fileScout(m_server, building->m_reportid(), MsgProto::EIT_Guild_Build, building->m_pos(), 0);
            notice.set_m_reson(Notice::cr_invest_gbuild);
            *notice.mutable_m_build() = *building;
        } else if (auto* mine = World::at(world().mines, x, y)) {
            mine->set_m_is_invested(true);
            notice.set_m_reson(Notice::cr_invest_mine);
            *notice.mutable_m_mine() = *mine;
        } else {
            return;
        }
        m_server.send(notice);
    }

    // A leg that keeps the army at its target for a while.
    void stay(March& march, Army::EState state, double seconds, double now) {
        march.army.mutable_m_move()->set_m_estate(state);
        march.legFrom = 0;
        march.legStart = now;
        march.legEnd = now + seconds;
    }

    // The leg home, along the line from the target back to the city, starting `from` of the way along it.
    void goHome(March& march, double from, double seconds, double now) {
        march.army.mutable_m_move()->set_m_estate(Army::E_BackCity);
        march.legFrom = from;
        march.legStart = now;
        march.legEnd = now + seconds;
    }

    // Home: the soldiers are back in the city with what they carry, and the army is gone.
    void comeHome(std::uint32_t armyId) {
        March march = world().marches.at(armyId);
        world().marches.erase(armyId);
        PlayerUpdate updates;
        for (const auto& soldier : march.army.m_soldier()) {
            auto* home = soldierAtHome(soldier.m_usoldierid());
            home->set_m_usoldiernum(static_cast<std::uint32_t>(
                std::min<std::uint64_t>(home->m_usoldiernum() + soldier.m_usoldiernum(), UINT32_MAX)));
            updates.add(Update::E_Soldiers, *home);
        }
        for (const auto& carried : march.army.m_move().m_res()) credit(carried.m_ukey(), carried.m_uvalue(), updates);
        updates.addNumber(Update::E_army_del, armyId);
        auto* armies = city().mutable_m_armys();
        for (int i = 0; i < armies->size(); ++i) {
            if (armies->Get(i).m_move().m_uarmyid() == armyId) {
                armies->DeleteSubrange(i, 1);
                break;
            }
        }
        updates.send(m_server);
        auto& army = *march.army.mutable_m_move();
        army.set_m_estate(Army::E_ArriveHome);
        army.clear_m_time();
        Notice notice;
        notice.set_m_reson(Notice::cr_army_del);
        *notice.mutable_m_army() = army;
        m_server.send(notice);
    }

    // The march's record as of now, kept in the player's armies, told as a player update and a node change.
    void tell(March& march, Notice::ChgReson reason) {
        keep(march, exactNow());
        PlayerUpdate updates;
        updates.add(Update::E_army_update, march.army);
        updates.send(m_server);
        Notice notice;
        notice.set_m_reson(reason);
        *notice.mutable_m_army() = march.army.m_move();
        m_server.send(notice);
    }
    // The record as of now, in the world and among the player's armies for the next login.
    void keep(March& march, double now) {
        stampMarch(march, now);
        const auto armyId = march.army.m_move().m_uarmyid();
        auto* armies = city().mutable_m_armys();
        auto held = std::find_if(armies->begin(), armies->end(), [armyId](const MsgProto::RoleArmy& one) {
            return one.m_move().m_uarmyid() == armyId;
        });
        *(held != armies->end() ? &*held : armies->Add()) = march.army;
    }

    void tellMine(const MsgProto::WorldMine& mine, Notice::ChgReson reason) {
        Notice notice;
        notice.set_m_reson(reason);
        *notice.mutable_m_mine() = mine;
        m_server.send(notice);
    }
    void tellTower(const MsgProto::WorldTower& tower) {
        Notice notice;
        notice.set_m_reson(Notice::cr_tower_update);
        *notice.mutable_m_tower() = tower;
        m_server.send(notice);
    }

    void carry(March& march, std::uint32_t kind, std::uint32_t amount) {
        if (amount == 0) return;
        auto& carried = *march.army.mutable_m_move()->add_m_res();
        carried.set_m_ukey(kind);
        carried.set_m_uvalue(amount);
    }
    void credit(std::uint32_t kind, std::uint64_t amount, PlayerUpdate& updates) {
        creditResource(*m_server.state().player, kind, amount, updates);
    }

    // The soldiers asked for, by kind: the entries of one kind added up, stopping at the largest count rather than
    // wrapping round (which would take a few soldiers from home for an army of billions); kinds of none left out.
    template <typename Soldiers>
    static std::map<std::uint32_t, std::uint32_t> merged(const Soldiers& wanted) {
        std::map<std::uint32_t, std::uint32_t> soldiers;
        for (const MsgProto::RoleSoldier& soldier : wanted) {
            if (soldier.m_usoldiernum() == 0) continue;
            auto& count = soldiers[soldier.m_usoldierid()];
            count = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(std::uint64_t{count} + soldier.m_usoldiernum(), UINT32_MAX));
        }
        return soldiers;
    }

    bool athome(const std::map<std::uint32_t, std::uint32_t>& soldiers) {
        return std::all_of(soldiers.begin(), soldiers.end(), [this](const auto& wanted) {
            const auto* home = soldierAtHome(wanted.first, false);
            return home && home->m_usoldiernum() >= wanted.second;
        });
    }
    MsgProto::RoleSoldier* soldierAtHome(std::uint32_t id, bool add = true) {
        for (auto& soldier : *city().mutable_m_soldier()) {
            if (soldier.m_usoldierid() == id) return &soldier;
        }
        if (!add) return nullptr;
        auto* soldier = city().add_m_soldier();
        soldier->set_m_usoldierid(id);
        return soldier;
    }
    std::uint32_t soldierLoad(std::uint32_t id) const {
        for (const auto& row : m_server.tables().soldiers().m_datas()) {
            if (row.m_soldierid() == id) return row.m_soldierload();
        }
        return 0;
    }
    std::uint32_t mineKind(const MsgProto::WorldMine& mine) const {
        for (const auto& row : m_server.tables().resources().m_datas()) {
            if (row.m_resid() == mine.m_utableid()) return row.m_restype();
        }
        return 0;
    }
    const TableProto::resources* richestRow(std::uint32_t kind) const {
        const TableProto::resources* best = nullptr;
        for (const auto& row : m_server.tables().resources().m_datas()) {
            if (row.m_restype() == kind && (!best || row.m_level() > best->m_level())) best = &row;
        }
        return best;
    }
    bool inRegion(std::uint32_t rowId, std::int64_t x, std::int64_t y) const {
        for (const auto& row : m_server.tables().specialMap().m_datas()) {
            if (row.m_id() != rowId) continue;
            const std::int64_t origin = row.m_origin_size() > 0 ? row.m_origin(0) : 0;
            return TileRect{origin, origin, row.m_longness(), row.m_width()}.holds(x, y);
        }
        return false;
    }
    // Whether a march of the player already goes to or stays at that target.
    bool headedFor(const MsgProto::WorldView& target) const {
        const auto rect = TileRect::of(target);
        return std::any_of(world().marches.begin(), world().marches.end(), [&rect](const auto& entry) {
            const auto& army = entry.second.army.m_move();
            return army.m_estate() != Army::E_BackCity && TileRect::of(army.m_view_to()).meets(rect);
        });
    }

    static std::uint32_t gatheringSeconds(const March& march) {
        return march.gatherSeconds > 0 ? march.gatherSeconds : kGatherSeconds;
    }
    World& world() const { return *m_server.state().world; }
    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }
    std::uint32_t nowSeconds() const { return static_cast<std::uint32_t>(m_server.clock().unixNow()); }
    double exactNow() const { return m_server.clock().unixSeconds(); }

    SampleServer& m_server;
};

}  // namespace

void stampMarch(March& march, double now) {
    auto& army = *march.army.mutable_m_move();
    if (army.m_estate() == Army::E_HoldTower) {
        army.clear_m_time();
        army.set_m_umovespeed(0);
        return;
    }
    // Whole seconds, a hair's breadth below one not rounded up to the next.
    const auto whole = [](double seconds) { return static_cast<std::uint32_t>(std::ceil(seconds - 1e-6)); };
    const std::uint32_t left = whole(std::max(0.0, march.legEnd - now));
    auto& time = *army.mutable_m_time();
    time.set_m_srctime(static_cast<std::uint32_t>(march.legStart));
    time.set_m_dsttime(whole(march.legEnd));
    time.set_m_sumsecond(whole(march.legEnd - march.legStart));
    time.set_m_leftsecond(left);
    // Tiles per hour that cover what is left of the line in the whole seconds told: the client places the ship
    // from the speed and the seconds left, so that it stands where the march is.
    const double remaining = (1 - shareBehind(march, now)) * lengthOf(army);
    army.set_m_umovespeed(moving(march) && left > 0 ? static_cast<std::uint32_t>(std::lround(remaining * 3600 / left))
                                                    : 0);
}

void installMarches(SampleServer& server) {
    auto marches = std::make_shared<MarchFeature>(server);
    server.onRequest<Request>([marches](const Request& request) { marches->send(request); });
    server.onRequest<MsgProto::MsgC2SReqInvestigate>(
        [marches](const MsgProto::MsgC2SReqInvestigate& request) { marches->scout(request); });
    server.onRequest<MsgProto::MsgC2SReqArmyBackHome>(
        [marches](const MsgProto::MsgC2SReqArmyBackHome& request) { marches->recall(request.m_armyid()); });
    server.onTick([marches] { marches->tick(); });
}

bool Marches::gatherAtNearestMine(SampleServer& server, std::uint32_t most, std::uint32_t seconds) {
    const auto held = server.lock();
    return MarchFeature(server).gatherAtNearestMine(most, seconds);
}

bool Marches::queueFull(SampleServer& server) {
    return MarchFeature(server).queueFull();
}

bool Marches::speedUp(SampleServer& server, std::uint32_t armyId, std::uint32_t tenThousandths) {
    return MarchFeature(server).speedUp(armyId, tenThousandths);
}

std::uint32_t Marches::joinRally(SampleServer& server, const std::vector<MsgProto::RoleSoldier>& soldiers,
                                 std::uint32_t teamFightId, const MsgProto::WorldView* gathering, double seconds) {
    return MarchFeature(server).joinRally(soldiers, teamFightId, gathering, seconds);
}

bool Marches::waitsInRally(SampleServer& server, std::uint32_t armyId) {
    const auto& marches = server.state().world->marches;
    const auto found = marches.find(armyId);
    if (found == marches.end()) return false;
    const auto state = found->second.army.m_move().m_estate();
    return state == Army::E_WaitTeamFight || state == Army::E_JoinTeamFight;
}

bool Marches::rallyMarches(SampleServer& server, std::uint32_t armyId, const MsgProto::WorldView& target) {
    return MarchFeature(server).rallyMarches(armyId, target);
}

bool Marches::leaveRally(SampleServer& server, std::uint32_t armyId) {
    return MarchFeature(server).leaveRally(armyId);
}

}  // namespace sample
