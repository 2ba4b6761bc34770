/*
 * Asks cameAsUnknown about each enumerated field by its field number. The single-message checks
 * pass only if all the fields they test are known, and the list functions build a new message from
 * the passing entries, in order.
 */
#include "player/state/KnownValues.h"

#include <Protocol/MsgStruct.pb.h>

#include "core/message/UnknownEnum.h"

namespace KnownValues {

bool isKnownTask(const MsgProto::Task& task) {
    return !cameAsUnknown(task, MsgProto::Task::kMTaskTypeFieldNumber) &&
           !cameAsUnknown(task, MsgProto::Task::kMTaskStatusFieldNumber);
}

bool isKnownOnlineGift(const MsgProto::OnlineGift& gift) {
    return !cameAsUnknown(gift, MsgProto::OnlineGift::kMStatusFieldNumber);
}

bool isKnownDeposit(const MsgProto::Deposit& deposit) {
    return !cameAsUnknown(deposit, MsgProto::Deposit::kMDeposittypeFieldNumber) &&
           !cameAsUnknown(deposit, MsgProto::Deposit::kMDepositcycleFieldNumber) &&
           !cameAsUnknown(deposit, MsgProto::Deposit::kMStatusFieldNumber);
}

MsgProto::BankDeposit knownDeposits(const MsgProto::BankDeposit& list) {
    MsgProto::BankDeposit known;
    // A failing entry is dropped whole, so positions may differ from the source list.
    for (const auto& deposit : list.m_deposit())
        if (isKnownDeposit(deposit)) *known.add_m_deposit() = deposit;
    return known;
}

MsgProto::DailyTaskScore knownScoreStates(const MsgProto::DailyTaskScore& score) {
    MsgProto::DailyTaskScore known;
    // The result starts empty, so the score has to be carried over explicitly.
    known.set_m_score(score.m_score());
    for (const auto& state : score.m_state())
        if (!cameAsUnknown(state, MsgProto::ScoreState::kMStateFieldNumber)) *known.add_m_state() = state;
    return known;
}

}  // namespace KnownValues
