// The local server's relic fight: the wave arithmetic, and the state and inspirations over a real connection.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "PlayerServerTest.h"
#include "server/Features.h"
#include "server/WorldModel.h"

namespace {

// A start of -1 stands for no fight, and a lastInspire of 0 for no inspiration yet.
sample::RelicFight fight(std::int64_t start, std::uint32_t waves, std::uint64_t lastInspire = 0) {
    sample::RelicFight one;
    one.start = start;
    one.waves = waves;
    one.lastInspire = lastInspire;
    return one;
}

TEST(RelicFight, RunsForItsWavesAndTakesOneInspirationAWave) {
    constexpr std::int64_t kStart = 1000;
    struct Case {
        const char* what;
        sample::RelicFight fight;
        std::int64_t now;
        std::int64_t wave;
        bool running;
        bool inspire;
    };
    // A wave lasts 20 seconds and the first is number 1, so 45 seconds in is 45 / 20 + 1 = wave 3.
    // An inspiration at 39 seconds fell in wave 2 and leaves wave 3 free; one at 41 seconds has
    // used it up. The largest 64-bit time would turn into -1 as a signed number and look older
    // than the fight, yet it must still block.
    const Case cases[] = {
        {"no fight yet", fight(-1, 5), 1000, 0, false, false},
        {"the first second", fight(kStart, 5), kStart, 1, true, true},
        {"45 s into five waves", fight(kStart, 5), kStart + 45, 3, true, true},
        {"an inspiration in wave 2", fight(kStart, 5, kStart + 39), kStart + 45, 3, true, true},
        {"an inspiration in the same wave", fight(kStart, 5, kStart + 41), kStart + 45, 3, true, false},
        {"the last second of the last wave", fight(kStart, 2), kStart + 39, 2, true, true},
        {"exactly the end of the waves", fight(kStart, 2), kStart + 40, 3, false, false},
        {"45 s into two waves", fight(kStart, 2), kStart + 45, 3, false, false},
        {"before the start", fight(kStart, 5), kStart - 1, 0, false, false},
        {"an inspiration before this fight", fight(kStart, 5, kStart - 30), kStart + 5, 1, true, true},
        {"an inspiration past any time", fight(kStart, 5, std::numeric_limits<std::uint64_t>::max()), kStart + 5, 1,
         true, false},
        {"a fight of no waves", fight(kStart, 0), kStart, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a start there is no wave to work out, so the first row is only checked for
        // running and inspiring.
        if (c.fight.start >= 0) EXPECT_EQ(sample::relicWave(c.fight.start, c.now), c.wave);
        EXPECT_EQ(sample::relicRunning(c.fight, c.now), c.running);
        EXPECT_EQ(sample::mayInspire(c.fight, c.now), c.inspire);
    }
}

class RelicFeatureTest : public PlayerServerTest {
protected:
    // Returns the counts the server answered with; an empty result means that the inspiration was
    // not taken.
    std::vector<std::uint32_t> inspire() {
        send(MsgProto::MsgC2SReqRelicInspire());
        std::vector<std::uint32_t> counts;
        for (const auto& answer : all<MsgProto::MsgS2CSyncRelicInspireCnt>(drain())) {
            counts.push_back(answer.m_inspire_cnt());
        }
        return counts;
    }
};

TEST_F(RelicFeatureTest, AFightIsAnnouncedWithAWavePerRowAndInspiredOnceAWave) {
    send(MsgProto::MsgC2SReqRelic());
    const auto idle = all<MsgProto::MsgS2CSyncRelicInfo>(drain());
    ASSERT_EQ(idle.size(), 1u);
    // A start time of 0 tells the client that no fight is on; the level is known all the same.
    EXPECT_EQ(idle[0].m_start_time(), 0u);
    EXPECT_EQ(idle[0].m_level(), 9u);
    EXPECT_TRUE(inspire().empty());

    // The fight is started on the server itself, so the frame drained next is an announcement and
    // not the answer to a request.
    ASSERT_TRUE(sample::RelicFights::start(*m_server));
    const auto begun = all<MsgProto::MsgS2CSyncRelicInfo>(drain());
    ASSERT_EQ(begun.size(), 1u);
    // The test's clock has not moved since the server started, so the fight begins at kStart
    // exactly.
    EXPECT_EQ(begun[0].m_start_time(), static_cast<std::uint32_t>(kStart));
    EXPECT_EQ(begun[0].m_level(), 9u);
    EXPECT_EQ(begun[0].m_inspire_cnt(), 0u);

    EXPECT_EQ(inspire(), std::vector<std::uint32_t>{1});
    EXPECT_TRUE(inspire().empty());
    // One wave's length takes the fight from wave 1 to wave 2, which allows the next inspiration.
    m_seconds = m_seconds + 20;
    EXPECT_EQ(inspire(), std::vector<std::uint32_t>{2});
    // The state asked for now carries the inspirations.
    send(MsgProto::MsgC2SReqRelic());
    const auto now = all<MsgProto::MsgS2CSyncRelicInfo>(drain());
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].m_inspire_cnt(), 2u);
    EXPECT_EQ(now[0].m_last_inspire_time(), static_cast<std::uint64_t>(kStart + 20));
    // Once the ninth wave is over nothing more is taken.
    m_seconds = m_seconds + 9 * 20;
    // The clock is now 20 + 180 = 200 seconds past the start, while nine waves end at 180.
    EXPECT_TRUE(inspire().empty());
}

}  // namespace
