// The bank: the player's deposits as the server last reported them, one countdown per running deposit, whether a
// deposit can be collected (the bank building shows it), the bank requests and the term, limit and guild tables.
// Every change of a deposit comes from the server's player updates.
#pragma once

#include <unordered_map>
#include <vector>

#include "base/Singleton.h"
#include "commerce/state/BankRecords.h"

class bankCycleItem;
class bankGuildItem;

namespace MsgProto {
class BankDeposit;
class Deposit;
}  // namespace MsgProto

class CIntergalacticBankProxy : public Singleton<CIntergalacticBankProxy> {
public:
    // The maturity mask: matured time deposits give the low bit, matured gold deposits the next.
    enum MatureFlag : int { MF_none = 0, MF_time = 1, MF_gold = 2, MF_both = 3 };
    // The bank building's type.
    static constexpr int kBankBuildType = 502;

    ~CIntergalacticBankProxy() override = default;

    int GetMatureState() const;
    // The mask as last stored.
    int getMatureMask() const { return m_matureMask; }
    int GetStatusById(int depositId) const;
    // Valid until that deposit goes or the map is replaced.
    const DataStruct::SBankDeposit* GetBankDeposit(int depositId) const;
    const std::unordered_map<int, DataStruct::SBankDeposit>& getDeposits() const { return m_deposits; }
    // The largest deposit of a kind at a bank level; 0 without a row.
    int GetMaxDepositAmount(int kind, int buildingLevel) const;
    std::vector<const bankCycleItem*> GetBankStallItemByType(int kind) const;
    std::vector<const bankGuildItem*> GetBankGuildItemByType(int kind) const;

    void SendMsgC2SReqDeposit(int kind, int termDays, int sum);
    void SendMsgC2SReqWithdraw(int depositId);
    void SendMsgC2SReqOneKeyDeposit(int depositId);
    void SendMsgC2SReqGuildDeposit(int kind);

    // By the player state: the login's list, one changed deposit, one removed.
    void InitBankDeposit(const MsgProto::BankDeposit& list);
    void UpdateDeposit(const MsgProto::Deposit& deposit);
    void DelBankDeposit(int depositId);
    // Stores the mask and redraws the bank building.
    void UpdateCastle();

    void HandleMsgS2CAckDeposit(const unsigned char* body, unsigned short length);
    void HandleMsgS2CAckWithdraw(const unsigned char* body, unsigned short length);
    void HandleMsgS2CAckOneKeyDeposit(const unsigned char* body, unsigned short length);
    void HandleMsgS2CAckGuildDeposit(const unsigned char* body, unsigned short length);

private:
    static void applyTimer(const DataStruct::SBankDeposit& deposit);

    std::unordered_map<int, DataStruct::SBankDeposit> m_deposits;
    int m_matureMask = MF_none;
};
