// The monthly card. The snapshot holds the senior card, active for another three weeks, with the store record of
// its purchase, 70 points, the first chest taken and the second ready, and the card's missions as tasks, the
// first of them done. A chest claim (2801) of a ready chest puts the chest's goods for the card held into the bag,
// is answered with 2802 and followed by the card (update 56) with the chest taken; a claim without an active card,
// of a chest that is not a row, or of one that is not ready is refused by its error notice.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/scorepackage.pb.h>
#include <Protocol/tables/task.pb.h>

#include <algorithm>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/ServerState.h"

namespace sample {

namespace {

constexpr std::uint64_t kCardSeconds = 30 * 86400;
constexpr std::uint64_t kCardLeft = 21 * 86400;
constexpr std::uint32_t kCardPoints = 70;
constexpr std::uint32_t kMissionType = 6;
// The refusals of a claim, as the error notice carries them.
constexpr std::uint32_t kNoSuchChest = 124;
constexpr std::uint32_t kChestNotReady = 125;
constexpr std::uint32_t kCardNotActive = 126;

const TableProto::scorepackage* chestRow(const SampleTables& tables, std::uint32_t id) {
    for (const auto& row : tables.scorePackages().m_datas()) {
        if (row.m_id() == id) return &row;
    }
    return nullptr;
}

MsgProto::MonthlyCardScore* chestState(MsgProto::MonthlyCard& card, std::uint32_t id) {
    for (auto& chest : *card.mutable_m_state()) {
        if (chest.m_id() == id) return &chest;
    }
    return nullptr;
}

void claim(SampleServer& server, std::uint32_t chestId) {
    auto& card = *server.state().player->mutable_m_city()->mutable_m_monthly_card();
    if (!card.m_is_active()) {
        ErrorNotice::send(server, kCardNotActive);
        return;
    }
    const TableProto::scorepackage* row = chestRow(server.tables(), chestId);
    if (!row) {
        ErrorNotice::send(server, kNoSuchChest);
        return;
    }
    MsgProto::MonthlyCardScore* chest = chestState(card, chestId);
    if (!chest || chest->m_state() != MsgProto::ERS_Can_Get) {
        ErrorNotice::send(server, kChestNotReady);
        return;
    }
    const bool senior = card.m_card_id() == Card::kSeniorCard;
    const auto& goods = senior ? row->m_rewardid() : row->m_rewardid_low();
    const auto& counts = senior ? row->m_reward_number() : row->m_reward_number_low();
    PlayerUpdate given;
    for (int i = 0; i < goods.size(); ++i) {
        const std::uint32_t count = i < counts.size() ? counts.Get(i) : 0;
        if (count > 0) Bag::give(server, goods.Get(i), count, given);
    }
    given.send(server);
    chest->set_m_state(MsgProto::ERS_Already_Get);
    server.send(MsgProto::MsgS2CAckMonthlyCardReward{});
    PlayerUpdate taken;
    taken.add(PlayerUpdate::Update::E_MonthlyCard_Update, card);
    taken.send(server);
}

}  // namespace

void Card::seed(const SampleTables& tables, std::uint64_t now, MsgProto::MsgS2CAckRoleInfo& player) {
    auto& city = *player.mutable_m_city();
    auto& card = *city.mutable_m_monthly_card();
    card.Clear();
    card.set_m_is_active(true);
    card.set_m_card_id(kSeniorCard);
    card.set_m_card_score(kCardPoints);
    auto& time = *card.mutable_m_time();
    time.set_m_dsttime(static_cast<std::uint32_t>(now + kCardLeft));
    time.set_m_srctime(static_cast<std::uint32_t>(now + kCardLeft - kCardSeconds));
    time.set_m_leftsecond(static_cast<std::uint32_t>(kCardLeft));
    time.set_m_sumsecond(static_cast<std::uint32_t>(kCardSeconds));
    // The chests in id order: those the points reach are taken, then ready; the first is taken.
    bool first = true;
    for (const auto& row : tables.scorePackages().m_datas()) {
        if (static_cast<std::uint32_t>(row.m_score()) > kCardPoints) break;
        auto& chest = *card.add_m_state();
        chest.set_m_id(row.m_id());
        chest.set_m_state(first ? MsgProto::ERS_Already_Get : MsgProto::ERS_Can_Get);
        first = false;
    }
    auto& bought = *city.mutable_m_recharge()->add_m_recharge_vec();
    bought.set_m_productid(kSeniorCardProduct);
    bought.set_m_day_cnt(0);
    bought.set_m_total_cnt(1);
    bought.set_m_last_time(static_cast<std::uint32_t>(now + kCardLeft - kCardSeconds));

    // The card's missions, accepted; the first is done.
    bool done = true;
    for (const auto& row : tables.tasks().m_datas()) {
        if (row.m_type() != kMissionType) continue;
        auto& task = *city.mutable_m_task_list()->add_m_task();
        task.set_m_taskid(row.m_id());
        task.set_m_task_type(MsgProto::ett_MonthlyCard);
        task.set_m_task_status(done ? MsgProto::ets_End : MsgProto::ets_Accept);
        task.set_m_target_type(row.m_target_type());
        task.set_m_sum(row.m_value());
        task.set_m_cur_num(done ? row.m_value() : 0);
        done = false;
    }
}

void installCard(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqMonthlyCardReward>(
        [&server](const MsgProto::MsgC2SReqMonthlyCardReward& request) { claim(server, request.m_score_lv_id()); });
}

}  // namespace sample
