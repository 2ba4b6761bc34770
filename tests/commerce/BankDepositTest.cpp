/*
 * Takes the bank's deposit state through the login list, single updates, deletions and server
 * answers, and checks the statuses, the mask of matured deposits, the countdown timers, the notes
 * to the screens and the requests to the server. A deposit's id is its kind times 1000 plus its
 * term, so kind 1 with term 7 is 1007, and the same id names its timer. A running deposit owns a
 * timer; once it can be collected the timer goes and its kind enters the mask. The cases move time
 * on themselves with tick, and they count notes from the start of the case or from the last clear.
 */
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/banklimit.pb.h>

#include "commerce/state/CIntergalacticBankProxy.h"
#include "config/rows/bankLimitItem.h"
#include "core/TimerKeys.h"
#include "progress/StateFixture.h"

namespace {

using progress_test::ProgressStateTest;
using Deposit = DataStruct::SBankDeposit;

// Builds one deposit as the server sends it. The id follows from kind and term, so two calls with
// the same pair make two copies of one deposit. Sum and total time are fixed whatever the term; a
// case sets only the status, the seconds left and the end.
MsgProto::Deposit deposit(int kind, int term, int status, unsigned left = 0, unsigned end = 0) {
    MsgProto::Deposit one;
    one.set_m_id(static_cast<unsigned>(Deposit::depositId(kind, term)));
    one.set_m_deposittype(static_cast<MsgProto::EDepositType>(kind));
    one.set_m_depositcycle(static_cast<MsgProto::EDepositCycle>(term));
    one.set_m_status(static_cast<MsgProto::EDepositStatus>(status));
    one.set_m_depositsum(5000);
    one.mutable_m_time()->set_m_leftsecond(left);
    one.mutable_m_time()->set_m_dsttime(end);
    one.mutable_m_time()->set_m_sumsecond(7 * 86400);
    return one;
}

class Bank : public ProgressStateTest {
protected:
    CIntergalacticBankProxy& bank() const { return *CIntergalacticBankProxy::getInstance(); }
    // Gives null when no timer runs under the id, which is how the cases below check that a
    // countdown has gone.
    static DataStruct::TimerItem* timer(int id) {
        return TimerManager::getInstance()->getTimerItem(TimerKeys::bank(id));
    }
};

// Gold with term 7 is in the list twice, first running and then collectable. Were the later copy
// to win, 1007 would have no timer and the mask would hold gold as well as time.
TEST_F(Bank, LoginDepositsRunTheirCountdownsOnTheClockAndSetTheMask) {
    MsgProto::BankDeposit list;
    *list.add_m_deposit() = deposit(Deposit::edt_gold, 7, Deposit::edc_WaitGet, 100, 1'000'100);
    *list.add_m_deposit() = deposit(Deposit::edt_time, 30, Deposit::edc_CanGet);
    *list.add_m_deposit() = deposit(Deposit::edt_gold, 7, Deposit::edc_CanGet);  // the same id again
    bank().InitBankDeposit(list);

    EXPECT_EQ(sent(), std::vector<LayerMessage::MessageType>{LayerMessage::MT_bank_deposits_init});
    EXPECT_EQ(bank().GetStatusById(1007), Deposit::edc_WaitGet) << "the first copy of an id stays";
    // An id that is not held answers with a status of its own instead of failing.
    EXPECT_EQ(bank().GetStatusById(1015), Deposit::eds_Non);
    EXPECT_EQ(bank().getMatureMask(), CIntergalacticBankProxy::MF_time);
    ASSERT_NE(timer(1007), nullptr);
    EXPECT_EQ(timer(1007)->m_tag, 1'000'100) << "the timer keeps the deposit's end";
    EXPECT_EQ(timer(2030), nullptr) << "a matured deposit has no countdown";

    tick(10);
    ASSERT_NE(timer(1007), nullptr);
    // 100 seconds left minus the 10 that passed.
    EXPECT_EQ(timer(1007)->m_curSecond, 90);

    // The login list is the whole state, not an addition: an empty one clears the deposits and the
    // mask.
    bank().InitBankDeposit({});
    EXPECT_EQ(bank().getMatureMask(), CIntergalacticBankProxy::MF_none);
    EXPECT_TRUE(bank().getDeposits().empty());
}

TEST_F(Bank, UpdatesKeepTheRunningTimerAndMaturingRemovesIt) {
    // An update for an id not held yet adds the deposit and starts its timer, which the next lines
    // rely on.
    bank().UpdateDeposit(deposit(Deposit::edt_gold, 7, Deposit::edc_WaitGet, 100));
    std::vector<int> seen;
    timer(1007)->addCallBack("screen",
                             [&seen](const DataStruct::TimerItem& item) { seen.push_back(item.m_curSecond); });
    bank().UpdateDeposit(deposit(Deposit::edt_gold, 7, Deposit::edc_WaitGet, 40));
    tick();
    // One second after the reset to 40. The single entry also shows that the reset itself does not
    // call the watcher.
    EXPECT_EQ(seen, std::vector<int>{39}) << "the watcher survives the reset and counts from the new time";

    bank().UpdateDeposit(deposit(Deposit::edt_gold, 7, Deposit::edc_CanGet));
    tick();
    EXPECT_EQ(timer(1007), nullptr);
    EXPECT_EQ(bank().getMatureMask(), CIntergalacticBankProxy::MF_gold);
    bank().UpdateDeposit(deposit(Deposit::edt_time, 1, Deposit::edc_CanGet));
    EXPECT_EQ(bank().getMatureMask(), CIntergalacticBankProxy::MF_both);

    // Forgets the notes of the updates so far, so that the counts below belong to the deletions
    // alone.
    notes.clear();
    bank().DelBankDeposit(3003);
    EXPECT_TRUE(notes.empty()) << "an id not held changes nothing";
    bank().DelBankDeposit(2001);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].type, LayerMessage::MT_bank_deposit_removed);
    int id = 0, kind = 0, term = 0;
    // The note carries id, kind and term in this order. The deposit is already gone when a screen
    // hears of it, so the screen cannot look them up by id.
    ASSERT_TRUE(Param::read(notes[0].param.get(), id, kind, term));
    EXPECT_EQ(std::vector<int>({id, kind, term}), std::vector<int>({2001, 2, 1}));
    EXPECT_EQ(bank().getMatureMask(), CIntergalacticBankProxy::MF_gold);
}

TEST_F(Bank, RequestsCarryTheirFieldsAndTheGuildAnswerFillsTheGuildTotals) {
    bank().SendMsgC2SReqDeposit(Deposit::edt_time, 15, 3600);
    bank().SendMsgC2SReqDeposit(Deposit::edt_time, 4, 3600);  // no such term
    bank().SendMsgC2SReqDeposit(9, 15, 3600);                 // no such kind
    bank().SendMsgC2SReqWithdraw(Deposit::depositId(2, 15));
    bank().SendMsgC2SReqOneKeyDeposit(Deposit::depositId(2, 15));
    bank().SendMsgC2SReqGuildDeposit(Deposit::edt_gold);
    // Six calls, four requests: the unknown term 4 and the unknown kind 9 are dropped before
    // anything is sent.
    ASSERT_EQ(requests.size(), 4u);
    const auto deposits = sentRequests<MsgProto::MsgC2SReqDeposit>();
    ASSERT_EQ(deposits.size(), 1u);
    EXPECT_EQ(deposits[0]->m_deposittype(), MsgProto::edt_time);
    EXPECT_EQ(deposits[0]->m_depositcycle(), MsgProto::edc_cycle15);
    EXPECT_EQ(deposits[0]->m_sum(), 3600u);
    EXPECT_EQ(sentRequests<MsgProto::MsgC2SReqWithdraw>()[0]->m_depositid(), 2015u);
    EXPECT_EQ(sentRequests<MsgProto::MsgC2SReqOneKeyDeposit>()[0]->m_depositid(), 2015u);
    EXPECT_EQ(sentRequests<MsgProto::MsgC2SReqGuildDeposit>()[0]->m_deposittype(), MsgProto::edt_gold);

    MsgProto::MsgS2CAckGuildDeposit answer;
    answer.mutable_m_guilddeposit()->set_m_deposittype(MsgProto::edt_time);
    answer.mutable_m_guilddeposit()->set_m_depositpeople(4);
    // More than 32 bits can hold (4,294,967,295), so the total has to stay 64 bits wide from the
    // message to the guild's data.
    answer.mutable_m_guilddeposit()->set_m_depositsum(5'000'000'000ULL);
    deliver(MsgProto::MSG_MsgS2CAckGuildDeposit, answer);
    const auto& totals = GuildProxy::getInstance()->GetGuildDepositData(Deposit::edt_time);
    EXPECT_EQ(totals.m_depositpeople, 4u);
    EXPECT_EQ(totals.m_depositsum, 5'000'000'000ULL);
    // The notes were not cleared in this case, so a count of 1 also shows that sending the
    // requests raised none.
    ASSERT_EQ(notes.size(), 1u);
    int kind = 0;
    ASSERT_TRUE(Param::read(notes[0].param.get(), kind));
    EXPECT_EQ(kind, Deposit::edt_time);

    deliver(MsgProto::MSG_MsgS2CAckDeposit, std::string());
    EXPECT_EQ(notes.size(), 1u) << "acknowledgements change nothing";
}

TEST_F(Bank, TheLargestDepositComesFromTheFirstMatchingLimitRow) {
    // Id, level, kind and value of each row. For kind 1 at level 5 both row 3 with 900 and row 2
    // with 500 match; row 3 is inserted first, yet 500 is expected, so the order of ids decides
    // and not that of insertion.
    for (const auto& [id, level, kind, value] : std::vector<std::tuple<int, int, int, int>>{
             {3, 5, 1, 900}, {1, 5, 2, 7200}, {2, 5, 1, 500}, {4, 6, 1, 1500}}) {
        TableProto::banklimit record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_build_lv(static_cast<unsigned>(level));
        record.set_m_type(static_cast<unsigned>(kind));
        record.set_m_value(static_cast<unsigned>(value));
        ItemManager::getInstance()->insertItem(Item::IT_banklimit, std::make_unique<bankLimitItem>(record), false);
    }
    EXPECT_EQ(bank().GetMaxDepositAmount(1, 5), 500) << "the lowest id wins";
    EXPECT_EQ(bank().GetMaxDepositAmount(2, 5), 7200);
    // No row for level 7 gives 0, that is, nothing may be deposited.
    EXPECT_EQ(bank().GetMaxDepositAmount(1, 7), 0);
}

}  // namespace
