// The hospital heals the wounded (805, 806) and the grave revives the fallen (808, 809): the chosen soldiers leave
// the waiting list, their food, iron and crystal are taken (a share of their training price) and the job runs on the
// server's clock for their healing or revival time; at once for gold, the time's gold and the gold of whatever
// resources the player lacks is taken and the soldiers are back at once. A finished job puts the soldiers back
// among the idle ones of the city. A running job is sped up (603) from the common pool or its own, or finished at once
// for the gold of its time left; a refusal is an error notice. Every change reaches the client as player updates
// (103).
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/soldier.pb.h>

#include <algorithm>
#include <map>

#include "server/Features.h"
#include "server/Jobs.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Relive = MsgProto::FunSoldierRelive;
using Error = MsgProto::MsgS2CNotifyError;

constexpr std::uint32_t kHospital = 111;
constexpr std::uint32_t kGrave = 126;
// Rows of the initial-value table that the server does not load: "Treat_Percent" and "Revive_Percent" (the share
// of the training price, in thousandths).
constexpr std::uint64_t kShareScale = 1000;
constexpr std::uint64_t kTreatShare = 300;
constexpr std::uint64_t kReviveShare = 500;

// What a selection costs.
struct Price {
    std::uint64_t food = 0;
    std::uint64_t iron = 0;
    std::uint64_t crystal = 0;
    std::uint64_t seconds = 0;
};

class Hospital {
public:
    explicit Hospital(SampleServer& server) : m_server(server) {}

    // The chosen soldiers start healing (or reviving) with resources and time.
    void start(bool heal, const google::protobuf::RepeatedPtrField<MsgProto::SKeyValuePair>& chosen) {
        Relive* job = place(heal);
        if (!job || job->m_state() == Relive::ep_work) return;
        std::map<std::uint32_t, std::uint32_t> selection;
        Price price;
        if (!select(heal, *job, chosen, selection, price)) return;
        auto& c = city();
        if (c.m_food() < price.food || c.m_iron() < price.iron || c.m_crystal() < price.crystal) return;
        PlayerUpdate updates;
        takeResources(price, updates);
        takeFromWaiting(*job, selection);
        const auto now = nowSeconds();
        job->set_m_state(Relive::ep_work);
        job->clear_m_soldier_build();
        for (const auto& [id, count] : selection) {
            auto& pair = *job->add_m_soldier_build();
            pair.set_m_ukey(id);
            pair.set_m_uvalue(count);
        }
        const auto seconds = static_cast<std::uint32_t>(std::min<std::uint64_t>(price.seconds, UINT32_MAX - now));
        auto& time = *job->mutable_m_buildtime();
        time.set_m_srctime(now);
        time.set_m_dsttime(now + seconds);
        time.set_m_sumsecond(seconds);
        time.set_m_leftsecond(seconds);
        updates.add(heal ? Update::E_fun_hospital : Update::E_fun_grave, *job);
        updates.send(m_server);
    }

    // The chosen soldiers at once, for gold.
    void startForGold(bool heal, const google::protobuf::RepeatedPtrField<MsgProto::SKeyValuePair>& chosen) {
        Relive* job = place(heal);
        if (!job) return;
        std::map<std::uint32_t, std::uint32_t> selection;
        Price price;
        if (!select(heal, *job, chosen, selection, price)) return;
        auto& c = city();
        const std::uint64_t gold = goldForSeconds(price.seconds) +
                                   goldForShortfall(price.food, c.m_food(), kFoodPrice) +
                                   goldForShortfall(price.iron, c.m_iron(), kIronPrice) +
                                   goldForShortfall(price.crystal, c.m_crystal(), kCrystalPrice);
        auto& role = *m_server.state().player->mutable_m_role();
        if (role.m_gold() < gold) return;
        PlayerUpdate updates;
        role.set_m_gold(static_cast<std::uint32_t>(role.m_gold() - gold));
        c.set_m_gold(role.m_gold());
        updates.addNumber(Update::E_Gold, role.m_gold());
        // What is held is used; the rest was bought with the gold.
        takeResources(price, updates);
        takeFromWaiting(*job, selection);
        updates.add(heal ? Update::E_fun_hospital : Update::E_fun_grave, *job);
        count(heal, selection);
        backToTheCity(selection, updates);
        updates.send(m_server);
    }

    // The running job ends at once for the gold of its time left.
    void finishForGold(bool heal) {
        Relive* job = running(heal);
        if (!job) return;
        const std::uint64_t gold = goldForSeconds(secondsLeft(*job));
        PlayerUpdate updates;
        if (!payGold(m_server, gold, updates)) {
            ErrorNotice::send(m_server, Error::E_Build_gold);
            return;
        }
        finish(heal, *job, updates);
        updates.send(m_server);
    }

    // Time from the common pool or the job's own comes off the running job, as far as the pool holds; the job ends
    // on the next tick when nothing is left of it.
    void spendPool(bool heal, std::uint32_t type) {
        if (type != MsgProto::EST_Common &&
            type != (heal ? MsgProto::EST_Soldier_Heal : MsgProto::EST_Soldier_Relive)) {
            ErrorNotice::send(m_server, Error::E_Speedup_Type_Error);
            return;
        }
        Relive* job = running(heal);
        if (!job) return;
        MsgProto::Speedup* pool = nullptr;
        for (auto& held : *city().mutable_m_speed_pool()->mutable_m_speedup()) {
            if (static_cast<std::uint32_t>(held.m_speedup_type()) == type) pool = &held;
        }
        if (!pool || pool->m_time_pool() == 0) {
            ErrorNotice::send(m_server, Error::E_Speedup_Time_Not_Enough);
            return;
        }
        const std::uint32_t spent = std::min(pool->m_time_pool(), secondsLeft(*job));
        pool->set_m_time_pool(pool->m_time_pool() - spent);
        Jobs::shortenTime(*job->mutable_m_buildtime(), nowSeconds(), spent);
        PlayerUpdate updates;
        updates.add(Update::E_Speedup, *pool);
        updates.add(heal ? Update::E_fun_hospital : Update::E_fun_grave, *job);
        updates.send(m_server);
    }

    // Ends the jobs that are due on the server's clock and keeps the stored countdowns current.
    void tick() {
        for (const bool heal : {true, false}) {
            Relive* job = place(heal);
            if (!job || job->m_state() != Relive::ep_work) continue;
            const std::uint32_t left = secondsLeft(*job);
            if (left > 0) {
                job->mutable_m_buildtime()->set_m_leftsecond(left);
                continue;
            }
            PlayerUpdate updates;
            finish(heal, *job, updates);
            updates.send(m_server);
        }
    }

private:
    std::uint32_t secondsLeft(const Relive& job) const {
        const auto end = job.m_buildtime().m_dsttime();
        const auto now = nowSeconds();
        return end > now ? end - now : 0;
    }

    // The job that runs in the hospital (or the grave); null, with a notice, when none does.
    Relive* running(bool heal) {
        Relive* job = place(heal);
        if (job && job->m_state() == Relive::ep_work) return job;
        ErrorNotice::send(m_server, Error::E_Move_DstPointError);
        return nullptr;
    }

    // The job's soldiers are back in the city, counted as healed or revived, and the place is idle.
    void finish(bool heal, Relive& job, PlayerUpdate& updates) {
        std::map<std::uint32_t, std::uint32_t> done;
        for (const auto& pair : job.m_soldier_build()) done[pair.m_ukey()] += pair.m_uvalue();
        count(heal, done);
        job.clear_m_soldier_build();
        job.set_m_state(Relive::ep_idle);
        job.mutable_m_buildtime()->Clear();
        job.mutable_m_buildtime()->set_m_leftsecond(0);
        updates.add(heal ? Update::E_fun_hospital : Update::E_fun_grave, job);
        backToTheCity(done, updates);
    }

    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }

    // Soldiers back from the hospital or the grave count in the player's record as healed or revived.
    void count(bool heal, const std::map<std::uint32_t, std::uint32_t>& soldiers) {
        std::uint64_t back = 0;
        for (const auto& [kind, number] : soldiers) back += number;
        auto& c = city();
        if (heal) {
            c.set_m_sum_treat_soldier(c.m_sum_treat_soldier() + back);
        } else {
            c.set_m_sum_relive_soldier(c.m_sum_relive_soldier() + back);
        }
    }
    std::uint32_t nowSeconds() const { return static_cast<std::uint32_t>(m_server.clock().unixNow()); }

    bool hasBuilding(std::uint32_t type) {
        for (const auto& building : city().m_build()) {
            for (const auto& row : m_server.tables().builds().m_datas()) {
                if (row.m_buildid() == building.m_buildid() && row.m_buildtype() == type) return true;
            }
        }
        return false;
    }

    // The hospital's or the grave's soldiers; null without the building.
    Relive* place(bool heal) {
        if (!hasBuilding(heal ? kHospital : kGrave)) return nullptr;
        return heal ? city().mutable_m_fun_hospital() : city().mutable_m_fun_grave();
    }

    const TableProto::soldier* soldierRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().soldiers().m_datas()) {
            if (row.m_soldierid() == id) return &row;
        }
        return nullptr;
    }

    // The request as soldier kinds and counts, each no more than waits; its price. False for an empty or
    // impossible selection.
    bool select(bool heal, const Relive& job, const google::protobuf::RepeatedPtrField<MsgProto::SKeyValuePair>& chosen,
                std::map<std::uint32_t, std::uint32_t>& selection, Price& price) const {
        std::map<std::uint32_t, std::uint64_t> waiting;
        for (const auto& pair : job.m_soldier_collect()) waiting[pair.m_ukey()] += pair.m_uvalue();
        std::map<std::uint32_t, std::uint64_t> asked;
        for (const auto& pair : chosen) {
            if (pair.m_uvalue() > 0) asked[pair.m_ukey()] += pair.m_uvalue();
        }
        if (asked.empty()) return false;
        const std::uint64_t share = heal ? kTreatShare : kReviveShare;
        std::uint64_t food = 0;
        std::uint64_t iron = 0;
        std::uint64_t crystal = 0;
        for (const auto& [id, count] : asked) {
            const auto* row = soldierRow(id);
            if (!row || waiting[id] < count) return false;
            selection[id] = static_cast<std::uint32_t>(count);
            food += count * row->m_food();
            iron += count * row->m_iron();
            crystal += count * row->m_crystal();
            price.seconds += count * (heal ? row->m_remedyspeed() : row->m_revivespeed());
        }
        // The share, rounded up, in whole numbers.
        const auto part = [share](std::uint64_t cost) {
            return cost / kShareScale * share + (cost % kShareScale * share + kShareScale - 1) / kShareScale;
        };
        price.food = part(food);
        price.iron = part(iron);
        price.crystal = part(crystal);
        return true;
    }

    // The price's resources, as far as they are held.
    void takeResources(const Price& price, PlayerUpdate& updates) {
        auto& c = city();
        const auto take = [](std::uint64_t held, std::uint64_t cost) { return held - std::min(held, cost); };
        c.set_m_food(take(c.m_food(), price.food));
        c.set_m_iron(take(c.m_iron(), price.iron));
        c.set_m_crystal(take(c.m_crystal(), price.crystal));
        updates.addNumber(Update::E_food, static_cast<std::uint64_t>(c.m_food()));
        updates.addNumber(Update::E_Iron, static_cast<std::uint64_t>(c.m_iron()));
        updates.addNumber(Update::E_Crystal, static_cast<std::uint64_t>(c.m_crystal()));
    }

    static void takeFromWaiting(Relive& job, const std::map<std::uint32_t, std::uint32_t>& selection) {
        google::protobuf::RepeatedPtrField<MsgProto::SKeyValuePair> left;
        for (const auto& pair : job.m_soldier_collect()) {
            const auto found = selection.find(pair.m_ukey());
            const std::uint32_t taken = found == selection.end() ? 0 : std::min(found->second, pair.m_uvalue());
            if (pair.m_uvalue() == taken) continue;
            auto& kept = *left.Add();
            kept.set_m_ukey(pair.m_ukey());
            kept.set_m_uvalue(pair.m_uvalue() - taken);
        }
        job.mutable_m_soldier_collect()->Swap(&left);
    }

    // The soldiers join the idle ones of the city.
    void backToTheCity(const std::map<std::uint32_t, std::uint32_t>& soldiers, PlayerUpdate& updates) {
        auto& c = city();
        for (const auto& [id, count] : soldiers) {
            MsgProto::RoleSoldier* idle = nullptr;
            for (auto& soldier : *c.mutable_m_soldier()) {
                if (soldier.m_usoldierid() == id) idle = &soldier;
            }
            if (!idle) {
                idle = c.add_m_soldier();
                idle->set_m_usoldierid(id);
            }
            idle->set_m_usoldiernum(idle->m_usoldiernum() + count);
            updates.add(Update::E_Soldiers, *idle);
        }
    }

    SampleServer& m_server;
};

}  // namespace

void installHospital(SampleServer& server) {
    auto hospital = std::make_shared<Hospital>(server);
    server.onRequest<MsgProto::MsgC2SReqHealSoldier>(
        [hospital](const MsgProto::MsgC2SReqHealSoldier& request) { hospital->start(true, request.m_soldiers()); });
    server.onRequest<MsgProto::MsgC2SReqHealAllByGold>([hospital](const MsgProto::MsgC2SReqHealAllByGold& request) {
        hospital->startForGold(true, request.m_soldiers());
    });
    server.onRequest<MsgProto::MsgC2SReqReliveSoldier>(
        [hospital](const MsgProto::MsgC2SReqReliveSoldier& request) { hospital->start(false, request.m_soldiers()); });
    server.onRequest<MsgProto::MsgC2SReqReliveAllByGold>([hospital](const MsgProto::MsgC2SReqReliveAllByGold& request) {
        hospital->startForGold(false, request.m_soldiers());
    });
    server.onTick([hospital] { hospital->tick(); });
}

void speedUpHealing(SampleServer& server, bool heal, bool useGold, std::uint32_t poolType) {
    // The jobs live in the player's city; speeding one up needs nothing else of the feature.
    Hospital hospital(server);
    if (useGold) {
        hospital.finishForGold(heal);
    } else {
        hospital.spendPool(heal, poolType);
    }
}

}  // namespace sample
