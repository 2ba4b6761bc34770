// The relic fight: its state (3401 -> 3402, also sent when a fight begins) and the player's inspiration, once a
// wave (3403 -> 3404). A fight lasts one wave of twenty seconds for each row of the relic table.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/tables/relic.pb.h>

#include <cstdint>

#include "server/Features.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

std::int64_t relicWave(std::int64_t start, std::int64_t at) {
    if (at < start) return 0;
    return (at - start) / kRelicWaveSeconds + 1;
}

bool relicRunning(const RelicFight& fight, std::int64_t now) {
    if (fight.start < 0 || now < fight.start) return false;
    return relicWave(fight.start, now) <= static_cast<std::int64_t>(fight.waves);
}

bool mayInspire(const RelicFight& fight, std::int64_t now) {
    if (!relicRunning(fight, now)) return false;
    if (fight.lastInspire == 0) return true;
    // Past any time this server can tell: then it cannot lie in an earlier wave.
    if (fight.lastInspire > static_cast<std::uint64_t>(INT64_MAX)) return false;
    return relicWave(fight.start, static_cast<std::int64_t>(fight.lastInspire)) < relicWave(fight.start, now);
}

namespace {

MsgProto::MsgS2CSyncRelicInfo stateOf(const RelicFight& fight, std::uint32_t waves) {
    MsgProto::MsgS2CSyncRelicInfo state;
    state.set_m_start_time(fight.start < 0 ? 0 : static_cast<std::uint32_t>(fight.start));
    state.set_m_level(fight.start < 0 ? waves : fight.waves);
    state.set_m_inspire_cnt(fight.inspirations);
    state.set_m_last_inspire_time(fight.lastInspire);
    state.set_m_team_fight_id(fight.teamFightId);
    return state;
}

std::uint32_t waveCount(const SampleServer& server) {
    return static_cast<std::uint32_t>(server.tables().relics().m_datas_size());
}

}  // namespace

void installRelic(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqRelic>([&server](const MsgProto::MsgC2SReqRelic&) {
        server.send(stateOf(server.state().world->relic, waveCount(server)));
    });
    server.onRequest<MsgProto::MsgC2SReqRelicInspire>([&server](const MsgProto::MsgC2SReqRelicInspire&) {
        auto& fight = server.state().world->relic;
        const auto now = static_cast<std::int64_t>(server.clock().unixNow());
        if (!mayInspire(fight, now)) return;
        ++fight.inspirations;
        fight.lastInspire = static_cast<std::uint64_t>(now);
        MsgProto::MsgS2CSyncRelicInspireCnt answer;
        answer.set_m_inspire_cnt(fight.inspirations);
        server.send(answer);
    });
}

namespace RelicFights {

bool start(SampleServer& server) {
    const auto held = server.lock();
    auto& fight = server.state().world->relic;
    fight = RelicFight();
    fight.start = static_cast<std::int64_t>(server.clock().unixNow());
    fight.waves = waveCount(server);
    return server.send(stateOf(fight, fight.waves));
}

}  // namespace RelicFights

}  // namespace sample
