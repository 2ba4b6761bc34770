// The local server's bank: the interest and the guild's bonus in exact integers, the snapshot's deposits, a
// deposit taking its sum, maturing on the server's clock, collected with interest or renewed, the guild's totals,
// and the refusals by their error notices.
#include <Protocol/MsgDefine.pb.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/SampleTables.h"

namespace {

using Error = MsgProto::MsgS2CNotifyError;

TEST(BankInterest, IsRoundedUpFromExactIntegers) {
    struct Case {
        std::uint64_t sum;
        std::uint32_t rate;
        std::uint32_t bonus;
        std::uint64_t interest;
    };
    const Case cases[] = {
        {100, 1000, 0, 10},  // exactly 10: a float product would make it 11
        {100, 800, 0, 8},    // exactly 8
        {100, 100, 100, 2},  // the last guild tier doubles it
        {101, 100, 0, 2},    // 1.01 rounds up
        {0, 4000, 100, 0},   // nothing deposited
        {std::numeric_limits<std::uint32_t>::max(), std::numeric_limits<std::uint32_t>::max(), 100,
         3689348813023924},  // no overflow on the largest figures
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(sample::Bank::interest(c.sum, c.rate, c.bonus), c.interest);
    }
}

class BankFeatureTest : public PlayerServerTest {
protected:
    template <typename Request>
    Frames ask(const Request& request) {
        send(request);
        return drain();
    }
    Frames deposit(std::uint32_t kind, std::uint32_t days, std::uint32_t sum) {
        MsgProto::MsgC2SReqDeposit request;
        request.set_m_deposittype(static_cast<MsgProto::EDepositType>(kind));
        request.set_m_depositcycle(static_cast<MsgProto::EDepositCycle>(days));
        request.set_m_sum(sum);
        return ask(request);
    }
    const MsgProto::Deposit* held(std::uint32_t id) {
        m_snapshot = snapshot();
        for (const auto& one : m_snapshot.m_city().m_bankdeposit().m_deposit()) {
            if (one.m_id() == id) return &one;
        }
        return nullptr;
    }
    std::uint32_t gold() { return snapshot().m_role().m_gold(); }
    static std::uint32_t notice(const Frames& frames) {
        if (frames.size() != 1 || frames[0].id != MsgProto::MSG_MsgS2CNotifyError) return 0;
        return parsed<Error>(frames[0].body).m_etype();
    }

    MsgProto::MsgS2CAckRoleInfo m_snapshot;
};

TEST_F(BankFeatureTest, TheSnapshotHoldsAMaturedGoldAndARunningTimeDeposit) {
    const auto* gold = held(1001);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->m_status(), MsgProto::edc_CanGet);
    const auto* time = held(2003);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->m_status(), MsgProto::edc_WaitGet);
    EXPECT_GT(time->m_time().m_leftsecond(), 0u);
}

TEST_F(BankFeatureTest, ADepositTakesItsGoldRunsAndMaturesOnTheServersClock) {
    const std::uint32_t before = gold();
    const Frames frames = deposit(MsgProto::edt_gold, 7, 100);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].id, MsgProto::MSG_MsgS2CAckDeposit);
    const auto pairs = updates({frames[0]});
    ASSERT_TRUE(pairs.count(Update::E_BankDeposit));
    const auto told = parsed<MsgProto::Deposit>(pairs.at(Update::E_BankDeposit));
    EXPECT_EQ(told.m_id(), 1007u);
    EXPECT_EQ(told.m_status(), MsgProto::edc_WaitGet);
    EXPECT_EQ(told.m_time().m_leftsecond(), 7u * 86400);
    EXPECT_EQ(number<std::uint32_t>(pairs.at(Update::E_Gold)), before - 100);
    EXPECT_EQ(gold(), before - 100);

    // The running time deposit of the snapshot matures once its time is over.
    m_seconds = m_seconds + 2 * 86400 + 1;
    m_server->tickNow();
    const auto matured = updates(drain());
    ASSERT_TRUE(matured.count(Update::E_BankDeposit));
    const auto time = parsed<MsgProto::Deposit>(matured.at(Update::E_BankDeposit));
    EXPECT_EQ(time.m_id(), 2003u);
    EXPECT_EQ(time.m_status(), MsgProto::edc_CanGet);
}

TEST_F(BankFeatureTest, AMaturedDepositIsCollectedWithItsBonusedInterestOrRenewed) {
    const std::uint32_t before = gold();
    MsgProto::MsgC2SReqWithdraw collect;
    collect.set_m_depositid(1001);
    const Frames collected = ask(collect);
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_EQ(collected[1].id, MsgProto::MSG_MsgS2CAckWithdraw);
    const auto pairs = updates({collected[0]});
    EXPECT_EQ(number<std::uint32_t>(pairs.at(Update::E_BankDeposit_del)), 1001u);
    // 100 gold at 1 %, raised by half by the sample guild's second tier: 1.5 rounds up to 2.
    EXPECT_EQ(gold(), before + 102);
    EXPECT_EQ(held(1001), nullptr);

    // The time deposit, once matured, starts again with the same sum; its interest goes to the pool.
    m_seconds = m_seconds + 2 * 86400 + 1;
    m_server->tickNow();
    drain();
    MsgProto::MsgC2SReqOneKeyDeposit renew;
    renew.set_m_depositid(2003);
    const Frames renewed = ask(renew);
    ASSERT_EQ(renewed.size(), 2u);
    EXPECT_EQ(renewed[1].id, MsgProto::MSG_MsgS2CAckOneKeyDeposit);
    const auto again = parsed<MsgProto::Deposit>(updates({renewed[0]}).at(Update::E_BankDeposit));
    EXPECT_EQ(again.m_status(), MsgProto::edc_WaitGet);
    EXPECT_EQ(again.m_depositsum(), 1800u);
    EXPECT_EQ(again.m_time().m_leftsecond(), 3u * 86400);
}

TEST_F(BankFeatureTest, TheGuildsTotalsOfAKindAreTold) {
    MsgProto::MsgC2SReqGuildDeposit request;
    request.set_m_deposittype(MsgProto::edt_time);
    const auto answers = all<MsgProto::MsgS2CAckGuildDeposit>(ask(request));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_guilddeposit().m_deposittype(), MsgProto::edt_time);
    EXPECT_EQ(answers[0].m_guilddeposit().m_depositpeople(), 8u);
    EXPECT_EQ(answers[0].m_guilddeposit().m_depositsum(), 120000u);
}

TEST_F(BankFeatureTest, TheSampleGuildsTotalsLieBetweenTwoTiersOfEachKind) {
    // Between the gold tiers of 50 % and 100 %, and between the time tiers of 20 % and 50 %: the bank's bar stops
    // part of the way and the collect dialog shows the lower tier's bonus.
    const auto& tables = m_server->tables();
    EXPECT_EQ(sample::Bank::guildBonusPercent(tables, MsgProto::edt_gold, sample::Bank::guildTotals(1).second), 50u);
    EXPECT_EQ(sample::Bank::guildBonusPercent(tables, MsgProto::edt_time, sample::Bank::guildTotals(2).second), 20u);
    EXPECT_EQ(sample::Bank::guildBonusPercent(tables, MsgProto::edt_gold, 100000), 100u) << "the last tier";
    EXPECT_EQ(sample::Bank::guildBonusPercent(tables, MsgProto::edt_gold, 9999), 0u) << "below the first";
}

// A kind or term that is no value of its list travels as a field the request does not know, and one left out is
// not there at all: each would read as the default, gold for one day, which the bank must not take.
TEST_F(BankFeatureTest, AKindOrTermThatNoRowHoldsIsRefusedAndTakesNothing) {
    constexpr std::uint32_t kLeftOut = 0;
    const struct {
        std::uint32_t kind;
        std::uint32_t days;
    } cases[] = {
        {9, 7}, {kLeftOut, 7}, {MsgProto::edt_time, 2}, {MsgProto::edt_time, 31}, {MsgProto::edt_time, kLeftOut},
    };
    const auto before = snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.days << " days");
        MsgProto::MsgC2SReqDeposit request;
        request.set_m_sum(100);
        auto& unknown = *request.GetReflection()->MutableUnknownFields(&request);
        if (MsgProto::EDepositType_IsValid(static_cast<int>(c.kind)))
            request.set_m_deposittype(static_cast<MsgProto::EDepositType>(c.kind));
        else if (c.kind != kLeftOut)
            unknown.AddVarint(MsgProto::MsgC2SReqDeposit::kMDeposittypeFieldNumber, c.kind);
        if (MsgProto::EDepositCycle_IsValid(static_cast<int>(c.days)))
            request.set_m_depositcycle(static_cast<MsgProto::EDepositCycle>(c.days));
        else if (c.days != kLeftOut)
            unknown.AddVarint(MsgProto::MsgC2SReqDeposit::kMDepositcycleFieldNumber, c.days);
        EXPECT_EQ(notice(ask(request)), Error::E_Bank_Deposit_Fail);
    }
    const auto after = snapshot();
    EXPECT_EQ(after.m_role().m_gold(), before.m_role().m_gold());
    EXPECT_EQ(after.m_city().m_speed_pool().SerializeAsString(), before.m_city().m_speed_pool().SerializeAsString());
    EXPECT_EQ(after.m_city().m_bankdeposit().SerializeAsString(), before.m_city().m_bankdeposit().SerializeAsString());
}

// The limit of a level-3 bank, 20,000 gold, is itself a deposit that may be made.
TEST_F(BankFeatureTest, ADepositOfExactlyTheLimitIsTaken) {
    {
        const auto lock = m_server->lock();
        m_server->state().player->mutable_m_role()->set_m_gold(30000);
    }
    const Frames frames = deposit(MsgProto::edt_gold, 7, 20000);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].id, MsgProto::MSG_MsgS2CAckDeposit);
    EXPECT_EQ(gold(), 10000u);
}

TEST_F(BankFeatureTest, RequestsThatMayNotBeMadeAreRefusedAndChangeNothing) {
    EXPECT_EQ(notice(deposit(MsgProto::edt_gold, 1, 100)), Error::E_Bank_Deposit_Fail) << "already held";
    EXPECT_EQ(notice(deposit(MsgProto::edt_gold, 7, 0)), Error::E_Bank_Deposit_Limit) << "nothing";
    EXPECT_EQ(notice(deposit(MsgProto::edt_gold, 7, 20001)), Error::E_Bank_Deposit_Limit) << "over the limit";
    EXPECT_EQ(notice(deposit(MsgProto::edt_time, 7, 3601)), Error::E_Bank_Deposit_Time_Not_Enough);
    {
        const auto lock = m_server->lock();
        m_server->state().player->mutable_m_role()->set_m_gold(50);
    }
    EXPECT_EQ(notice(deposit(MsgProto::edt_gold, 7, 51)), Error::E_Bank_Deposit_Gold_Not_Enough);
    MsgProto::MsgC2SReqWithdraw missing;
    missing.set_m_depositid(1030);
    EXPECT_EQ(notice(ask(missing)), Error::E_Bank_Deposit_Not_Exist);
    MsgProto::MsgC2SReqOneKeyDeposit running;
    running.set_m_depositid(2003);
    EXPECT_EQ(notice(ask(running)), Error::E_Bank_Deposit_Status_Err_Continue);
    EXPECT_EQ(gold(), 50u);
    EXPECT_EQ(held(1007), nullptr);
}

}  // namespace
