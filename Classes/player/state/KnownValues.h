// The structures of other features as the player state hands them on, with what the schema does not know left out:
// an enumerated field that arrived with an unknown number reads as its default, which must not be acted on.
#pragma once

namespace MsgProto {
class BankDeposit;
class DailyTaskScore;
class Deposit;
class OnlineGift;
class Task;
}  // namespace MsgProto

namespace KnownValues {

// Its type and state are numbers the schema knows.
bool isKnownTask(const MsgProto::Task& task);
bool isKnownOnlineGift(const MsgProto::OnlineGift& gift);
bool isKnownDeposit(const MsgProto::Deposit& deposit);
// Copies without the deposits, or the score boxes, of unknown kinds or states.
MsgProto::BankDeposit knownDeposits(const MsgProto::BankDeposit& list);
MsgProto::DailyTaskScore knownScoreStates(const MsgProto::DailyTaskScore& score);

}  // namespace KnownValues
