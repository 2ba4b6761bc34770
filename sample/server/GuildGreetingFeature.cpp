// The daily guild greeting on the local server: the player's snapshot starts not greeted today, three days into the
// streak; 3701 records today's greeting and tells the client in a player update (kind 73). The greeting's share
// into the guild chat needs no answer: the server only keeps it.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"

namespace sample {

namespace GuildGreeting {

bool greet(MsgProto::SayHi& state) {
    if (state.m_issaidhi()) return false;
    state.set_m_issaidhi(true);
    state.set_m_serialhi_cnt(std::min(state.m_serialhi_cnt() + 1, kFullStreak));
    return true;
}

}  // namespace GuildGreeting

void installGuildGreeting(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqSayHiToday>([&server](const MsgProto::MsgC2SReqSayHiToday&) {
        MsgProto::SayHi& state = *server.state().player->mutable_m_city()->mutable_m_sayhi();
        // A second greeting on the same day records nothing and is not answered.
        if (!GuildGreeting::greet(state)) return;
        PlayerUpdate update;
        update.add(PlayerUpdate::Update::E_SayHi_Update, state);
        update.send(server);
    });
}

}  // namespace sample
