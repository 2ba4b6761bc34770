// The player's technology research. A research (701) starts the next level of a kind when none runs, the science
// building and the level's conditions allow it and the food, iron and crystal suffice: they are taken and the
// research runs on the server's clock (9 with its time), ending with the new level (8), the power it adds (6) and
// the research idle (9). At once for gold (702) the level is added straight away for the time's gold and the gold of
// whatever resources the player lacks (8, 13). A running research is sped up (603 with its kind) from the common or the
// research pool, or finished at once for the gold of its time left. A refusal is an error notice. The help request
// (1706) is only recorded.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/magic.pb.h>

#include <algorithm>
#include <memory>

#include "server/Features.h"
#include "server/Jobs.h"
#include "server/PlayerPower.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Error = MsgProto::MsgS2CNotifyError;
using Lvup = MsgProto::TechLvup;

constexpr std::uint32_t kScience = 112;

class Research {
public:
    explicit Research(SampleServer& server) : m_server(server) {}

    void start(std::uint32_t kind) {
        const TableProto::magic* next = nextLevel(kind);
        if (!next) return;
        auto& lvup = *tech().mutable_m_lvup();
        if (lvup.m_state() == Lvup::ep_work) {
            ErrorNotice::send(m_server, Error::E_Build_worker);
            return;
        }
        if (!allowed(*next)) return;
        auto& c = city();
        const std::pair<std::uint64_t, std::uint32_t> needs[] = {
            {c.m_food() < next->m_food() ? 1 : 0, Error::E_Build_res_food},
            {c.m_iron() < next->m_iron() ? 1 : 0, Error::E_Build_res_iron},
            {c.m_crystal() < next->m_crystal() ? 1 : 0, Error::E_Build_res_crystal}};
        for (const auto& [short_, code] : needs) {
            if (short_ != 0) {
                ErrorNotice::send(m_server, code);
                return;
            }
        }
        PlayerUpdate updates;
        takeResources(*next, updates);
        const auto now = nowSeconds();
        const std::uint32_t seconds = std::max<std::uint32_t>(next->m_studytime(), 1);
        lvup.set_m_state(Lvup::ep_work);
        lvup.set_m_tid(next->m_magicid());
        auto& timer = *lvup.mutable_m_timer();
        timer.set_m_srctime(now);
        timer.set_m_dsttime(now + seconds);
        timer.set_m_sumsecond(seconds);
        timer.set_m_leftsecond(seconds);
        updates.add(Update::E_Tech_Lvup, lvup);
        updates.send(m_server);
    }

    void startForGold(std::uint32_t kind) {
        const TableProto::magic* next = nextLevel(kind);
        if (!next) return;
        const auto& lvup = tech().m_lvup();
        if (lvup.m_state() == Lvup::ep_work && kindOf(lvup.m_tid()) == kind) {
            ErrorNotice::send(m_server, Error::E_Build_worker);
            return;
        }
        if (!allowed(*next)) return;
        const std::uint64_t gold = price(*next);
        PlayerUpdate updates;
        if (!payGold(m_server, gold, updates)) {
            ErrorNotice::send(m_server, Error::E_Build_gold);
            return;
        }
        // What is held is used; the rest was bought with the gold.
        takeResources(*next, updates);
        learn(*next, updates);
        updates.send(m_server);
    }

    // The running research ends at once for the gold of its time left.
    void finishForGold() {
        auto& lvup = *tech().mutable_m_lvup();
        if (lvup.m_state() != Lvup::ep_work) {
            ErrorNotice::send(m_server, Error::E_Move_DstPointError);
            return;
        }
        const std::uint64_t gold = goldForSeconds(secondsLeft(lvup));
        PlayerUpdate updates;
        if (!payGold(m_server, gold, updates)) {
            ErrorNotice::send(m_server, Error::E_Build_gold);
            return;
        }
        finish(updates);
        updates.send(m_server);
    }

    // Time from the common or the research pool comes off the running research, as far as the pool holds; the
    // research ends on the next tick when nothing is left of it.
    void spendPool(std::uint32_t type) {
        if (type != MsgProto::EST_Common && type != MsgProto::EST_Tech) {
            ErrorNotice::send(m_server, Error::E_Speedup_Type_Error);
            return;
        }
        auto& lvup = *tech().mutable_m_lvup();
        if (lvup.m_state() != Lvup::ep_work) {
            ErrorNotice::send(m_server, Error::E_Move_DstPointError);
            return;
        }
        MsgProto::Speedup* pool = nullptr;
        for (auto& held : *city().mutable_m_speed_pool()->mutable_m_speedup()) {
            if (static_cast<std::uint32_t>(held.m_speedup_type()) == type) pool = &held;
        }
        if (!pool || pool->m_time_pool() == 0) {
            ErrorNotice::send(m_server, Error::E_Speedup_Time_Not_Enough);
            return;
        }
        const std::uint32_t spent = std::min(pool->m_time_pool(), secondsLeft(lvup));
        pool->set_m_time_pool(pool->m_time_pool() - spent);
        Jobs::shortenTime(*lvup.mutable_m_timer(), nowSeconds(), spent);
        PlayerUpdate updates;
        updates.add(Update::E_Speedup, *pool);
        updates.add(Update::E_Tech_Lvup, lvup);
        updates.send(m_server);
    }

    // Ends the research that is due on the server's clock and keeps its countdown current.
    void tick() {
        auto& lvup = *tech().mutable_m_lvup();
        if (lvup.m_state() != Lvup::ep_work) return;
        const auto end = lvup.m_timer().m_dsttime();
        const auto now = nowSeconds();
        if (end > now) {
            lvup.mutable_m_timer()->set_m_leftsecond(end - now);
            return;
        }
        PlayerUpdate updates;
        finish(updates);
        updates.send(m_server);
    }

    // The gold of a level at once: its time and every resource short.
    std::uint64_t price(const TableProto::magic& row) {
        auto& c = city();
        return goldForSeconds(row.m_studytime()) + goldForShortfall(row.m_food(), c.m_food(), kFoodPrice) +
               goldForShortfall(row.m_iron(), c.m_iron(), kIronPrice) +
               goldForShortfall(row.m_crystal(), c.m_crystal(), kCrystalPrice);
    }

private:
    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }
    MsgProto::RoleTech& tech() { return *city().mutable_m_tech(); }
    std::uint32_t nowSeconds() const { return static_cast<std::uint32_t>(m_server.clock().unixNow()); }
    std::uint32_t secondsLeft(const Lvup& lvup) const {
        const auto end = lvup.m_timer().m_dsttime();
        const auto now = nowSeconds();
        return end > now ? end - now : 0;
    }

    // The running research's level is learned and the research goes idle.
    void finish(PlayerUpdate& updates) {
        auto& lvup = *tech().mutable_m_lvup();
        if (const TableProto::magic* row = techRow(lvup.m_tid())) learn(*row, updates);
        lvup.set_m_state(Lvup::ep_idle);
        lvup.set_m_tid(0);
        lvup.mutable_m_timer()->Clear();
        lvup.mutable_m_timer()->set_m_leftsecond(0);
        updates.add(Update::E_Tech_Lvup, lvup);
    }

    const TableProto::magic* techRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().technologies().m_datas()) {
            if (row.m_magicid() == id) return &row;
        }
        return nullptr;
    }
    std::uint32_t kindOf(std::uint32_t id) const {
        const TableProto::magic* row = techRow(id);
        return row ? row->m_magictype() : 0;
    }
    // The learned row of the kind; 0 when none.
    std::uint32_t learned(std::uint32_t kind) {
        for (const std::uint32_t id : tech().m_ids()) {
            if (kindOf(id) == kind) return id;
        }
        return 0;
    }
    // The next row of the kind, or null (with a notice) at its highest level; null for a kind without rows.
    const TableProto::magic* nextLevel(std::uint32_t kind) {
        const std::uint32_t current = learned(kind);
        const TableProto::magic* next = nullptr;
        for (const auto& row : m_server.tables().technologies().m_datas()) {
            if (row.m_magictype() != kind) continue;
            if (current == 0 ? (!next || row.m_magicid() < next->m_magicid()) : row.m_magicid() == current + 1)
                next = &row;
        }
        if (!next && current != 0) ErrorNotice::send(m_server, Error::E_Tech_Unlock_Not_Lv);
        return next;
    }
    std::uint32_t scienceLevel() {
        for (const auto& building : city().m_build()) {
            for (const auto& row : m_server.tables().builds().m_datas()) {
                if (row.m_buildid() == building.m_buildid() && row.m_buildtype() == kScience) return row.m_buildlevel();
            }
        }
        return 0;
    }
    // A researched level of the same kind at least as high as the row asked for.
    bool isOpen(std::uint32_t id) {
        const std::uint32_t held = learned(kindOf(id));
        return held != 0 && held >= id;
    }
    // The science building and the conditions allow the row; a notice otherwise.
    bool allowed(const TableProto::magic& row) {
        bool met = scienceLevel() >= row.m_librarylevel();
        for (const std::uint32_t condition : {row.m_conditionid1(), row.m_conditionid2()}) {
            if (condition != 0 && !isOpen(condition)) met = false;
        }
        if (!met) ErrorNotice::send(m_server, Error::E_Tech_Unlock_Not_Lv);
        return met;
    }
    // The row's resources, as far as they are held.
    void takeResources(const TableProto::magic& row, PlayerUpdate& updates) {
        auto& c = city();
        const auto take = [](std::uint64_t held, std::uint64_t cost) { return held - std::min(held, cost); };
        c.set_m_food(take(c.m_food(), row.m_food()));
        c.set_m_iron(take(c.m_iron(), row.m_iron()));
        c.set_m_crystal(take(c.m_crystal(), row.m_crystal()));
        updates.addNumber(Update::E_food, static_cast<std::uint64_t>(c.m_food()));
        updates.addNumber(Update::E_Iron, static_cast<std::uint64_t>(c.m_iron()));
        updates.addNumber(Update::E_Crystal, static_cast<std::uint64_t>(c.m_crystal()));
    }
    // The row becomes the kind's learned level, and the power follows.
    void learn(const TableProto::magic& row, PlayerUpdate& updates) {
        const std::uint64_t before = PlayerPower::ofResearch(m_server.tables(), city());
        auto& ids = *tech().mutable_m_ids();
        bool replaced = false;
        for (auto& id : ids) {
            if (kindOf(id) == row.m_magictype()) {
                id = row.m_magicid();
                replaced = true;
            }
        }
        if (!replaced) ids.Add(row.m_magicid());
        updates.addNumber(Update::E_Tech_Add, row.m_magicid());
        const std::uint64_t after = PlayerPower::ofResearch(m_server.tables(), city());
        if (after != before)
            PlayerPower::change(m_server, updates,
                                static_cast<std::int64_t>(after) - static_cast<std::int64_t>(before));
    }

    SampleServer& m_server;
};

}  // namespace

void installResearch(SampleServer& server) {
    auto research = std::make_shared<Research>(server);
    server.onRequest<MsgProto::MsgC2STechLvUp>(
        [research](const MsgProto::MsgC2STechLvUp& request) { research->start(request.m_tech_type()); });
    server.onRequest<MsgProto::MsgC2STechLvUpOneKey>(
        [research](const MsgProto::MsgC2STechLvUpOneKey& request) { research->startForGold(request.m_tech_type()); });
    server.onTick([research] { research->tick(); });
}

void speedUpResearch(SampleServer& server, bool useGold, std::uint32_t poolType) {
    // The research lives in the player's city; speeding it up needs nothing else of the feature.
    Research research(server);
    if (useGold) {
        research.finishForGold();
    } else {
        research.spendPool(poolType);
    }
}

}  // namespace sample
