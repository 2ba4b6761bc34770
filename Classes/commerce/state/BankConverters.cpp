/*
 * Copies one protocol deposit into the client's record, turning enums and numbers into plain ints
 * and leaving the time to the shared time converter.
 */
#include "commerce/state/BankConverters.h"

#include "Protocol/MsgStruct.pb.h"
#include "commerce/state/BankRecords.h"
#include "player/state/PlayerConverters.h"

namespace Utils {

// The pointer is not checked; the bank proxy passes a fresh local record each time.
void initializeBankDeposit(DataStruct::SBankDeposit* deposit, const MsgProto::Deposit& source) {
    deposit->id = static_cast<int>(source.m_id());
    deposit->kind = static_cast<int>(source.m_deposittype());
    deposit->term = static_cast<int>(source.m_depositcycle());
    initializeTimeInfo(&deposit->time, source.m_time());
    deposit->amount = static_cast<int>(source.m_depositsum());
    deposit->baseRate = static_cast<int>(source.m_baserate());
    deposit->bonusRate = static_cast<int>(source.m_plusrate());
    deposit->status = static_cast<int>(source.m_status());
}

}  // namespace Utils
