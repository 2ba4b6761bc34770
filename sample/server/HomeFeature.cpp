// The home base's building jobs: first builds (801) and upgrades (802) taken by a builder and finished on the
// server's clock, the free finish (803), building at once for gold (815, 816), finishing a running job for gold
// (603), hiring the second builder (804), collecting a producer's stock (805), and the wall: putting out its fire
// for gold (813) and repairing it (814); the speed-ups of research and healing (603) go to their features. Every
// change reaches the client as player updates (103), the kinds that the client's castle state reads: resources,
// gold, the building, the builder, power, production and the wall.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/vip.pb.h>

#include <algorithm>
#include <optional>

#include "server/Features.h"
#include "server/Jobs.h"
#include "server/PlayerPower.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;

// Rows of the initial-value table that the server does not load: "Freetime", "Build_Rank2" and
// "Build_Rank2_Time" (hours).
constexpr std::uint32_t kFreeSeconds = 300;
constexpr std::uint32_t kHireUnitGold = 250;
constexpr std::uint32_t kHireUnitSeconds = 2 * 3600;
constexpr std::uint32_t kMainBase = 100;
constexpr std::uint32_t kWall = 101;
// "City_Fire_Gold" of the same table: what putting out the fire costs.
constexpr std::uint32_t kFireGold = 100;
// A repair gives back this share of the wall's maximum defence, and the next one waits this long.
constexpr std::uint32_t kRepairShareDivisor = 5;
constexpr std::uint32_t kRepairCooldownSeconds = 60;
constexpr double kSecondsPerHour = 3600;

// The producers and what they make: the first farm, mine and crystal works (117 to 119), and the further ones by
// hundreds (201 to 207 farms, 301 to 307 mines, 401 to 407 crystal works). Any other type makes nothing.
constexpr std::uint32_t kFirstProducers = 1;
constexpr std::uint32_t kFurtherFarms = 2;
constexpr std::uint32_t kFurtherMines = 3;
constexpr std::uint32_t kFurtherCrystalWorks = 4;
constexpr std::uint32_t kFirstFarm = 117;
constexpr std::uint32_t kFirstMine = 118;
constexpr std::uint32_t kFirstCrystalWorks = 119;

std::optional<Update::EType> productionKind(std::uint32_t buildType) {
    switch (buildType / 100) {
        case kFirstProducers:
            if (buildType == kFirstFarm) return Update::E_fun_food;
            if (buildType == kFirstMine) return Update::E_fun_iron;
            if (buildType == kFirstCrystalWorks) return Update::E_fun_cry;
            return std::nullopt;
        case kFurtherFarms: return Update::E_fun_food;
        case kFurtherMines: return Update::E_fun_iron;
        case kFurtherCrystalWorks: return Update::E_fun_cry;
        default: return std::nullopt;
    }
}

class Home {
public:
    explicit Home(SampleServer& server) : m_server(server), m_wallTickedAt(nowSeconds()) {}

    void unlock(std::uint32_t rowId) {
        const auto* row = buildRow(rowId);
        if (!row) return;
        auto* slot = findByType(row->m_buildtype());
        if (slot && slot->m_state() != MsgProto::RoleBuild::ebs_lock) return;
        auto* builder = idleBuilder();
        if (!builder || !pay(*row)) return;
        // A locked slot's record becomes the building; a type without one gets a new record.
        auto& building = slot ? *slot : *city().add_m_build();
        building.set_m_buildid(rowId);
        startJob(building, MsgProto::RoleBuild::ebs_new, *row, *builder);
    }

    void upgrade(std::uint32_t rowId) {
        auto* building = findById(rowId);
        if (!building || building->m_state() != MsgProto::RoleBuild::ebs_operate) return;
        const auto* next = nextRow(rowId);
        auto* builder = idleBuilder();
        if (!next || !builder || !pay(*next)) return;
        startJob(*building, MsgProto::RoleBuild::ebs_update, *next, *builder);
    }

    // The free time of the player's VIP level, as the client reckons it; without VIP the table's default.
    std::uint32_t freeSeconds() const {
        const std::uint32_t level = m_server.state().player->m_city().m_vip();
        if (level < 1) return kFreeSeconds;
        for (const auto& row : m_server.tables().vips().m_datas()) {
            if (row.m_id() == level) return row.m_buildtime_free();
        }
        return 0;
    }

    // A running job with no more time left than the free time.
    void finishFree(std::uint32_t rowId) {
        auto* building = findJob(rowId);
        if (!building || !isRunning(*building) || secondsLeft(*building) > freeSeconds()) return;
        PlayerUpdate updates;
        finish(*building, updates);
        updates.send(m_server);
    }

    // A running job at once, for the gold of its time beyond the free time.
    void finishForGold(std::uint32_t rowId) {
        auto* building = findJob(rowId);
        if (!building || !isRunning(*building)) return;
        const std::uint32_t left = secondsLeft(*building);
        PlayerUpdate updates;
        const std::uint32_t free = freeSeconds();
        if (!payGold(goldForSeconds(left > free ? left - free : 0), updates)) return;
        finish(*building, updates);
        updates.send(m_server);
    }

    // Speed-up time from one of the player's pools, as much as the job still needs; the general pool and the
    // construction pool serve a building. The job ends on the next tick when nothing is left of it.
    void spendPool(std::uint32_t rowId, MsgProto::ESpeedupType type) {
        if (type != MsgProto::EST_Common && type != MsgProto::EST_Build) return;
        auto* building = findJob(rowId);
        if (!building || !isRunning(*building)) return;
        MsgProto::Speedup* pool = nullptr;
        for (auto& held : *city().mutable_m_speed_pool()->mutable_m_speedup()) {
            if (held.m_speedup_type() == type) pool = &held;
        }
        if (!pool || pool->m_time_pool() == 0) return;
        const std::uint32_t spent = std::min(pool->m_time_pool(), secondsLeft(*building));
        pool->set_m_time_pool(pool->m_time_pool() - spent);
        PlayerUpdate updates;
        updates.add(Update::E_Speedup, *pool);
        updates.send(m_server);
        Jobs::shortenBuilding(m_server, building->m_buildid(), spent);
    }

    // The first build or the next level at once, without a builder: the gold of its whole build time; the
    // resources are taken as far as they are held, the rest being bought with that gold.
    void buildAtOnce(std::uint32_t rowId, bool upgrading) {
        const auto* current = buildRow(rowId);
        if (!current) return;
        auto* building = findByType(current->m_buildtype());
        // A locked slot counts as no building yet.
        if (building && building->m_state() == MsgProto::RoleBuild::ebs_lock && !upgrading) building = nullptr;
        const auto* target = upgrading ? nextRow(rowId) : current;
        if (!target) return;
        if (upgrading
                ? !building || building->m_buildid() != rowId || building->m_state() != MsgProto::RoleBuild::ebs_operate
                : building != nullptr) {
            return;
        }
        PlayerUpdate updates;
        if (!payGold(goldForSeconds(target->m_buildtime()), updates)) return;
        takeResources(*target, true, updates);
        if (!building) {
            building = findByType(current->m_buildtype());
            if (!building) building = city().add_m_build();
            building->set_m_buildid(rowId);
            building->set_m_state(MsgProto::RoleBuild::ebs_new);
        } else {
            building->set_m_state(MsgProto::RoleBuild::ebs_update);
        }
        finish(*building, updates);
        updates.send(m_server);
    }

    // Hires the second builder for `units` more hire units, after its hire time left when it is still hired.
    void hireBuilder(std::uint32_t units) {
        if (units == 0 || city().m_worker_size() < 2) return;
        PlayerUpdate updates;
        if (!payGold(units * kHireUnitGold, updates)) return;
        auto& hired = *city().mutable_m_worker(1);
        auto& timer = *hired.mutable_m_timer();
        const auto now = nowSeconds();
        if (hired.m_islock() || timer.m_dsttime() <= now) {
            timer.set_m_srctime(now);
            timer.set_m_dsttime(now);
        }
        timer.set_m_dsttime(timer.m_dsttime() + units * kHireUnitSeconds);
        timer.set_m_sumsecond(timer.m_dsttime() - timer.m_srctime());
        timer.set_m_leftsecond(timer.m_dsttime() - now);
        hired.set_m_islock(false);
        updates.add(Update::E_Worker, hired);
        updates.send(m_server);
        m_server.send(MsgProto::MsgS2CAckBuilderUnlock());
    }

    // Hands the producer's stock over: the resource is credited, and production starts again from an empty store.
    void collect(std::uint32_t rowId) {
        auto* building = findById(rowId);
        const auto* row = buildRow(rowId);
        if (!building || !row || building->m_state() != MsgProto::RoleBuild::ebs_operate) return;
        const auto kind = productionKind(row->m_buildtype());
        MsgProto::FunRes* held = kind ? productionOf(row->m_buildtype(), false) : nullptr;
        if (!held) return;
        auto& production = *held;
        const std::uint64_t stock = stockOf(production, *row);
        if (stock == 0) return;
        auto& c = city();
        PlayerUpdate updates;
        switch (*kind) {
            case Update::E_fun_food:
                c.set_m_food(addSaturating(c.m_food(), stock));
                updates.addNumber(Update::E_food, static_cast<std::uint64_t>(c.m_food()));
                break;
            case Update::E_fun_iron:
                c.set_m_iron(addSaturating(c.m_iron(), stock));
                updates.addNumber(Update::E_Iron, static_cast<std::uint64_t>(c.m_iron()));
                break;
            default:
                c.set_m_crystal(addSaturating(c.m_crystal(), stock));
                updates.addNumber(Update::E_Crystal, static_cast<std::uint64_t>(c.m_crystal()));
                break;
        }
        production.set_m_hp(0);
        production.set_m_state(MsgProto::FunRes::ep_work);
        auto& time = *production.mutable_m_buildtime();
        time.Clear();
        time.set_m_srctime(nowSeconds());
        updates.add(*kind, production);
        updates.send(m_server);
    }

    // Only while the wall burns, and for the gold.
    void putOutFire() {
        auto& def = *city().mutable_m_def();
        if (def.m_fire_left() == 0) return;
        PlayerUpdate updates;
        if (!payGold(kFireGold, updates)) return;
        def.set_m_fire_left(0);
        updates.add(Update::E_CityDef, def);
        noteWallDeed(m_server, updates);
        updates.send(m_server);
    }

    // Only a damaged wall that does not burn, once its cooldown has passed.
    void repairWall() {
        auto& def = *city().mutable_m_def();
        const std::uint32_t maximum = maxDefence();
        const auto now = nowSeconds();
        if (def.m_fire_left() > 0 || def.m_defnum() >= maximum || def.m_repair_timer().m_dsttime() > now) return;
        def.set_m_defnum(std::min(maximum, def.m_defnum() + std::max(1u, maximum / kRepairShareDivisor)));
        auto& timer = *def.mutable_m_repair_timer();
        timer.set_m_srctime(now);
        timer.set_m_dsttime(now + kRepairCooldownSeconds);
        timer.set_m_sumsecond(kRepairCooldownSeconds);
        timer.set_m_leftsecond(kRepairCooldownSeconds);
        PlayerUpdate updates;
        updates.add(Update::E_CityDef, def);
        noteWallDeed(m_server, updates);
        updates.send(m_server);
    }

    // Ends what is due on the server's clock and keeps the stored countdowns current for the next snapshot.
    void tick() {
        const auto now = nowSeconds();
        PlayerUpdate updates;
        tickWall(now, updates);
        for (auto& building : *city().mutable_m_build()) {
            if (!isRunning(building)) continue;
            if (secondsLeft(building) == 0) {
                finish(building, updates);
            } else {
                building.mutable_m_finishtime()->set_m_leftsecond(secondsLeft(building));
            }
        }
        if (city().m_worker_size() >= 2) {
            auto& hired = *city().mutable_m_worker(1);
            auto& timer = *hired.mutable_m_timer();
            if (!hired.m_islock()) {
                timer.set_m_leftsecond(timer.m_dsttime() > now ? timer.m_dsttime() - now : 0);
                // The hire ends once no job of its own is left running.
                if (timer.m_leftsecond() == 0 && hired.m_state() != MsgProto::RoleWorker::es_working) {
                    hired.set_m_islock(true);
                    updates.add(Update::E_Worker, hired);
                }
            }
        }
        updates.send(m_server);
    }

private:
    // The fire burns down and the repair cooldown runs out on the server's clock; the client hears when the fire
    // is out.
    void tickWall(std::uint32_t now, PlayerUpdate& updates) {
        const std::uint32_t elapsed = now > m_wallTickedAt ? now - m_wallTickedAt : 0;
        m_wallTickedAt = now;
        if (!city().has_m_def()) return;
        auto& def = *city().mutable_m_def();
        if (elapsed > 0 && def.m_fire_left() > 0) {
            def.set_m_fire_left(def.m_fire_left() > elapsed ? def.m_fire_left() - elapsed : 0);
            if (def.m_fire_left() == 0) updates.add(Update::E_CityDef, def);
        }
        auto& timer = *def.mutable_m_repair_timer();
        timer.set_m_leftsecond(timer.m_dsttime() > now ? timer.m_dsttime() - now : 0);
    }

    // The wall's own level gives the maximum defence; no wall, no defence.
    std::uint32_t maxDefence() {
        const auto* wall = findByType(kWall);
        const auto* row = wall ? buildRow(wall->m_buildid()) : nullptr;
        return row ? row->m_functionvalue1() : 0;
    }

    // The production record of a producer: the first of each kind has a field of its own, a further one its entry
    // in the list of its kind, which `add` makes when there is none yet. Null for a building that makes nothing.
    MsgProto::FunRes* productionOf(std::uint32_t buildType, bool add) {
        auto& c = city();
        if (buildType == kFirstFarm) return c.mutable_m_fun_food();
        if (buildType == kFirstMine) return c.mutable_m_fun_iron();
        if (buildType == kFirstCrystalWorks) return c.mutable_m_fun_cry();
        auto& further = *c.mutable_m_resourceex_data();
        google::protobuf::RepeatedPtrField<MsgProto::FunRes>* list = nullptr;
        switch (buildType / 100) {
            case kFurtherFarms: list = further.mutable_m_fun_food_ex(); break;
            case kFurtherMines: list = further.mutable_m_fun_iron_ex(); break;
            case kFurtherCrystalWorks: list = further.mutable_m_fun_cry_ex(); break;
            default: return nullptr;
        }
        for (auto& entry : *list) {
            if (entry.m_build_type() == buildType) return &entry;
        }
        if (!add) return nullptr;
        MsgProto::FunRes* entry = list->Add();
        entry->set_m_build_type(buildType);
        return entry;
    }
    // What the store held when it was last emptied, and the row's rate per hour since then, up to its capacity.
    std::uint64_t stockOf(const MsgProto::FunRes& production, const TableProto::build& row) const {
        const auto since = production.m_buildtime().m_srctime();
        const auto now = nowSeconds();
        const double hours = since != 0 && now > since ? (now - since) / kSecondsPerHour : 0;
        const auto made = static_cast<std::uint64_t>(row.m_functionvalue1() * hours);
        return std::min<std::uint64_t>(row.m_functionvalue2(), production.m_hp() + made);
    }

    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }
    std::uint32_t nowSeconds() const { return static_cast<std::uint32_t>(m_server.clock().unixNow()); }

    const TableProto::build* buildRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().builds().m_datas()) {
            if (row.m_buildid() == id) return &row;
        }
        return nullptr;
    }
    const TableProto::build* nextRow(std::uint32_t id) const {
        const auto* row = buildRow(id);
        if (!row) return nullptr;
        for (const auto& next : m_server.tables().builds().m_datas()) {
            if (next.m_buildtype() == row->m_buildtype() && next.m_buildlevel() == row->m_buildlevel() + 1) {
                return &next;
            }
        }
        return nullptr;
    }
    MsgProto::RoleBuild* findById(std::uint32_t rowId) {
        for (auto& building : *city().mutable_m_build()) {
            if (building.m_buildid() == rowId) return &building;
        }
        return nullptr;
    }
    // A running job, named by its building's row or, as the builder rows name it, by the row its builder works
    // towards.
    MsgProto::RoleBuild* findJob(std::uint32_t rowId) {
        if (auto* building = findById(rowId)) return building;
        for (const auto& worker : city().m_worker()) {
            if (worker.m_state() != MsgProto::RoleWorker::es_working || worker.m_bid() != rowId) continue;
            const auto* target = buildRow(rowId);
            return target ? findByType(target->m_buildtype()) : nullptr;
        }
        return nullptr;
    }
    MsgProto::RoleBuild* findByType(std::uint32_t type) {
        for (auto& building : *city().mutable_m_build()) {
            const auto* row = buildRow(building.m_buildid());
            if (row && row->m_buildtype() == type) return &building;
        }
        return nullptr;
    }

    static bool isRunning(const MsgProto::RoleBuild& building) {
        return building.m_state() == MsgProto::RoleBuild::ebs_new ||
               building.m_state() == MsgProto::RoleBuild::ebs_update;
    }
    std::uint32_t secondsLeft(const MsgProto::RoleBuild& building) const {
        const auto end = building.m_finishtime().m_dsttime();
        const auto now = nowSeconds();
        return end > now ? end - now : 0;
    }

    // The permanent builder when idle, else the hired one when idle and still hired.
    MsgProto::RoleWorker* idleBuilder() {
        for (auto& worker : *city().mutable_m_worker()) {
            if (worker.m_state() != MsgProto::RoleWorker::es_idle || worker.m_islock()) continue;
            if (!worker.m_isfree() && worker.m_timer().m_dsttime() <= nowSeconds()) continue;
            return &worker;
        }
        return nullptr;
    }

    // The row's food, iron and crystal, taken when all are held (or, `partly`, as far as they are held).
    bool takeResources(const TableProto::build& row, bool partly, PlayerUpdate& updates) {
        auto& c = city();
        if (!partly && (c.m_food() < row.m_food() || c.m_iron() < row.m_iron() || c.m_crystal() < row.m_crystal())) {
            return false;
        }
        const auto take = [](std::uint64_t held, std::uint64_t cost) { return held - std::min(held, cost); };
        c.set_m_food(take(c.m_food(), row.m_food()));
        c.set_m_iron(take(c.m_iron(), row.m_iron()));
        c.set_m_crystal(take(c.m_crystal(), row.m_crystal()));
        updates.addNumber(Update::E_food, static_cast<std::uint64_t>(c.m_food()));
        updates.addNumber(Update::E_Iron, static_cast<std::uint64_t>(c.m_iron()));
        updates.addNumber(Update::E_Crystal, static_cast<std::uint64_t>(c.m_crystal()));
        return true;
    }
    bool pay(const TableProto::build& row) {
        PlayerUpdate updates;
        if (!takeResources(row, false, updates)) return false;
        updates.send(m_server);
        return true;
    }
    // A free job reports no gold.
    bool payGold(std::uint64_t gold, PlayerUpdate& updates) {
        return gold == 0 || sample::payGold(m_server, gold, updates);
    }

    void startJob(MsgProto::RoleBuild& building, MsgProto::RoleBuild::EBuildState state,
                  const TableProto::build& target, MsgProto::RoleWorker& builder) {
        const auto now = nowSeconds();
        building.set_m_state(state);
        auto& time = *building.mutable_m_finishtime();
        time.set_m_srctime(now);
        time.set_m_dsttime(now + target.m_buildtime());
        time.set_m_sumsecond(target.m_buildtime());
        time.set_m_leftsecond(target.m_buildtime());
        builder.set_m_state(MsgProto::RoleWorker::es_working);
        builder.set_m_bid(target.m_buildid());
        PlayerUpdate updates;
        updates.add(Update::E_Build, building);
        updates.add(Update::E_Worker, builder);
        noteBuildingJob(m_server, building.m_buildid(), updates);
        updates.send(m_server);
    }

    // The job ends: the building stands at its target level, its builder is idle, and power and production follow.
    void finish(MsgProto::RoleBuild& building, PlayerUpdate& updates) {
        const auto* current = buildRow(building.m_buildid());
        const bool upgrading = building.m_state() == MsgProto::RoleBuild::ebs_update;
        const auto* target = upgrading ? nextRow(building.m_buildid()) : current;
        if (!current || !target) return;
        building.set_m_state(MsgProto::RoleBuild::ebs_operate);
        building.set_m_buildid(target->m_buildid());
        building.mutable_m_finishtime()->Clear();
        building.mutable_m_finishtime()->set_m_leftsecond(0);
        updates.add(Update::E_Build, building);

        for (auto& worker : *city().mutable_m_worker()) {
            if (worker.m_state() != MsgProto::RoleWorker::es_working || worker.m_bid() != target->m_buildid()) continue;
            worker.set_m_state(MsgProto::RoleWorker::es_idle);
            worker.set_m_bid(0);
            updates.add(Update::E_Worker, worker);
            break;
        }

        auto& c = city();
        if (target->m_buildtype() == kMainBase) {
            c.set_m_utableid(target->m_buildlevel());
            // The city on the map stands at the main base's level.
            for (auto& own : m_server.state().world->cities) {
                if (own.m_ucityid() != c.m_ucityid()) continue;
                own.set_m_slevel(target->m_buildlevel());
                own.set_m_utableid(target->m_buildlevel());
            }
        }
        const std::int64_t gained = static_cast<std::int64_t>(target->m_buildpower()) -
                                    static_cast<std::int64_t>(upgrading ? current->m_buildpower() : 0);
        PlayerPower::change(m_server, updates, gained);

        const auto kind = productionKind(target->m_buildtype());
        if (MsgProto::FunRes* production = kind ? productionOf(target->m_buildtype(), true) : nullptr) {
            production->set_m_build_type(target->m_buildtype());
            production->set_m_state(MsgProto::FunRes::ep_work);
            production->set_m_bph(target->m_functionvalue1());
            // A producer built for the first time makes from now on.
            if (production->m_buildtime().m_srctime() == 0)
                production->mutable_m_buildtime()->set_m_srctime(nowSeconds());
            updates.add(*kind, *production);
        }
    }

    SampleServer& m_server;
    // When the wall's fire last burned down, on the server's clock.
    std::uint32_t m_wallTickedAt;
};

}  // namespace

void installHome(SampleServer& server) {
    auto home = std::make_shared<Home>(server);
    server.onRequest<MsgProto::MsgC2SReqBuildUnlock>(
        [home](const MsgProto::MsgC2SReqBuildUnlock& request) { home->unlock(request.m_buildid()); });
    server.onRequest<MsgProto::MsgC2SReqBuildUpdate>(
        [home](const MsgProto::MsgC2SReqBuildUpdate& request) { home->upgrade(request.m_buildid()); });
    server.onRequest<MsgProto::MsgC2SReqBuildGoldFinish>(
        [home](const MsgProto::MsgC2SReqBuildGoldFinish& request) { home->finishFree(request.m_buildid()); });
    server.onRequest<MsgProto::MsgC2SReqBuildUnlockOnekey>(
        [home](const MsgProto::MsgC2SReqBuildUnlockOnekey& request) { home->buildAtOnce(request.m_bid(), false); });
    server.onRequest<MsgProto::MsgC2SReqBuildLvupOnekey>(
        [home](const MsgProto::MsgC2SReqBuildLvupOnekey& request) { home->buildAtOnce(request.m_bid(), true); });
    server.onRequest<MsgProto::MsgC2SAccelerateUseGold>(
        [home, &server](const MsgProto::MsgC2SAccelerateUseGold& request) {
            const bool building = request.m_dst_type() == MsgProto::MsgC2SAccelerateUseGold::dt_build_unlock ||
                                  request.m_dst_type() == MsgProto::MsgC2SAccelerateUseGold::dt_build_lvup;
            if (building && request.m_b_use_gold()) home->finishForGold(request.m_dst_val());
            if (building && !request.m_b_use_gold()) home->spendPool(request.m_dst_val(), request.m_speedup_type());
            if (request.m_dst_type() == MsgProto::MsgC2SAccelerateUseGold::dt_build_train) {
                if (request.m_b_use_gold()) {
                    finishTrainingForGold(server, request.m_dst_val());
                } else {
                    spendPoolOnTraining(server, request.m_dst_val(), request.m_speedup_type());
                }
            }
            // Only one research and one healing (or revival) run at a time: the target id is not needed.
            if (request.m_dst_type() == MsgProto::MsgC2SAccelerateUseGold::dt_build_tech)
                speedUpResearch(server, request.m_b_use_gold(), request.m_speedup_type());
            if (request.m_dst_type() == MsgProto::MsgC2SAccelerateUseGold::dt_build_treat ||
                request.m_dst_type() == MsgProto::MsgC2SAccelerateUseGold::dt_build_relive) {
                speedUpHealing(server, request.m_dst_type() == MsgProto::MsgC2SAccelerateUseGold::dt_build_treat,
                               request.m_b_use_gold(), request.m_speedup_type());
            }
        });
    server.onRequest<MsgProto::MsgC2SReqBuilderUnlock>(
        [home](const MsgProto::MsgC2SReqBuilderUnlock& request) { home->hireBuilder(request.m_buy_num()); });
    server.onRequest<MsgProto::MsgC2SReqBuildGetRes>(
        [home](const MsgProto::MsgC2SReqBuildGetRes& request) { home->collect(request.m_buildid()); });
    server.onRequest<MsgProto::MsgC2SReqFireCtrl>([home](const MsgProto::MsgC2SReqFireCtrl&) { home->putOutFire(); });
    server.onRequest<MsgProto::MsgC2SReqAddCityDef>(
        [home](const MsgProto::MsgC2SReqAddCityDef&) { home->repairWall(); });
    server.onTick([home] { home->tick(); });
}

namespace WallFire {

bool start(SampleServer& server, std::uint32_t seconds) {
    const auto held = server.lock();
    auto& def = *server.state().player->mutable_m_city()->mutable_m_def();
    def.set_m_fire_left(seconds);
    PlayerUpdate updates;
    updates.add(Update::E_CityDef, def);
    return server.send(updates.message());
}

}  // namespace WallFire

void Jobs::shortenTime(MsgProto::TimeInfo& time, std::uint32_t now, std::uint32_t seconds) {
    const std::uint32_t left = time.m_dsttime() > now ? time.m_dsttime() - now : 0;
    const std::uint32_t rest = left > seconds ? left - seconds : 0;
    time.set_m_dsttime(now + rest);
    time.set_m_leftsecond(rest);
}

bool Jobs::shortenBuilding(SampleServer& server, std::uint32_t buildRowId, std::uint32_t seconds) {
    for (auto& building : *server.state().player->mutable_m_city()->mutable_m_build()) {
        if (building.m_buildid() != buildRowId) continue;
        if (building.m_state() != MsgProto::RoleBuild::ebs_new && building.m_state() != MsgProto::RoleBuild::ebs_update)
            return false;
        shortenTime(*building.mutable_m_finishtime(), static_cast<std::uint32_t>(server.clock().unixNow()), seconds);
        PlayerUpdate updates;
        updates.add(Update::E_Build, building);
        updates.send(server);
        return true;
    }
    return false;
}

}  // namespace sample
