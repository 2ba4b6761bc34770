// Soldier training in the home base's training buildings: queued with resources (811) and finished on the
// server's clock, at once for gold (812), or a running one finished for gold or shortened from a speed-up pool
// (603 with the training kind, handed over by HomeFeature.cpp). Every change reaches the client as player updates
// (103): the resources, the gold, the training added or removed, the soldiers at home and the power.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <Protocol/tables/soldier.pb.h>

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

// The building types that may train, both ends included. The 0 that buildType gives for an unknown
// row falls outside the range.
constexpr std::uint32_t kFirstTraining = 102;
constexpr std::uint32_t kLastTraining = 105;

// The trainings themselves are kept in the player's city, so an instance holds just the server
// reference and the id counter. Both ways to end a training early or on time go through finish,
// which swaps the record for soldiers.
class Training {
public:
    explicit Training(SampleServer& server) : m_server(server) {}

    // Queues a training in the building, paid with the resources; one training per building.
    void queue(const MsgProto::MsgC2SReqTrainSoldier& request) {
        const auto* soldier = acceptable(request.m_bid(), request.m_soldier());
        // The running job is looked up by building type rather than row id, so a job keeps its
        // building busy even if the request names another level's row. A refused request returns
        // without any answer to the client.
        if (!soldier || isTraining(buildType(request.m_bid()))) return;
        // The count is held in 64 bits so that the cost products do not wrap: 100,000 soldiers at
        // 50,000 food each cost 5,000,000,000, which is beyond 32 bits.
        const std::uint64_t count = request.m_soldier().m_uvalue();
        auto& c = city();
        const std::uint64_t food = count * soldier->m_food();
        const std::uint64_t iron = count * soldier->m_iron();
        const std::uint64_t crystal = count * soldier->m_crystal();
        // All three costs are compared before any is taken, so a refusal leaves the city as it
        // was. The check can't be left to takeResources, which takes what is there and reports no
        // shortage.
        if (c.m_food() < food || c.m_iron() < iron || c.m_crystal() < crystal) return;
        PlayerUpdate updates;
        takeResources(food, iron, crystal, updates);
        const std::uint32_t seconds = trainSeconds(*soldier, count);
        const auto now = nowSeconds();
        auto& train = *c.mutable_m_train()->add_m_trains();
        // Ids count up from 1 within this instance, and the client's later requests and the delete
        // update name the training by this id.
        train.set_m_tid(++m_lastId);
        train.set_m_btype(buildType(request.m_bid()));
        train.mutable_m_soldiers()->CopyFrom(request.m_soldier());
        auto& time = *train.mutable_m_time();
        time.set_m_srctime(now);
        // The end time is what secondsLeft goes by; the left seconds are a stored copy that tick
        // refreshes. A job of 60 seconds queued at 1,000 ends at 1,060.
        time.set_m_dsttime(now + seconds);
        time.set_m_sumsecond(seconds);
        time.set_m_leftsecond(seconds);
        updates.add(Update::E_fun_train_add, train);
        noteTraining(m_server, soldier->m_soldierid(), updates);
        updates.send(m_server);
    }

    // Trains at once: the gold of the whole time and of what the resources lack; the rest is taken.
    void trainAtOnce(const MsgProto::MsgC2SReqTrainSoldierOneKey& request) {
        // The building and level rules are those of queue, but a training already running in the
        // building does not stand in the way, since no record is added here.
        const auto* soldier = acceptable(request.m_bid(), request.m_soldier());
        if (!soldier) return;
        const std::uint64_t count = request.m_soldier().m_uvalue();
        auto& c = city();
        const std::uint64_t food = count * soldier->m_food();
        const std::uint64_t iron = count * soldier->m_iron();
        const std::uint64_t crystal = count * soldier->m_crystal();
        // The price must be worked out before takeResources lowers the stock. With 300 food held
        // and 500 needed, gold covers the 200 missing and the 300 are taken below.
        const std::uint64_t gold =
            goldForSeconds(trainSeconds(*soldier, count)) + goldForShortfall(food, c.m_food(), kFoodPrice) +
            goldForShortfall(iron, c.m_iron(), kIronPrice) + goldForShortfall(crystal, c.m_crystal(), kCrystalPrice);
        PlayerUpdate updates;
        // Gold is paid first, so when the payment fails neither resources nor soldiers have
        // changed.
        if (!payGold(gold, updates)) return;
        takeResources(food, iron, crystal, updates);
        addSoldiers(soldier->m_soldierid(), count, updates);
        noteTraining(m_server, soldier->m_soldierid(), updates);
        updates.send(m_server);
    }

    // A running training ends now for the gold of its time left.
    void finishForGold(std::uint32_t trainId) {
        auto* trains = city().mutable_m_train()->mutable_m_trains();
        const auto found = std::find_if(trains->begin(), trains->end(), [trainId](const MsgProto::SoldierTrain& train) {
            return train.m_tid() == trainId;
        });
        if (found == trains->end()) return;
        PlayerUpdate updates;
        // The price follows the end time and the clock at this moment, not the stored countdown,
        // which is as old as the last tick.
        if (!payGold(goldForSeconds(secondsLeft(*found)), updates)) return;
        // finish works by index because it deletes the record, after which the iterator must not
        // be used.
        finish(static_cast<int>(found - trains->begin()), updates);
        updates.send(m_server);
    }

    // Ends what is due and keeps the stored countdowns current for the next snapshot.
    void tick() {
        PlayerUpdate updates;
        auto* trains = city().mutable_m_train()->mutable_m_trains();
        // Walks backwards because finish deletes at i and moves the later records down. If record
        // 1 of 0 to 2 ends, record 2 moves to place 1, but it has already been handled; a forward
        // walk would skip it.
        for (int i = trains->size() - 1; i >= 0; --i) {
            auto& train = *trains->Mutable(i);
            const std::uint32_t left = secondsLeft(train);
            if (left == 0) {
                finish(i, updates);
            } else {
                // Only the stored record changes here; a running countdown adds nothing to the
                // updates.
                train.mutable_m_time()->set_m_leftsecond(left);
            }
        }
        updates.send(m_server);
    }

private:
    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }
    std::uint32_t nowSeconds() const { return static_cast<std::uint32_t>(m_server.clock().unixNow()); }

    const TableProto::build* buildRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().builds().m_datas()) {
            if (row.m_buildid() == id) return &row;
        }
        return nullptr;
    }
    // Gives 0 when the table has no such row.
    std::uint32_t buildType(std::uint32_t rowId) const {
        const auto* row = buildRow(rowId);
        return row ? row->m_buildtype() : 0;
    }
    const TableProto::soldier* soldierRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().soldiers().m_datas()) {
            if (row.m_soldierid() == id) return &row;
        }
        return nullptr;
    }

    // The soldier row when the player's own operating training building of that row may train that many of it.
    // The building's level is its unlock level, as in the sample train table.
    const TableProto::soldier* acceptable(std::uint32_t rowId, const MsgProto::SKeyValuePair& soldier) {
        const auto* row = buildRow(rowId);
        const auto* kind = soldierRow(soldier.m_ukey());
        // A count of 0 is refused here, so neither way of training can start an empty job.
        if (!row || !kind || soldier.m_uvalue() == 0) return nullptr;
        if (row->m_buildtype() < kFirstTraining || row->m_buildtype() > kLastTraining) return nullptr;
        const auto& builds = city().m_build();
        // The match is on the exact row id, so naming a level that the player's building does not
        // have is refused, as is a building in any state other than operating.
        const bool owned = std::any_of(builds.begin(), builds.end(), [rowId](const MsgProto::RoleBuild& building) {
            return building.m_buildid() == rowId && building.m_state() == MsgProto::RoleBuild::ebs_operate;
        });
        // A soldier with training level 5 is refused by a level 4 building and accepted from level
        // 5 on.
        if (!owned || kind->m_train_lv() > row->m_buildlevel()) return nullptr;
        return kind;
    }
    // A training whose time is up still counts as running until tick or a gold finish removes its
    // record.
    bool isTraining(std::uint32_t type) {
        const auto& trains = city().m_train().m_trains();
        return std::any_of(trains.begin(), trains.end(),
                           [type](const MsgProto::SoldierTrain& train) { return train.m_btype() == type; });
    }
    static std::uint32_t trainSeconds(const TableProto::soldier& soldier, std::uint64_t count) {
        // Ten soldiers at 30 seconds each take 300 seconds. The product is capped before the cast,
        // as 4,294,967,296 would otherwise turn into 0 seconds.
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(count * soldier.m_buildspeed(), UINT32_MAX));
    }
    std::uint32_t secondsLeft(const MsgProto::SoldierTrain& train) const {
        const auto end = train.m_time().m_dsttime();
        const auto now = nowSeconds();
        // Compared before subtracting, because the unsigned difference would wrap to a huge time
        // once the end has passed.
        return end > now ? end - now : 0;
    }

    // Takes the amounts, or as much of them as is held.
    void takeResources(std::uint64_t food, std::uint64_t iron, std::uint64_t crystal, PlayerUpdate& updates) {
        auto& c = city();
        const auto take = [](std::uint64_t held, std::uint64_t cost) { return held - std::min(held, cost); };
        c.set_m_food(take(c.m_food(), food));
        c.set_m_iron(take(c.m_iron(), iron));
        c.set_m_crystal(take(c.m_crystal(), crystal));
        // The client gets the new totals, not the amounts taken, and gets all three even where a
        // cost was 0.
        updates.addNumber(Update::E_food, static_cast<std::uint64_t>(c.m_food()));
        updates.addNumber(Update::E_Iron, static_cast<std::uint64_t>(c.m_iron()));
        updates.addNumber(Update::E_Crystal, static_cast<std::uint64_t>(c.m_crystal()));
    }
    // A free job reports no gold.
    bool payGold(std::uint64_t gold, PlayerUpdate& updates) {
        // The namespace must be written out: the member of the same name hides the free function,
        // and a plain call would not compile.
        return gold == 0 || sample::payGold(m_server, gold, updates);
    }
    void addSoldiers(std::uint32_t soldierId, std::uint64_t count, PlayerUpdate& updates) {
        auto& c = city();
        auto* soldiers = c.mutable_m_soldier();
        auto found = std::find_if(soldiers->begin(), soldiers->end(), [soldierId](const MsgProto::RoleSoldier& held) {
            return held.m_usoldierid() == soldierId;
        });
        // A soldier kind that the city does not hold yet gets a new record, so each kind keeps a
        // single one; the id set below matters for that new record.
        MsgProto::RoleSoldier* held = found != soldiers->end() ? &*found : c.add_m_soldier();
        held->set_m_usoldierid(soldierId);
        held->set_m_usoldiernum(
            static_cast<std::uint32_t>(std::min<std::uint64_t>(held->m_usoldiernum() + count, UINT32_MAX)));
        updates.add(Update::E_Soldiers, *held);
        // The soldiers record carries the new total, while the power changes by the added count
        // alone. A soldier without a table row is still added but leaves the power as it is.
        if (const auto* row = soldierRow(soldierId))
            PlayerPower::change(m_server, updates, static_cast<std::int64_t>(PlayerPower::ofSoldiers(*row, count)));
    }
    void finish(int index, PlayerUpdate& updates) {
        auto* trains = city().mutable_m_train()->mutable_m_trains();
        // A copy, not a reference: the deletion on the next line destroys the record, and its id
        // and soldiers are still needed afterwards.
        const MsgProto::SoldierTrain done = trains->Get(index);
        trains->DeleteSubrange(index, 1);
        updates.addNumber(Update::E_fun_train_del, done.m_tid());
        addSoldiers(done.m_soldiers().m_ukey(), done.m_soldiers().m_uvalue(), updates);
    }

    SampleServer& m_server;
    std::uint32_t m_lastId = 0;
};

}  // namespace

void installTraining(SampleServer& server) {
    // The handlers share this one instance and keep it alive through their captures, so the id
    // counter runs on from request to request.
    auto training = std::make_shared<Training>(server);
    server.onRequest<MsgProto::MsgC2SReqTrainSoldier>(
        [training](const MsgProto::MsgC2SReqTrainSoldier& request) { training->queue(request); });
    server.onRequest<MsgProto::MsgC2SReqTrainSoldierOneKey>(
        [training](const MsgProto::MsgC2SReqTrainSoldierOneKey& request) { training->trainAtOnce(request); });
    server.onTick([training] { training->tick(); });
}

void finishTrainingForGold(SampleServer& server, std::uint32_t trainId) {
    // The trainings live in the player's city; finishing one needs nothing else of the feature.
    Training(server).finishForGold(trainId);
}

void spendPoolOnTraining(SampleServer& server, std::uint32_t trainId, std::uint32_t poolType) {
    // Only the common pool and the training pool may shorten a training; other pool types are
    // ignored.
    if (poolType != MsgProto::EST_Common && poolType != MsgProto::EST_Soldier_Train) return;
    auto& city = *server.state().player->mutable_m_city();
    const auto& trains = city.m_train().m_trains();
    const auto train = std::find_if(trains.begin(), trains.end(),
                                    [trainId](const MsgProto::SoldierTrain& one) { return one.m_tid() == trainId; });
    if (train == trains.end()) return;
    const auto now = static_cast<std::uint32_t>(server.clock().unixNow());
    const std::uint32_t left = train->m_time().m_dsttime() > now ? train->m_time().m_dsttime() - now : 0;
    for (auto& pool : *city.mutable_m_speed_pool()->mutable_m_speedup()) {
        if (pool.m_speedup_type() != static_cast<MsgProto::ESpeedupType>(poolType)) continue;
        // Never spends more than the training needs: a pool of 300 seconds against 120 left pays
        // 120 and keeps 180. An empty pool or a training already due gives 0, and nothing is sent.
        const std::uint32_t spent = std::min(pool.m_time_pool(), left);
        if (spent == 0) return;
        pool.set_m_time_pool(pool.m_time_pool() - spent);
        PlayerUpdate updates;
        updates.add(Update::E_Speedup, pool);
        updates.send(server);
        // The pool is charged and reported before the training is shortened. Soldiers are not
        // handed out here; a training with no time left is ended by tick.
        Jobs::shortenTraining(server, trainId, spent);
        return;
    }
}

// Changes the time of the training with this id and reports whether there was one. It leaves the
// record in place even when no time remains.
bool Jobs::shortenTraining(SampleServer& server, std::uint32_t trainId, std::uint32_t seconds) {
    for (auto& train : *server.state().player->mutable_m_city()->mutable_m_train()->mutable_m_trains()) {
        if (train.m_tid() != trainId) continue;
        shortenTime(*train.mutable_m_time(), static_cast<std::uint32_t>(server.clock().unixNow()), seconds);
        // The client refreshes a training it holds when the same record arrives again.
        PlayerUpdate updates;
        updates.add(Update::E_fun_train_add, train);
        updates.send(server);
        return true;
    }
    return false;
}

}  // namespace sample
