/*
 * Keeps the deposit map, the countdown timers and the bank building in step with the server.
 * Requests only send and touch no stored deposit; the map changes when the player state calls
 * InitBankDeposit, UpdateDeposit or DelBankDeposit. Each of these changes the map first, then the
 * timers, then the maturity mask through UpdateCastle, and broadcasts last, so that listeners find
 * everything current. The table lookups share one filter by kind, and guild totals go to the guild
 * proxy instead of being kept here.
 */
#include "commerce/state/CIntergalacticBankProxy.h"

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "commerce/state/BankConverters.h"
#include "config/ItemManager.h"
#include "config/rows/bankCycleItem.h"
#include "config/rows/bankGuildItem.h"
#include "config/rows/bankLimitItem.h"
#include "core/Param.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "engine/base/Log.h"
#include "guild/state/GuildProxy.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Deposit = DataStruct::SBankDeposit;

// Rows keep the order of the table sorted by id. The cast is unchecked, so Row must be the row
// class of the table passed in.
template <typename Row>
std::vector<const Row*> rowsOfKind(Item::ItemType table, int kind) {
    std::vector<const Row*> rows;
    for (const auto* item : ItemManager::getInstance()->getSortedTableWithId(table)) {
        const auto* row = static_cast<const Row*>(item);
        if (row->m_type == kind) rows.push_back(row);
    }
    return rows;
}

// The schema's setters accept only the values it knows.
bool knownKind(int kind) {
    if (MsgProto::EDepositType_IsValid(kind)) return true;
    engine::logWarning("bank: no deposit kind ", kind);
    return false;
}

}  // namespace

// Computed afresh from the map: matured gold alone gives 2, matured time alone 1, both 3. Further
// deposits of the same kind add nothing.
int CIntergalacticBankProxy::GetMatureState() const {
    bool gold = false;
    bool time = false;
    for (const auto& [id, deposit] : m_deposits) {
        if (deposit.status != Deposit::edc_CanGet) continue;
        if (deposit.kind == Deposit::edt_gold) gold = true;
        if (deposit.kind == Deposit::edt_time) time = true;
        // With both bits found the rest of the map cannot change the result.
        if (gold && time) break;
    }
    return (gold ? MF_gold : MF_none) | (time ? MF_time : MF_none);
}

// An unknown id reads as eds_Non, the same as a held deposit in that state; GetBankDeposit tells
// the two apart.
int CIntergalacticBankProxy::GetStatusById(int depositId) const {
    const auto* deposit = GetBankDeposit(depositId);
    return deposit ? deposit->status : Deposit::eds_Non;
}

const Deposit* CIntergalacticBankProxy::GetBankDeposit(int depositId) const {
    const auto held = m_deposits.find(depositId);
    return held != m_deposits.end() ? &held->second : nullptr;
}

int CIntergalacticBankProxy::GetMaxDepositAmount(int kind, int buildingLevel) const {
    for (const auto* row : rowsOfKind<bankLimitItem>(Item::IT_banklimit, kind)) {
        // The level must match exactly; a level without its own row gives 0 and does not fall back
        // to a lower one.
        if (row->m_build_lv == buildingLevel) return row->m_value;
    }
    return 0;
}

std::vector<const bankCycleItem*> CIntergalacticBankProxy::GetBankStallItemByType(int kind) const {
    return rowsOfKind<bankCycleItem>(Item::IT_bankcycle, kind);
}

std::vector<const bankGuildItem*> CIntergalacticBankProxy::GetBankGuildItemByType(int kind) const {
    return rowsOfKind<bankGuildItem>(Item::IT_bankguild, kind);
}

void CIntergalacticBankProxy::SendMsgC2SReqDeposit(int kind, int termDays, int sum) {
    if (!knownKind(kind)) return;
    // The number of days is itself the enum's value, which is why it can be checked and cast
    // directly.
    if (!MsgProto::EDepositCycle_IsValid(termDays)) {
        engine::logWarning("bank: no deposit term of ", termDays, " days");
        return;
    }
    MsgProto::MsgC2SReqDeposit request;
    request.set_m_deposittype(static_cast<MsgProto::EDepositType>(kind));
    request.set_m_depositcycle(static_cast<MsgProto::EDepositCycle>(termDays));
    request.set_m_sum(static_cast<std::uint32_t>(sum));
    sendRequest(std::move(request));
}

void CIntergalacticBankProxy::SendMsgC2SReqWithdraw(int depositId) {
    MsgProto::MsgC2SReqWithdraw request;
    request.set_m_depositid(static_cast<std::uint32_t>(depositId));
    sendRequest(std::move(request));
}

void CIntergalacticBankProxy::SendMsgC2SReqOneKeyDeposit(int depositId) {
    MsgProto::MsgC2SReqOneKeyDeposit request;
    request.set_m_depositid(static_cast<std::uint32_t>(depositId));
    sendRequest(std::move(request));
}

void CIntergalacticBankProxy::SendMsgC2SReqGuildDeposit(int kind) {
    if (!knownKind(kind)) return;
    MsgProto::MsgC2SReqGuildDeposit request;
    request.set_m_deposittype(static_cast<MsgProto::EDepositType>(kind));
    sendRequest(std::move(request));
}

void CIntergalacticBankProxy::applyTimer(const Deposit& deposit) {
    const auto key = TimerKeys::bank(deposit.id);
    auto timers = TimerManager::getInstance();
    // Only a waiting deposit counts down. One that has become collectable loses its timer here,
    // and removal is tried only when a timer exists.
    if (deposit.status != Deposit::edc_WaitGet) {
        if (timers->isFindTimer(key)) timers->removeTimer(key);
        return;
    }
    const int left = static_cast<int>(deposit.time.leftsecond);
    // Shared by both paths below, so a new timer and a refreshed one get the same values. With 90
    // seconds left, m_time and m_curSecond are 90 and m_lastSecond is 91.
    auto fill = [&](DataStruct::TimerItem& item) {
        item.m_time = left;
        item.m_lastSecond = left + 1;
        item.m_curSecond = left;
        item.m_tag = static_cast<int>(deposit.time.dsttime);
        item.m_total = deposit.time.sumsecond;
        item.m_isCountUp = false;
    };
    // A running timer keeps its callbacks: screens watching it go on counting.
    if (auto* running = timers->getTimerItem(key)) {
        fill(*running);
        return;
    }
    DataStruct::TimerItem item;
    fill(item);
    timers->addTimer(key, item);
}

void CIntergalacticBankProxy::InitBankDeposit(const MsgProto::BankDeposit& list) {
    // The list is the whole state, not a change to it, so older entries must not survive.
    m_deposits.clear();
    for (const auto& source : list.m_deposit()) {
        Deposit deposit;
        Utils::initializeBankDeposit(&deposit, source);
        // If an id comes twice the first entry stays and the second sets no timer, so map and
        // timer describe the same deposit. UpdateDeposit does the opposite: there the newest wins.
        if (!m_deposits.emplace(deposit.id, deposit).second) continue;
        applyTimer(deposit);
    }
    // Once after the loop is enough, as the mask covers the whole map.
    UpdateCastle();
    Utils::broadcastLayerMessage(LayerMessage::MT_bank_deposits_init);
}

void CIntergalacticBankProxy::UpdateDeposit(const MsgProto::Deposit& source) {
    Deposit deposit;
    Utils::initializeBankDeposit(&deposit, source);
    // Serves a new deposit and a changed one alike. Pointers from GetBankDeposit to an existing
    // entry stay valid and see the new values.
    m_deposits.insert_or_assign(deposit.id, deposit);
    applyTimer(deposit);
    UpdateCastle();
    Utils::broadcastLayerMessage(LayerMessage::MT_bank_deposits_init);
}

void CIntergalacticBankProxy::DelBankDeposit(int depositId) {
    const auto held = m_deposits.find(depositId);
    // A deposit not held has nothing to undo, so no message goes out.
    if (held == m_deposits.end()) return;
    // Kind and term are copied out before the erase, which makes the iterator invalid; the
    // broadcast still needs them.
    const int kind = held->second.kind;
    const int term = held->second.term;
    m_deposits.erase(held);
    const auto key = TimerKeys::bank(depositId);
    auto timers = TimerManager::getInstance();
    if (timers->isFindTimer(key)) timers->removeTimer(key);
    UpdateCastle();
    Utils::broadcastLayerMessage(LayerMessage::MT_bank_deposit_removed, Param::createParam(depositId, kind, term));
}

void CIntergalacticBankProxy::UpdateCastle() {
    // The mask is stored before the building is refreshed, so a redraw that reads getMatureMask
    // gets the new value. It is stored even when the player has no bank building.
    m_matureMask = GetMatureState();
    auto role = RoleProxy::getInstance();
    if (const auto* bank = role->getBuildInfo(kBankBuildType)) CastleProxy::getInstance()->updateBuildFun(*bank, true);
}

void CIntergalacticBankProxy::HandleMsgS2CAckDeposit(const unsigned char* body, unsigned short length) {
    // The deposit itself arrives as a player update.
    parseMessage<MsgProto::MsgS2CAckDeposit>(body, length);
}

// The parsed answer is not used; the stored deposit stays until DelBankDeposit or an update
// changes it.
void CIntergalacticBankProxy::HandleMsgS2CAckWithdraw(const unsigned char* body, unsigned short length) {
    parseMessage<MsgProto::MsgS2CAckWithdraw>(body, length);
}

void CIntergalacticBankProxy::HandleMsgS2CAckOneKeyDeposit(const unsigned char* body, unsigned short length) {
    parseMessage<MsgProto::MsgS2CAckOneKeyDeposit>(body, length);
}

void CIntergalacticBankProxy::HandleMsgS2CAckGuildDeposit(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildDeposit>(body, length);
    if (!answer) return;
    const auto& totals = answer->m_guilddeposit();
    const int kind = static_cast<int>(totals.m_deposittype());
    // A reference, so the assignments write straight into the guild proxy's record for this kind.
    auto& record = GuildProxy::getInstance()->GetGuildDepositData(kind);
    record.m_depositpeople = totals.m_depositpeople();
    record.m_depositsum = totals.m_depositsum();
    // Sent after the totals are stored. Only the kind travels with it; the totals are to be read
    // from the guild proxy.
    Utils::broadcastLayerMessage(LayerMessage::MT_bank_guild_deposit, Param::createParam(kind));
}
