// Copies the server's deposit structure into the client's deposit record.
#pragma once

namespace DataStruct {
struct SBankDeposit;
}

namespace MsgProto {
class Deposit;
}

namespace Utils {

// Every field; a missing time reads as all zero.
void initializeBankDeposit(DataStruct::SBankDeposit* deposit, const MsgProto::Deposit& source);

}  // namespace Utils
