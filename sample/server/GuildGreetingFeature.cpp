// The daily guild greeting on the local server: the player's snapshot starts not greeted today, three days into the
// streak; 3701 records today's greeting and pays the streak day's reward of the main base's level, both in one
// player update (kinds 73 and the goods). The greeting's share into the guild chat needs no answer: the server only
// keeps it.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/sayhi_reward.pb.h>

#include <algorithm>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample {

namespace GuildGreeting {

bool greet(MsgProto::SayHi& state) {
    if (state.m_issaidhi()) return false;
    state.set_m_issaidhi(true);
    state.set_m_serialhi_cnt(std::min(state.m_serialhi_cnt() + 1, kFullStreak));
    return true;
}

}  // namespace GuildGreeting

namespace {

// The reward of a day of the streak (1 to 7) for the main base's level, paid into the bag.
void payDay(SampleServer& server, std::uint32_t day, PlayerUpdate& update) {
    auto& city = *server.state().player->mutable_m_city();
    const std::uint32_t level = city.m_utableid();
    for (const auto& row : server.tables().greetingRewards().m_datas()) {
        if (level < row.m_lv_min() || level > row.m_lv_max()) continue;
        // The first row of the level's range counts.
        if (day == 0 || day > static_cast<std::uint32_t>(std::min(row.m_reward_size(), row.m_reward_count_size())))
            return;
        const std::uint32_t goods = row.m_reward(static_cast<int>(day - 1));
        const std::uint32_t count = row.m_reward_count(static_cast<int>(day - 1));
        if (goods != 0 && count != 0) update.add(PlayerUpdate::Update::E_Item, giveGoods(city, goods, count));
        return;
    }
}

}  // namespace

void installGuildGreeting(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqSayHiToday>([&server](const MsgProto::MsgC2SReqSayHiToday&) {
        MsgProto::SayHi& state = *server.state().player->mutable_m_city()->mutable_m_sayhi();
        // A second greeting on the same day records nothing and is not answered.
        if (!GuildGreeting::greet(state)) return;
        PlayerUpdate update;
        payDay(server, state.m_serialhi_cnt(), update);
        update.add(PlayerUpdate::Update::E_SayHi_Update, state);
        update.send(server);
    });
}

}  // namespace sample
