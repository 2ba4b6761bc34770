// The bank's state as the gallery and the bank journeys set it up without a server: a bank of level 3, gold and a
// common speed-up pool, a matured 1-day and a running 7-day gold deposit, a running 3-day time deposit, and the
// guild's totals of both kinds, each between two of its tiers.
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>

#include "commerce/state/BankRecords.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "support/HomeBaseSeed.h"

namespace bank_test {

constexpr int kBankLevel = 3;
constexpr std::uint32_t kGold = 8000;
constexpr std::uint32_t kPoolSeconds = 3600;
constexpr std::uint32_t kDay = 86400;

inline MsgProto::Deposit deposit(int kind, int days, std::uint32_t sum, std::uint32_t left) {
    MsgProto::Deposit one;
    one.set_m_id(static_cast<std::uint32_t>(DataStruct::SBankDeposit::depositId(kind, days)));
    one.set_m_deposittype(static_cast<MsgProto::EDepositType>(kind));
    one.set_m_depositcycle(static_cast<MsgProto::EDepositCycle>(days));
    one.set_m_depositsum(sum);
    one.set_m_status(left > 0 ? MsgProto::edc_WaitGet : MsgProto::edc_CanGet);
    one.mutable_m_time()->set_m_leftsecond(left);
    one.mutable_m_time()->set_m_sumsecond(static_cast<std::uint32_t>(days) * kDay);
    return one;
}

inline void seedHoldings() {
    home_test::seedBuilding(CIntergalacticBankProxy::kBankBuildType, kBankLevel);
    RoleProxy::getInstance()->m_roleInfo.m_gold = kGold;
    auto pools = SpeedUpProxy::getInstance();
    pools->clearSpeedUpData();
    DataStruct::SpeedUpInfo common;
    common.m_type = 2;
    common.m_seconds = kPoolSeconds;
    pools->m_speedUps[common.m_type] = common;
    auto guild = GuildProxy::getInstance();
    guild->GetGuildDepositData(DataStruct::SBankDeposit::edt_gold) = {DataStruct::GuildDepositTotal::K_gold, 12, 60000};
    guild->GetGuildDepositData(DataStruct::SBankDeposit::edt_time) = {DataStruct::GuildDepositTotal::K_time, 8, 120000};
}

inline void seedBank() {
    seedHoldings();
    MsgProto::BankDeposit list;
    *list.add_m_deposit() = deposit(DataStruct::SBankDeposit::edt_gold, 1, 100, 0);
    *list.add_m_deposit() = deposit(DataStruct::SBankDeposit::edt_gold, 7, 100, 5 * kDay + 3723);
    *list.add_m_deposit() = deposit(DataStruct::SBankDeposit::edt_time, 3, 1800, 2 * kDay);
    CIntergalacticBankProxy::getInstance()->InitBankDeposit(list);
}

}  // namespace bank_test
