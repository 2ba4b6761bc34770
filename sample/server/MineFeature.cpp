// Mines and the world search: the detail of the player's march gathering at a mine (3503 -> 3504), the guild's
// super mine with its occupants (3501 -> 3502), and the search for the nearest target of a kind (213 -> 214, and
// one more search made in the player's record).
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/resources.pb.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using Army = MsgProto::WorldArmy;
constexpr double kSecondsPerHour = 3600;

std::uint32_t wholeSeconds(double seconds) {
    return static_cast<std::uint32_t>(std::ceil(std::max(0.0, seconds) - 1e-6));
}

// A time record from `start` over `total` seconds, as of `now`.
MsgProto::TimeInfo timeFrom(double start, double total, double now) {
    MsgProto::TimeInfo time;
    time.set_m_srctime(static_cast<std::uint32_t>(start));
    time.set_m_sumsecond(wholeSeconds(total));
    // Built from the same rounded parts as the two fields above, so end minus start equals
    // m_sumsecond.
    time.set_m_dsttime(static_cast<std::uint32_t>(start) + wholeSeconds(total));
    // Uses the unrounded start: 90 seconds from 1000.4 have 60 left at 1030.4. Past the end it is
    // 0.
    time.set_m_leftsecond(wholeSeconds(start + total - now));
    return time;
}

// A row id missing from the table gives 0.
std::uint32_t resourceKind(const SampleTables& tables, std::uint32_t rowId) {
    for (const auto& row : tables.resources().m_datas()) {
        if (row.m_resid() == rowId) return row.m_restype();
    }
    return 0;
}

}  // namespace

// In units an hour; 0 without occupants, and the stock then stands still.
float SuperMine::totalSpeed() const {
    float speed = 0;
    for (const auto& army : armies) speed += army.info.m_collect_speed();
    return speed;
}

// Falls in a straight line from the stock at `since`: 7200 at a speed of 3600 is 5400 after 1800
// seconds. It stops at 0, and a time before `since` counts as no time passed.
double SuperMine::stockAt(double now) const {
    return std::max(0.0, stock - totalSpeed() * std::max(0.0, now - since) / kSecondsPerHour);
}

// Call this before the occupants or their speeds change, because stockAt() applies the present
// speed to the whole span since `since`. The stock has to be set first: with `since` moved ahead
// of it, no time would seem to have passed and the gathered amount would return to the stock.
void SuperMine::rebase(double now) {
    stock = stockAt(now);
    since = now;
}

// Measures straight-line distance, so a target 3 across and 4 down is 5 away. The result points
// into the world's own records and holds only as long as those are not changed. It is null for an
// unknown kind or when nothing matches.
const MsgProto::WorldView* WorldSearch::nearest(const World& world, const SampleTables& tables, std::uint32_t kind,
                                                std::int64_t fromX, std::int64_t fromY) {
    const MsgProto::WorldView* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    const auto consider = [&](const MsgProto::WorldView& view) {
        const double distance = std::hypot(static_cast<double>(view.m_pos_from().m_x()) - static_cast<double>(fromX),
                                           static_cast<double>(view.m_pos_from().m_y()) - static_cast<double>(fromY));
        // Strictly less, so of two targets equally far the one earlier in the list wins. The
        // infinite start lets the first candidate in.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &view;
        }
    };
    if (kind == kFreeMine) {
        for (const auto& mine : world.mines) {
            const auto type = resourceKind(tables, mine.m_utableid());
            // Free mines whose resource kind lies outside this range, both ends included, are
            // passed over.
            if (mine.m_etype() == MsgProto::WorldMine::E_Free && type >= kCreditFood && type <= kCreditGold)
                consider(mine.m_pos());
        }
    } else if (kind == kEnemyCity) {
        for (const auto& city : world.cities) {
            if (city.m_owner() == MsgProto::E_enermy) consider(city.m_pos());
        }
    }
    return best;
}

namespace {

// Keeps no state but the server reference; marches, mines and the search count live in the
// server's state.
class MineFeature {
public:
    explicit MineFeature(SampleServer& server) : m_server(server) {}

    // The player's march gathering at the mine on that tile; an empty detail when none gathers there.
    void gatheringDetail(const MsgProto::MsgC2SReqMineDetailInfo& request) {
        MsgProto::MsgS2CAckMineDetailInfo answer;
        const std::int64_t x = request.m_pos().m_x();
        const std::int64_t y = request.m_pos().m_y();
        const auto* mine = World::at(world().mines, x, y);
        for (auto& [id, march] : world().marches) {
            const auto& army = march.army.m_move();
            // Without a mine on the tile every march is passed over. The target is tested as a
            // rectangle, so any tile the mine covers will do, not just its origin.
            if (!mine || army.m_estate() != Army::E_GetMine || !TileRect::of(army.m_view_to()).holds(x, y)) continue;
            // Stamped with the present time before the march's time record is copied into the
            // answer below.
            stampMarch(march, m_server.clock().unixSeconds());
            const auto& role = m_server.state().player->m_role();
            auto& detail = *answer.mutable_m_mine();
            detail.set_m_role_id(role.m_uid());
            detail.set_m_role_avatar(m_server.state().player->m_city().m_avatar());
            detail.set_m_role_name(role.m_strname());
            detail.set_m_armyid(army.m_uarmyid());
            *detail.mutable_m_soldier() = march.army.m_soldier();
            detail.set_m_can_collect_max(march.army.m_maxres_num());
            detail.set_m_node_left(mine->m_hp());
            detail.set_m_collect_speed(march.army.m_res_speed());
            *detail.mutable_m_time() = march.army.m_move().m_time();
            // One march fills the detail; the first that matches is taken.
            break;
        }
        m_server.send(answer);
    }

    // The guild's super mine on that tile with its occupants as of now; an empty record for any other tile.
    void superMine(const MsgProto::MsgC2SReqSuperMineInfo& request) {
        MsgProto::MsgS2CAckSuperMineInfo answer;
        const auto& super = world().superMine;
        const auto* mine = World::at(world().mines, request.m_pos().m_x(), request.m_pos().m_y());
        // Id 0 means that there is no super mine, so a mine with id 0 must not match it.
        if (mine && super.mineId != 0 && mine->m_umineid() == super.mineId) {
            const double now = m_server.clock().unixSeconds();
            const float speed = super.totalSpeed();
            auto& info = *answer.mutable_m_super_mine();
            info.set_m_pid(super.mineId);
            info.set_m_tableid(mine->m_utableid());
            // The stock as of `since`, not as of now. The time record below starts at the same
            // moment: 7200 at a speed of 3600 lasts 7200 seconds, of which 5400 are left 1800
            // seconds after `since`.
            info.set_m_capacity(static_cast<std::uint32_t>(std::lround(super.stock)));
            info.set_m_army_cnt(static_cast<std::uint32_t>(super.armies.size()));
            info.set_m_total_speed(speed);
            // Without occupants nothing is gathered, and the test avoids a division by zero.
            const double lasts = speed > 0 ? super.stock * kSecondsPerHour / speed : 0;
            *info.mutable_m_time() = timeFrom(super.since, lasts, now);
            // The guild that holds it as it is called now.
            const GuildModel* holder = SampleGuilds::keptGuild(*m_server.state().guild, SampleGuild::kId);
            info.set_m_guild_id(SampleGuild::kId);
            info.set_m_guild_name(holder ? holder->name : std::string(SampleGuild::kName));
            info.set_m_guild_short_name(holder ? holder->shortName : std::string(SampleGuild::kShortName));
            for (const auto& army : super.armies) {
                // Works on a copy, so the fresh time record does not reach the army kept in the
                // world.
                auto& one = *info.add_m_army_list() = army.info;
                *one.mutable_m_time() = timeFrom(army.joinedAt, army.staySeconds, now);
            }
        }
        m_server.send(answer);
    }

    // Searches from the player's own city. When nothing is found the client gets no answer and the
    // search is not counted.
    void search(const MsgProto::MsgC2SReqSearch& request) {
        const auto& from = m_server.state().player->m_city().m_pos().m_pos_from();
        const auto* found =
            WorldSearch::nearest(world(), m_server.tables(), request.m_search_type(), from.m_x(), from.m_y());
        if (!found) return;
        MsgProto::MsgS2CAckSearch answer;
        answer.set_m_search_type(request.m_search_type());
        *answer.mutable_m_pos() = found->m_pos_from();
        m_server.send(answer);
        // Counted after the answer has gone out; the new total follows as a player update of its
        // own.
        auto& city = *m_server.state().player->mutable_m_city();
        city.set_m_search_cnt(city.m_search_cnt() + 1);
        PlayerUpdate updates;
        updates.addNumber(PlayerUpdate::Update::E_Search_Count_Update, city.m_search_cnt());
        updates.send(m_server);
    }

private:
    World& world() { return *m_server.state().world; }

    SampleServer& m_server;
};

}  // namespace

// The three handlers share one feature, which lives as long as any of them does. The server it
// refers to has to outlive them.
void installMines(SampleServer& server) {
    auto feature = std::make_shared<MineFeature>(server);
    server.onRequest<MsgProto::MsgC2SReqMineDetailInfo>(
        [feature](const MsgProto::MsgC2SReqMineDetailInfo& request) { feature->gatheringDetail(request); });
    server.onRequest<MsgProto::MsgC2SReqSuperMineInfo>(
        [feature](const MsgProto::MsgC2SReqSuperMineInfo& request) { feature->superMine(request); });
    server.onRequest<MsgProto::MsgC2SReqSearch>(
        [feature](const MsgProto::MsgC2SReqSearch& request) { feature->search(request); });
}

}  // namespace sample
