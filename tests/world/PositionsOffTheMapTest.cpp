// Tile positions far past the map's edge, as a hostile server sends them, are kept on the map's last tile by the
// handlers that store one: the screens work out whole tiles from them, and a float past an int's range has none. (A
// search's answer is passed on as it came: its screen says that there is no such place.)
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "battle/state/WorldBossProxy.h"
#include "core/util/MapMath.h"
#include "guild/state/GuildProxy.h"
#include "social/StateTestSupport.h"
#include "world/state/BookMarkProxy.h"
#include "world/state/SmallMapProxy.h"

namespace {

// Sends each handler under test a message whose tile positions lie near the top of an unsigned
// 32-bit integer, then reads back what the proxies stored. A table of cases pairs a sending
// function with a reading one, and a single loop runs both in that order. The readers go straight
// to the proxies' shared instances, so a case sees whatever its handler left there. Every position
// read back must equal the last tile on both axes.
constexpr std::uint32_t kFarOff = std::numeric_limits<std::uint32_t>::max();
constexpr float kLastTile = Utils::kMapTiles - 1;

// Both values exceed the largest int, 2147483647, and as floats both round to 4294967296.
void farOff(MsgProto::WorldPos& pos) {
    pos.set_m_x(kFarOff);
    pos.set_m_y(kFarOff - 1);
}

class PositionsOffTheMap : public state_test::StateTest {};

struct Case {
    const char* what;
    // Delivers the message with its positions far off the map.
    std::function<void()> send;
    // The positions the client kept, or none when it kept no record.
    std::function<std::vector<engine::Vec2>()> kept;
};

TEST_F(PositionsOffTheMap, AreKeptOnTheMapsLastTile) {
    const Case cases[] = {
        {"a world boss",
         [this] {
             MsgProto::MsgS2CAckBossList answer;
             auto* boss = answer.add_m_list()->add_m_boss();
             boss->set_m_bossid(31);
             farOff(*boss->mutable_m_pos());
             deliver(MsgProto::MSG_MsgS2CAckBossList, answer);
         },
         [] {
             std::vector<engine::Vec2> kept;
             // Walks all groups and all bosses without filtering by id, so any other boss held by
             // the proxy is checked too.
             for (const auto& group : WorldBossProxy::getInstance()->m_groups)
                 for (const auto& boss : group.m_bosses) kept.push_back(boss.m_pos);
             return kept;
         }},
        {"a bookmark",
         [this] {
             MsgProto::MsgS2CSyncFavorites answer;
             // The bookmark's type is left at its default. The reader below looks under
             // eFavoriteType_follow, so the case needs the record to land there.
             farOff(*answer.mutable_m_favorites()->add_m_favorites()->mutable_m_pos());
             deliver(MsgProto::MSG_MsgS2CSyncFavorites, answer);
         },
         [] {
             std::vector<engine::Vec2> kept;
             for (const auto* mark : BookMarkProxy::getInstance()->getBookMarkVec(MsgProto::eFavoriteType_follow))
                 kept.push_back(mark->m_pos);
             return kept;
         }},
        {"a mark of the mini map",
         [this] {
             MsgProto::MsgS2CAckMiniMap answer;
             farOff(*answer.add_m_nodes()->mutable_m_pos());
             deliver(MsgProto::MSG_MsgS2CAckMiniMap, answer);
         },
         [] {
             std::vector<engine::Vec2> kept;
             const auto marks = SmallMapProxy::getInstance();
             // The node carries nothing but a position, and either list may receive it. Reading
             // both is enough, since the loop at the end demands at least one record.
             for (const auto& mark : marks->getMemberMarks()) kept.push_back(mark.m_rect.origin);
             for (const auto& mark : marks->getGuildBuildMarks()) kept.push_back(mark.m_rect.origin);
             return kept;
         }},
        {"a guild battle: its target and its fighters",
         [this] {
             MsgProto::MsgS2CAckGuildFightingReport answer;
             auto& battle = *answer.add_m_infos();
             farOff(*battle.mutable_m_pos_to());
             farOff(*battle.add_m_friends()->mutable_m_pos());
             farOff(*battle.add_m_enermy()->mutable_m_pos());
             deliver(MsgProto::MSG_MsgS2CAckGuildFightingReport, answer);
         },
         [] {
             std::vector<engine::Vec2> kept;
             for (const auto& battle : GuildProxy::getInstance()->m_militaryNew) {
                 // One battle yields three entries here: the target, one friend and one enemy. The
                 // target is stored as separate X and Y values rather than as a vector.
                 kept.emplace_back(battle->m_posToX, battle->m_posToY);
                 // Listing the addresses lets one loop cover both sides without copying the
                 // fighters.
                 for (const auto* side : {&battle->m_friends, &battle->m_enermy})
                     for (const auto& fighter : *side)
                         kept.emplace_back(static_cast<float>(fighter.m_posX), static_cast<float>(fighter.m_posY));
             }
             return kept;
         }},
        {"both ends of a team fight",
         [this] {
             MsgProto::TeamFight fight;
             farOff(*fight.mutable_m_pos_to());
             farOff(*fight.mutable_m_pos_from());
             MsgProto::MsgS2CTeamFightUpdate update;
             // The fight travels as serialized bytes inside the update, one value beside one type,
             // so the handler has to parse it before it can correct the positions.
             update.add_m_types(MsgProto::MsgS2CTeamFightUpdate::E_teamfight_new);
             update.add_m_values(fight.SerializeAsString());
             deliver(MsgProto::MSG_MsgS2CTeamFightUpdate, update);
         },
         [] {
             const auto& fight = GuildProxy::getInstance()->m_teamFight;
             // With no fight stored the result is an empty vector, which fails the check for a
             // kept record instead of dereferencing nothing.
             return fight ? std::vector{fight->m_posTo, fight->m_posFrom} : std::vector<engine::Vec2>{};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send();
        const std::vector<engine::Vec2> kept = c.kept();
        // Without this check an empty result would skip the inner loop and the case would pass
        // untested. A failure ends the whole test, so later cases do not run.
        ASSERT_FALSE(kept.empty()) << "no record kept";
        for (const engine::Vec2& tile : kept) {
            // Exact comparison works because the last tile is a whole number; even one tile
            // further fails.
            EXPECT_EQ(tile.x, kLastTile);
            EXPECT_EQ(tile.y, kLastTile);
        }
    }
}

}  // namespace
