// The intergalactic bank. The snapshot holds two deposits: a 1-day gold deposit that has matured and a 3-day time
// deposit with two days to run. A deposit (3601) names its kind and term: the term must be a row of the
// kind (a kind or term left out, or none of its list, is refused), the sum more than nothing and within the bank
// level's limit and the player's gold or common speed-up pool; the sum is taken, the new deposit told running (update
// 71) and the request answered (3602). A running deposit matures on the server's clock (update 71, status 2). A
// withdraw (3603) pays back the sum, with its interest and the guild's bonus once matured, removes the deposit (update
// 72) and answers (3604); a renewal (3605) of a matured deposit pays the interest and starts the same sum for another
// term (update 71, 3606). The guild's totals of a kind (3607) are those of the sample guild (3608). Refusals are the
// error notices 500 to 507.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/bankcycle.pb.h>
#include <Protocol/tables/bankguild.pb.h>
#include <Protocol/tables/banklimit.pb.h>
#include <Protocol/tables/build.pb.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/ServerState.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;

// Compared with a build row's type, not with a building's id: bankLevel() first finds the row of
// each city building by id and then asks whether it is a bank.
constexpr std::uint32_t kBankBuilding = 502;
constexpr std::uint64_t kDay = 86400;
constexpr std::uint32_t kGold = MsgProto::edt_gold;
constexpr std::uint32_t kTime = MsgProto::edt_time;
// The snapshot's deposits.
constexpr std::uint32_t kMaturedGold = 100;
constexpr std::uint32_t kRunningTime = 1800;
// Shorter than the three-day term it is used with, so seed() has to place that deposit's start in
// the past.
constexpr std::uint64_t kRunningTimeLeft = 2 * kDay;

// Saturates instead of wrapping: 4294967296 becomes 4294967295, where a plain cast would give 0.
// Times and balances pass through here because the message fields hold 32 bits.
std::uint32_t clamp32(std::uint64_t value) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

// Kind and days must both match exactly; there is no nearest term. The result points into the
// tables, so it must not outlive them. Null means no such term, which the requests refuse and
// seed() answers by leaving the deposit out.
const TableProto::bankcycle* termRow(const SampleTables& tables, std::uint32_t kind, std::uint32_t days) {
    for (const auto& row : tables.bankTerms().m_datas()) {
        if (row.m_type() == kind && row.m_day() == days) return &row;
    }
    return nullptr;
}

// The start is given apart from now, so that a term can be described from the middle. A three-day
// term begun a day ago gets an end two days ahead, a sum of 259200 seconds and 172800 left.
void fillTime(MsgProto::TimeInfo& time, std::uint64_t start, std::uint64_t seconds, std::uint64_t now) {
    const std::uint64_t end = start + seconds;
    time.set_m_srctime(clamp32(start));
    time.set_m_dsttime(clamp32(end));
    time.set_m_sumsecond(clamp32(seconds));
    // The comparison comes before the subtraction because the values are unsigned: an end already
    // past must give 0, not a huge remainder.
    time.set_m_leftsecond(clamp32(end > now ? end - now : 0));
}

// Builds a deposit at any point of its term. With start equal to now it is a fresh one; with a
// start far enough back it comes out matured. The rate is copied from the term's row, so a held
// deposit keeps the rate it was made with.
MsgProto::Deposit makeDeposit(const TableProto::bankcycle& term, std::uint32_t sum, std::uint64_t start,
                              std::uint64_t now) {
    MsgProto::Deposit deposit;
    // The id follows from kind and term alone, so the same pair gives the same id again. deposit()
    // relies on this to find a duplicate, and a renewed deposit keeps its id.
    deposit.set_m_id(Bank::depositId(term.m_type(), term.m_day()));
    deposit.set_m_deposittype(static_cast<MsgProto::EDepositType>(term.m_type()));
    deposit.set_m_depositcycle(static_cast<MsgProto::EDepositCycle>(term.m_day()));
    fillTime(*deposit.mutable_m_time(), start, term.m_day() * kDay, now);
    deposit.set_m_depositsum(sum);
    deposit.set_m_baserate(term.m_rate());
    // Reads back the time left, so fillTime() must have run before.
    deposit.set_m_status(deposit.m_time().m_leftsecond() > 0 ? MsgProto::edc_WaitGet : MsgProto::edc_CanGet);
    return deposit;
}

// Serves one request or tick and is then dropped: it holds nothing but the server, and every
// change goes to the server's state. Each method gathers its changes in a PlayerUpdate and sends
// them before the acknowledgement, so the client has the new balances when the answer arrives.
class BankDesk {
public:
    explicit BankDesk(SampleServer& server) : m_server(server) {}

    // All checks stand before the first change, so a refused request leaves the balance and the
    // list of deposits as they were.
    void deposit(const MsgProto::MsgC2SReqDeposit& request) {
        // A kind or term that is no value of its list arrives as a field left out, which would read as its
        // default (gold, one day): only what the request names is looked up.
        if (!request.has_m_deposittype() || !request.has_m_depositcycle())
            return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Fail);
        const std::uint32_t kind = request.m_deposittype();
        const std::uint32_t days = request.m_depositcycle();
        const TableProto::bankcycle* term = termRow(m_server.tables(), kind, days);
        if (!term) return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Fail);
        const std::uint32_t level = bankLevel();
        if (level == 0) return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Build_Unlock);
        const std::uint32_t sum = request.m_sum();
        // Bank::limit() gives 0 for a level without a row, and then every sum is refused here.
        if (sum == 0 || sum > Bank::limit(m_server.tables(), kind, level))
            return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Limit);
        // One deposit per kind and term. A matured one still counts until it is withdrawn, so it
        // has to be withdrawn or renewed first.
        if (find(Bank::depositId(kind, days)) >= 0) return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Fail);
        PlayerUpdate updates;
        if (kind == kGold) {
            // Must precede the subtraction, which is unsigned and would wrap below zero.
            if (gold() < sum) return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Gold_Not_Enough);
            setGold(gold() - sum, updates);
        } else {
            MsgProto::Speedup* pool = commonPool();
            if (!pool || pool->m_time_pool() < sum)
                return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Time_Not_Enough);
            pool->set_m_time_pool(pool->m_time_pool() - sum);
            updates.add(Update::E_Speedup, *pool);
        }
        const std::uint64_t now = m_server.clock().unixNow();
        // Added to the list first and filled in place, so the update below is made from the stored
        // deposit itself.
        MsgProto::Deposit& held = *deposits().add_m_deposit();
        held = makeDeposit(*term, sum, now, now);
        updates.add(Update::E_BankDeposit, held);
        updates.send(m_server);
        m_server.send(MsgProto::MsgS2CAckDeposit{});
    }

    // Allowed before the end as well: a running deposit gives back its bare sum, a matured one the
    // sum and interest.
    void withdraw(std::uint32_t id) {
        const int index = find(id);
        if (index < 0) return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Not_Exist);
        // A copy, not a reference, because the entry is deleted from the list further down.
        const MsgProto::Deposit held = deposits().m_deposit(index);
        PlayerUpdate updates;
        // Maturity is read from the status, which tick() sets, not from the clock. A deposit whose
        // end has just passed counts as running until the next tick.
        const bool matured = held.m_status() == MsgProto::edc_CanGet;
        pay(held.m_deposittype(), held.m_depositsum() + (matured ? interest(held) : 0), updates);
        // The index from find() is still right here, since pay() touches the gold or the speed-up
        // pool but not the list of deposits.
        deposits().mutable_m_deposit()->DeleteSubrange(index, 1);
        updates.addNumber(Update::E_BankDeposit_del, id);
        updates.send(m_server);
        m_server.send(MsgProto::MsgS2CAckWithdraw{});
    }

    // The sum never goes back to the player: the interest is paid out and the same entry is
    // overwritten with a new term. The term's row is looked up again, so the new term takes the
    // rate that stands in the table now.
    void renew(std::uint32_t id) {
        const int index = find(id);
        if (index < 0) return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Not_Exist);
        MsgProto::Deposit& held = *deposits().mutable_m_deposit(index);
        if (held.m_status() != MsgProto::edc_CanGet)
            return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Status_Err_Continue);
        const TableProto::bankcycle* term = termRow(m_server.tables(), held.m_deposittype(), held.m_depositcycle());
        if (!term) return refuse(MsgProto::MsgS2CNotifyError::E_Bank_Deposit_Fail);
        PlayerUpdate updates;
        // Has to come before the entry is replaced, as the interest is owed at the old deposit's
        // own rate.
        pay(held.m_deposittype(), interest(held), updates);
        const std::uint64_t now = m_server.clock().unixNow();
        // The new deposit is complete before it is assigned, so reading the sum from the entry
        // being replaced is sound.
        held = makeDeposit(*term, held.m_depositsum(), now, now);
        updates.add(Update::E_BankDeposit, held);
        updates.send(m_server);
        m_server.send(MsgProto::MsgS2CAckOneKeyDeposit{});
    }

    // Answered in every case: without a guild the reply carries the kind but no people and no sum.
    // A kind other than time is reported as gold, the same choice Bank::guildTotals() makes.
    void guildTotals(std::uint32_t kind) {
        MsgProto::MsgS2CAckGuildDeposit answer;
        auto& totals = *answer.mutable_m_guilddeposit();
        totals.set_m_deposittype(static_cast<MsgProto::EDepositType>(kind == kTime ? kTime : kGold));
        if (m_server.state().guild && m_server.state().guild->exists) {
            const auto [people, sum] = Bank::guildTotals(kind);
            totals.set_m_depositpeople(people);
            totals.set_m_depositsum(sum);
        }
        m_server.send(answer);
    }

    // Running deposits whose end has come are told matured.
    void tick() {
        const std::uint64_t now = m_server.clock().unixNow();
        PlayerUpdate updates;
        for (auto& held : *deposits().mutable_m_deposit()) {
            // Skipping what has already matured makes each maturity told once.
            if (held.m_status() != MsgProto::edc_WaitGet) continue;
            const std::uint64_t end = held.m_time().m_dsttime();
            if (end > now) {
                // The time left is kept current in the stored deposit without telling the client.
                // An end equal to now does not come this way but matures.
                held.mutable_m_time()->set_m_leftsecond(clamp32(end - now));
                continue;
            }
            held.mutable_m_time()->set_m_leftsecond(0);
            held.set_m_status(MsgProto::edc_CanGet);
            updates.add(Update::E_BankDeposit, held);
        }
        updates.send(m_server);
    }

private:
    // Needs the player to be in the state. The mutable accessors create a part that is missing, so
    // the helpers below can work on an empty city.
    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }
    MsgProto::BankDeposit& deposits() { return *city().mutable_m_bankdeposit(); }
    // Gives a position, as DeleteSubrange() needs one, or -1. The position holds until the list
    // next changes.
    int find(std::uint32_t id) {
        for (int i = 0; i < deposits().m_deposit_size(); ++i) {
            if (deposits().m_deposit(i).m_id() == id) return i;
        }
        return -1;
    }
    std::uint32_t gold() { return m_server.state().player->m_role().m_gold(); }
    // Gold is kept twice, in the role and in the city, and both must be written together. The
    // role's value is the one gold() reads; the city and the update get it after clamping.
    void setGold(std::uint64_t value, PlayerUpdate& updates) {
        auto& role = *m_server.state().player->mutable_m_role();
        role.set_m_gold(clamp32(value));
        city().set_m_gold(role.m_gold());
        updates.addNumber(Update::E_Gold, role.m_gold());
    }
    // Null when the player has no common pool. deposit() treats that as too little time, while
    // pay() creates the pool.
    MsgProto::Speedup* commonPool() {
        for (auto& pool : *city().mutable_m_speed_pool()->mutable_m_speedup()) {
            if (pool.m_speedup_type() == MsgProto::EST_Common) return &pool;
        }
        return nullptr;
    }
    void pay(std::uint32_t kind, std::uint64_t amount, PlayerUpdate& updates) {
        if (kind == kGold) {
            setGold(static_cast<std::uint64_t>(gold()) + amount, updates);
            return;
        }
        MsgProto::Speedup* pool = commonPool();
        if (!pool) {
            // Without this a payment to a player who has no common pool would have nowhere to go.
            pool = city().mutable_m_speed_pool()->add_m_speedup();
            pool->set_m_speedup_type(MsgProto::EST_Common);
        }
        // Added in 64 bits and then clamped, so a pool near the 32-bit maximum stays there instead
        // of wrapping to a small value.
        pool->set_m_time_pool(clamp32(static_cast<std::uint64_t>(pool->m_time_pool()) + amount));
        updates.add(Update::E_Speedup, *pool);
    }
    // The rate is the deposit's own, but the guild's bonus is worked out at the moment of payment:
    // what counts is being in a guild now, not when the deposit was made.
    std::uint64_t interest(const MsgProto::Deposit& held) {
        const bool inGuild = m_server.state().guild && m_server.state().guild->exists;
        const std::uint32_t bonus = inGuild ? Bank::guildBonusPercent(m_server.tables(), held.m_deposittype(),
                                                                      Bank::guildTotals(held.m_deposittype()).second)
                                            : 0;
        return Bank::interest(held.m_depositsum(), held.m_baserate(), bonus);
    }
    // The city lists buildings by id, and the build table turns an id into a type and a level. The
    // first building that proves to be a bank decides; 0 means none, which deposit() refuses as
    // not unlocked.
    std::uint32_t bankLevel() {
        for (const auto& building : city().m_build()) {
            for (const auto& row : m_server.tables().builds().m_datas()) {
                if (row.m_buildid() == building.m_buildid() && row.m_buildtype() == kBankBuilding)
                    return row.m_buildlevel();
            }
        }
        return 0;
    }
    void refuse(std::uint32_t code) { ErrorNotice::send(m_server, code); }

    SampleServer& m_server;
};

}  // namespace

// The level must match a row exactly; a level between or beyond the rows gives 0, not the limit of
// the nearest one.
std::uint32_t Bank::limit(const SampleTables& tables, std::uint32_t kind, std::uint32_t level) {
    for (const auto& row : tables.bankLimits().m_datas()) {
        if (row.m_type() == kind && row.m_build_lv() == level) return row.m_value();
    }
    return 0;
}

// Walks the kind's tiers and keeps the last one whose threshold the total reaches, so the rows of
// a kind must stand in rising order. With thresholds 100, 200 and 300, a total of 250 stops at the
// second, where a rate of 1500 gives 15 percent; 300 reaches the last and gives 100.
std::uint32_t Bank::guildBonusPercent(const SampleTables& tables, std::uint32_t kind, std::uint64_t total) {
    const TableProto::bankguild* reached = nullptr;
    const TableProto::bankguild* last = nullptr;
    for (const auto& row : tables.bankGuildTiers().m_datas()) {
        if (row.m_type() != kind) continue;
        last = &row;
        if (row.m_value() <= total) reached = &row;
    }
    // Also covers a kind without rows: both pointers would then be null and equal, and the
    // comparison below would give 100.
    if (!reached) return 0;
    // The last tier doubles the interest, whatever its rate says.
    return reached == last ? 100 : reached->m_rate() / 100;
}

// The rate counts in ten-thousandths and the bonus in hundredths, hence the divisor of a million.
// A sum of 100 at rate 250 without bonus makes 2500000, which rounds up to 3; with a bonus of 20
// it makes exactly 3000000, also 3.
std::uint64_t Bank::interest(std::uint64_t sum, std::uint32_t rate, std::uint32_t bonusPercent) {
    // sum * rate * (100 + bonus) / 1000000, rounded up, in 128 bits.
    const unsigned __int128 product = static_cast<unsigned __int128>(sum) * rate * (100u + bonusPercent);
    // Adding one less than the divisor rounds up: a product of 1 pays 1, and a product of 0 still
    // pays 0.
    const unsigned __int128 result = (product + 999999) / 1000000;
    return static_cast<std::uint64_t>(std::min<unsigned __int128>(result, std::numeric_limits<std::uint64_t>::max()));
}

// The number of people, then the sum. Both the guild request and the interest read it, so the
// bonus paid agrees with the totals shown.
std::pair<std::uint32_t, std::uint64_t> Bank::guildTotals(std::uint32_t kind) {
    return kind == kTime ? std::pair<std::uint32_t, std::uint64_t>{8, 120000}
                         : std::pair<std::uint32_t, std::uint64_t>{12, 60000};
}

// Clears the list first, so seeding again does not pile deposits up. A term missing from the table
// leaves its deposit out.
void Bank::seed(const SampleTables& tables, std::uint64_t now, MsgProto::MsgS2CAckRoleInfo& player) {
    auto& deposits = *player.mutable_m_city()->mutable_m_bankdeposit();
    deposits.Clear();
    // Started one term and a minute ago, so its end lies 60 seconds back and makeDeposit() marks
    // it ready to collect.
    if (const auto* gold = termRow(tables, kGold, 1))
        *deposits.add_m_deposit() = makeDeposit(*gold, kMaturedGold, now - gold->m_day() * kDay - 60, now);
    // Two days ahead less the three-day term is a start one day ago: 172800 seconds remain and the
    // deposit is running.
    if (const auto* time = termRow(tables, kTime, 3))
        *deposits.add_m_deposit() =
            makeDeposit(*time, kRunningTime, now + kRunningTimeLeft - time->m_day() * kDay, now);
}

// The handlers keep a reference to the server, which must outlive them, and make a new desk for
// each call.
void installBank(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqDeposit>(
        [&server](const MsgProto::MsgC2SReqDeposit& request) { BankDesk(server).deposit(request); });
    server.onRequest<MsgProto::MsgC2SReqWithdraw>(
        [&server](const MsgProto::MsgC2SReqWithdraw& request) { BankDesk(server).withdraw(request.m_depositid()); });
    server.onRequest<MsgProto::MsgC2SReqOneKeyDeposit>(
        [&server](const MsgProto::MsgC2SReqOneKeyDeposit& request) { BankDesk(server).renew(request.m_depositid()); });
    server.onRequest<MsgProto::MsgC2SReqGuildDeposit>([&server](const MsgProto::MsgC2SReqGuildDeposit& request) {
        BankDesk(server).guildTotals(request.m_deposittype());
    });
    server.onTick([&server] { BankDesk(server).tick(); });
}

}  // namespace sample
