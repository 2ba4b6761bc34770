// One bank deposit as the server reports it: gold or speed-up time locked for a term, with its countdown to
// maturity and its state.
#pragma once

#include "base/BaseData.h"
#include "core/data/TimeInfo.h"

namespace DataStruct {

struct SBankDeposit : BaseData {
    // The protocol's deposit kinds; a deposit id is kind * kIdKindStep + term days.
    enum EDepositType : int { edt_gold = 1, edt_time = 2 };
    // The protocol's states.
    enum EDepositStatus : int { eds_Non = 0, edc_WaitGet = 1, edc_CanGet = 2 };
    static constexpr int kIdKindStep = 1000;

    static constexpr int depositId(int kind, int termDays) { return kind * kIdKindStep + termDays; }

    int id = 0;
    int kind = 0;
    // In days.
    int term = 0;
    TimeInfo time;
    // Gold units, or seconds of speed-up time.
    int amount = 0;
    int baseRate = 0;
    int bonusRate = 0;
    int status = eds_Non;
};

}  // namespace DataStruct
