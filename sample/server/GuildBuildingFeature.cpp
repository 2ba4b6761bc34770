// The guild's buildings on the local server. Building (1024), removing (1026), upgrading (1028), repairing (1030)
// and moving (1008) are paid from the guild's treasury (the move from the player's gold) and told to the client
// as the guild update's kinds: the treasury (10, 11, 12, 25), the changed entry (9) or the removed instance (23).
// A build, an upgrade and a repair's cool-down last a few seconds and end with kind 9. The world map's guild
// buildings are the same instances, so the map shows each change. Only the guild's leader or a manager asks any of
// these, and a building is placed only where the guild has reached its row's level and stands the building the row
// names first; anybody else is answered as refused and nothing is paid.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/alliancebuild.pb.h>

#include <algorithm>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
using Notice = MsgProto::MsgS2CNewNode;
using Row = TableProto::alliancebuild;

// The types the guild holds an entry of from the start, placed or not.
constexpr std::uint32_t kFirstRows[] = {20001, 20101, 20601};
// Hit points and number of holders that seed gives the guild's super mine.
constexpr std::uint32_t kSuperMineHp = 1000;
constexpr std::uint32_t kSuperMineHolders = 3;
// How long a build, an upgrade and a repair's cool-down last.
constexpr std::uint32_t kTimerSeconds = 5;
// Rows with this show type are banners: a guild may place several, up to bannerLimit, at a price
// that rises with the number standing. Other types allow one instance.
constexpr int kBannerShowType = 2;

// Caps at the largest 32-bit value instead of wrapping: 5,000,000,000 becomes 4,294,967,295. The
// guild's stock is counted wider than the fields that report it.
std::uint32_t clamp32(std::uint64_t value) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, UINT32_MAX));
}

// Handles the building requests and the timers behind them. Its only member is the server
// reference; the guild's entries and the world's copies live in the server's state. An entry
// stands for one building type at its present row and holds the placed instances; an instance's
// m_pid is the m_bid of its copy in the world. Code that changes an instance has to update both,
// through tellEntry and showOnMap or takeFromMap.
class GuildBuildingFeature {
public:
    explicit GuildBuildingFeature(SampleServer& server) : m_server(server) {}

    void build(const MsgProto::MsgC2SReqGuildBuildNew& request) {
        MsgProto::MsgS2CAckGuildBuildNew answer;
        answer.set_m_tableid(request.m_tableid());
        *answer.mutable_m_pos() = request.m_pos();
        const Row* row = rowOf(request.m_tableid());
        // Looked up by type because an entry's m_gbid moves to another row with each upgrade.
        MsgProto::GuildBuild* entry = row ? entryOfType(row->m_type()) : nullptr;
        const bool banner = row && row->m_show_type() == kBannerShowType;
        // A row with size 0 still takes up one tile.
        const std::uint32_t size = row ? std::max(1u, row->m_size()) : 1;
        const TileRect place{request.m_pos().m_x(), request.m_pos().m_y(), size, size};
        const bool fits = place.x + place.w <= SampleWorld::kTiles && place.y + place.h <= SampleWorld::kTiles &&
                          !world().occupied(place);
        // A banner needs a free place under its limit; any other building needs an entry with no
        // instance yet.
        const bool room =
            entry && (banner ? entry->m_worldinfos_size() < bannerLimit(*row) : entry->m_worldinfos_size() == 0);
        const std::uint32_t score = row ? (banner ? price(*row, *entry) : row->m_alliancescore()) : 0;
        // pay stands last because it takes the costs and tells the client at once. The short
        // circuit keeps it from running when an earlier test fails, so a refused build costs
        // nothing.
        if (!mayRun() || !row || !entry || !conditionsMet(*row) || !fits || !room ||
            !pay(row->m_food(), row->m_iron(), row->m_crystal(), score)) {
            answer.set_m_is_succ(false);
            m_server.send(answer);
            return;
        }
        auto& placed = *entry->add_m_worldinfos();
        placed.set_m_pid(nextPlacedId());
        placed.set_m_state(MsgProto::gbs_building);
        // tick compares this end time with the clock and turns the state to gbs_ok. The hit points
        // are full from the start; only the state waits.
        placed.mutable_m_timer()->set_m_dsttime(now() + kTimerSeconds);
        *placed.mutable_m_pos() = squareView(request.m_pos().m_x(), request.m_pos().m_y(), size);
        placed.set_m_hp(row->m_buildvalue());
        m_server.send(answer);
        tellEntry(*entry);
        showOnMap(*row, placed);
    }

    // Takes the instance out whatever its state or running timer, and gives back none of its
    // costs. Entries stay in the list even when their last instance goes, so the type can be built
    // again.
    void remove(const MsgProto::MsgC2SReqGuildBuildDel& request) {
        MsgProto::MsgS2CAckGuildBuildDel answer;
        answer.set_m_pid(request.m_pid());
        if (!mayRun()) {
            answer.set_m_is_succ(false);
            m_server.send(answer);
            return;
        }
        for (auto& entry : state().builds) {
            auto& placed = *entry.mutable_m_worldinfos();
            const auto found = std::find_if(placed.begin(), placed.end(),
                                            [&](const auto& one) { return one.m_pid() == request.m_pid(); });
            if (found == placed.end()) continue;
            // A copy, because erase ends the life of the element that found points to, while the
            // map notice still needs its position.
            const MsgProto::WorldView at = found->m_pos();
            placed.erase(found);
            m_server.send(answer);
            GuildUpdate update;
            SampleGuild::addNumber(update, GuildUpdate::get_build_del, request.m_pid());
            m_server.send(update);
            takeFromMap(request.m_pid(), at);
            return;
        }
        answer.set_m_is_succ(false);
        m_server.send(answer);
    }

    // The request has to name the entry's present row; an id from before an earlier upgrade finds
    // no entry and is refused. The costs are those of the next level's row, and the highest level
    // has none, so it is refused as well.
    void upgrade(const MsgProto::MsgC2SReqGuildBuildLvup& request) {
        MsgProto::MsgS2CAckGuildBuildLvup answer;
        answer.set_m_build_tableid(request.m_build_tableid());
        MsgProto::GuildBuild* entry = entryOfRow(request.m_build_tableid());
        const Row* row = rowOf(request.m_build_tableid());
        const Row* next = row ? nextLevel(*row) : nullptr;
        // An upgrade works on the entry's first instance.
        MsgProto::GuildBuildWorldInfo* placed =
            entry && entry->m_worldinfos_size() > 0 ? entry->mutable_m_worldinfos(0) : nullptr;
        // Requiring gbs_ok keeps a building that is still being built or raised from starting, and
        // paying for, another upgrade.
        if (!mayRun() || !next || !placed || placed->m_state() != MsgProto::gbs_ok ||
            !pay(next->m_food(), next->m_iron(), next->m_crystal(), next->m_alliancescore())) {
            answer.set_m_is_succ(false);
            m_server.send(answer);
            return;
        }
        // Row and hit points stay those of the old level until tick ends the timer, so the map is
        // shown the old row with the state gbs_levelup.
        placed->set_m_state(MsgProto::gbs_levelup);
        placed->mutable_m_timer()->set_m_dsttime(now() + kTimerSeconds);
        m_server.send(answer);
        tellEntry(*entry);
        showOnMap(*row, *placed);
    }

    // The hit points are restored at once; the timer merely holds off the next repair. A building
    // at full strength is refused, so nothing is paid for it.
    void repair(const MsgProto::MsgC2SReqGuildBuildRepair& request) {
        MsgProto::MsgS2CAckGuildBuildRepair answer;
        answer.set_m_tableid(request.m_tableid());
        answer.set_m_pid(request.m_pid());
        MsgProto::GuildBuild* entry = entryOfRow(request.m_tableid());
        const Row* row = rowOf(request.m_tableid());
        MsgProto::GuildBuildWorldInfo* placed = entry ? placedOf(*entry, request.m_pid()) : nullptr;
        const std::uint32_t percent = m_server.tables().initialValue("Repair_Recovery_Resources_Per", 0);
        // Works in 64 bits, since cost times percent can pass 32 bits before the division:
        // 200,000,000 at 30 percent is 6,000,000,000 on the way to 60,000,000. Fractions are
        // dropped, so 99 at 30 percent costs 29.
        const auto share = [percent](std::uint32_t cost) { return std::uint64_t{cost} * percent / 100; };
        if (!mayRun() || !row || !placed || placed->m_hp() >= row->m_buildvalue() ||
            placed->m_repair_timer().m_dsttime() > now() ||
            !pay(share(row->m_food()), share(row->m_iron()), share(row->m_crystal()),
                 clamp32(share(row->m_alliancescore())))) {
            answer.set_m_is_succ(false);
            m_server.send(answer);
            return;
        }
        placed->set_m_hp(row->m_buildvalue());
        placed->mutable_m_repair_timer()->set_m_dsttime(now() + kTimerSeconds);
        m_server.send(answer);
        tellEntry(*entry);
        showOnMap(*row, *placed);
    }

    // Unlike the other requests, a refused move sends no failure answer. Gold is tested early but
    // taken only after the new place has proved free.
    void move(const MsgProto::MsgC2SReqGuildBuildMoveTo& request) {
        MsgProto::GuildBuild* entry = nullptr;
        MsgProto::GuildBuildWorldInfo* placed = nullptr;
        for (auto& one : state().builds) {
            if (auto* found = placedOf(one, request.m_pid())) {
                entry = &one;
                placed = found;
            }
        }
        const Row* row = entry ? rowOf(entry->m_gbid()) : nullptr;
        const std::uint64_t gold = m_server.tables().initialValue("Alliancebuild_Move_Gold", 0);
        auto& role = *m_server.state().player->mutable_m_role();
        if (!mayRun() || !row || !placed || role.m_gold() < gold) return;
        // Width and height come from where the building stands, so the request decides just the
        // corner.
        const TileRect from = TileRect::of(placed->m_pos());
        const TileRect to{request.m_pos_to().m_x(), request.m_pos_to().m_y(), from.w, from.h};
        if (to.x + to.w > SampleWorld::kTiles || to.y + to.h > SampleWorld::kTiles) return;
        // Only its own old tiles may lie under its new ones.
        const MsgProto::WorldView old = placed->m_pos();
        // The building leaves the world's list before the test below, or its own old tiles would
        // block a move by a tile or two. The client is not told yet, since the move may still be
        // refused.
        takeFromMap(placed->m_pid(), old, false);
        if (world().occupied(to)) {
            // placed still holds the old position, so this puts the world's copy back where it
            // was. Returning without it would leave the entry with an instance missing from the
            // map.
            showOnMap(*row, *placed);
            return;
        }
        role.set_m_gold(static_cast<std::uint32_t>(role.m_gold() - gold));
        // The city keeps its own copy of the gold, which has to match the role's.
        m_server.state().player->mutable_m_city()->set_m_gold(role.m_gold());
        PlayerUpdate updates;
        updates.addNumber(PlayerUpdate::Update::E_Gold, role.m_gold());
        updates.send(m_server);
        *placed->mutable_m_pos() = squareView(to.x, to.y, static_cast<std::uint32_t>(to.w));
        MsgProto::MsgS2CAckGuildBuildMoveTo answer;
        answer.set_m_pid(request.m_pid());
        *answer.mutable_m_pos_to() = request.m_pos_to();
        m_server.send(answer);
        tellEntry(*entry);
        // The removal notice carries a position and no id, and the new tiles may overlap the old
        // ones, so it goes out before the building is shown at its new place.
        tellRemoved(old);
        showOnMap(*row, *placed);
    }

    // Ends the builds, upgrades and repair cool-downs whose time has come.
    void tick() {
        // Read once, so that all instances in this pass are measured against the same second.
        const std::uint32_t at = now();
        for (auto& entry : state().builds) {
            bool changed = false;
            for (auto& placed : *entry.mutable_m_worldinfos()) {
                const bool running =
                    placed.m_state() == MsgProto::gbs_building || placed.m_state() == MsgProto::gbs_levelup;
                // The end second itself counts as over: a build begun at 100 ends at 105, on the
                // first tick that reads 105 or more.
                if (running && placed.m_timer().m_dsttime() <= at) {
                    if (placed.m_state() == MsgProto::gbs_levelup) {
                        // The level belongs to the entry, so the row id changes there, and the
                        // finished instance gets the next row's full hit points. Without a next
                        // row the building just returns to gbs_ok.
                        if (const Row* row = rowOf(entry.m_gbid()); row && nextLevel(*row)) {
                            const Row* next = nextLevel(*row);
                            entry.set_m_gbid(next->m_id());
                            placed.set_m_hp(next->m_buildvalue());
                        }
                    }
                    placed.set_m_state(MsgProto::gbs_ok);
                    placed.mutable_m_timer()->set_m_dsttime(0);
                    changed = true;
                }
                // Zero means that no cool-down runs. Without that test, an idle instance would
                // count as changed on every tick and the client would be sent updates without end.
                if (placed.m_repair_timer().m_dsttime() != 0 && placed.m_repair_timer().m_dsttime() <= at) {
                    placed.mutable_m_repair_timer()->set_m_dsttime(0);
                    changed = true;
                }
            }
            // Entries where no timer ended send nothing.
            if (!changed) continue;
            tellEntry(entry);
            // Looked up after the loop, because an upgrade may have changed m_gbid. All instances
            // are shown again, since they share the entry's row.
            if (const Row* row = rowOf(entry.m_gbid())) {
                for (const auto& placed : entry.m_worldinfos()) showOnMap(*row, placed);
            }
        }
    }

private:
    GuildModel& guild() { return *m_server.state().guild; }
    GuildBuildingsState& state() { return guild().buildings; }
    // The player's rank as the hall keeps it: a member, or a player outside the guild, runs none of its buildings.
    bool mayRun() const { return m_server.state().guild->runBy(m_server.state().player->m_role().m_uid()); }
    // The guild has reached the row's level, and the building the row names first stands built (done, or being
    // raised a level), as the client checks before it asks.
    bool conditionsMet(const Row& row) {
        if (guild().level < row.m_conditionlv()) return false;
        if (row.m_conditionid() == 0) return true;
        // The named row is turned into its type, so an entry that has since been raised to another
        // level still meets the condition. A condition id of 0 asks for no building.
        const Row* first = rowOf(row.m_conditionid());
        const MsgProto::GuildBuild* entry = first ? entryOfType(first->m_type()) : nullptr;
        if (!entry || entry->m_worldinfos_size() == 0) return false;
        const auto built = entry->m_worldinfos(0).m_state();
        return built == MsgProto::gbs_levelup || built == MsgProto::gbs_ok;
    }
    // An instance id that no guild building on the map holds, whichever guild placed it.
    std::uint32_t nextPlacedId() {
        // Takes the larger of the guild's last id and the highest id in the world, plus one: with
        // 7 and 12 the new id is 13. Storing it means that removing the newest building does not
        // free its id for the next.
        std::uint32_t last = state().lastPlacedId;
        for (const auto& one : world().builds) last = std::max(last, one.m_bid());
        state().lastPlacedId = last + 1;
        return state().lastPlacedId;
    }
    World& world() { return *m_server.state().world; }
    std::uint32_t now() const { return static_cast<std::uint32_t>(m_server.clock().unixNow()); }

    // Null for an id the table lacks; callers test for that before reading the row.
    const Row* rowOf(std::uint32_t id) const {
        for (const auto& row : m_server.tables().guildBuildings().m_datas()) {
            if (row.m_id() == id) return &row;
        }
        return nullptr;
    }
    // The row of the same type exactly one level higher, or null at the top level.
    const Row* nextLevel(const Row& row) const {
        const Row* next = nullptr;
        for (const auto& candidate : m_server.tables().guildBuildings().m_datas()) {
            if (candidate.m_type() == row.m_type() && candidate.m_level() == row.m_level() + 1) next = &candidate;
        }
        return next;
    }
    // Finds the entry whatever its present level, by comparing the types of the rows. entryOfRow
    // below matches the exact row instead.
    MsgProto::GuildBuild* entryOfType(std::uint32_t type) {
        for (auto& entry : state().builds) {
            if (const Row* row = rowOf(entry.m_gbid()); row && row->m_type() == type) return &entry;
        }
        return nullptr;
    }
    MsgProto::GuildBuild* entryOfRow(std::uint32_t id) {
        for (auto& entry : state().builds) {
            if (entry.m_gbid() == id) return &entry;
        }
        return nullptr;
    }
    static MsgProto::GuildBuildWorldInfo* placedOf(MsgProto::GuildBuild& entry, std::uint32_t placedId) {
        for (auto& placed : *entry.mutable_m_worldinfos()) {
            if (placed.m_pid() == placedId) return &placed;
        }
        return nullptr;
    }
    int bannerLimit(const Row& row) const {
        // The hall's buffs raise it.
        return static_cast<int>(row.m_count_limit() + SampleGuild::kBannerLimitBuff);
    }
    // Passes the number already standing, so the first banner costs the plain base score.
    std::uint32_t price(const Row& row, const MsgProto::GuildBuild& entry) const {
        const auto& tables = m_server.tables();
        return GuildBuildings::bannerPrice(row.m_alliancescore(), tables.initialValue("Beacon_Price_Amplification", 0),
                                           tables.initialValue("Beacon_Price_Max", UINT32_MAX),
                                           static_cast<std::uint32_t>(entry.m_worldinfos_size()));
    }

    // Takes the costs from the guild's stock and tells the client the new amounts; false, with nothing taken, when
    // any of them lacks.
    bool pay(std::uint64_t food, std::uint64_t iron, std::uint64_t crystal, std::uint32_t score) {
        auto& held = guild();
        // All four stocks are tested before any is reduced; this keeps a payment whole and the
        // unsigned subtractions from wrapping.
        if (held.food < food || held.iron < iron || held.crystal < crystal || held.score < score) return false;
        held.food -= food;
        held.iron -= iron;
        held.crystal -= crystal;
        held.score -= score;
        // Sent from here, so the client has the new stock before the caller's answer arrives. All
        // four amounts go out, even those that did not change.
        GuildUpdate update;
        SampleGuild::addNumber(update, GuildUpdate::get_res_food, clamp32(held.food));
        SampleGuild::addNumber(update, GuildUpdate::get_res_iron, clamp32(held.iron));
        SampleGuild::addNumber(update, GuildUpdate::get_res_crystal, clamp32(held.crystal));
        SampleGuild::addNumber(update, GuildUpdate::get_res_score, held.score);
        m_server.send(update);
        return true;
    }

    void tellEntry(const MsgProto::GuildBuild& entry) {
        GuildUpdate update;
        SampleGuild::addKind(update, GuildUpdate::get_build_update, entry);
        m_server.send(update);
    }

    // The world's copy of the instance, made or brought up to date, and the client's map told.
    void showOnMap(const Row& row, const MsgProto::GuildBuildWorldInfo& placed) {
        // Searches by instance id; a missing copy is created below. This serves new buildings and
        // also those that move has just taken out of the list.
        MsgProto::WorldBuild* shown = nullptr;
        for (auto& one : world().builds) {
            if (one.m_bid() == placed.m_pid()) shown = &one;
        }
        if (!shown) {
            shown = &world().builds.emplace_back();
            shown->set_m_bid(placed.m_pid());
            shown->set_m_owner_id(guild().id);
            shown->set_m_friend_type(MsgProto::E_guild_mem);
            shown->set_m_holder_type(MsgProto::E_None);
            shown->set_m_is_active(true);
        }
        // From here on the fields are refreshed on every call, whereas owner, friend type, holder
        // type and activity are set once, when the copy is made.
        shown->set_m_guild_short_name(guild().shortName);
        *shown->mutable_m_pos() = placed.m_pos();
        shown->set_m_tid(row.m_id());
        shown->set_m_bstate(placed.m_state());
        shown->set_m_cur_bval(placed.m_hp());
        Notice notice;
        notice.set_m_reson(Notice::cr_build_update);
        *notice.mutable_m_build() = *shown;
        m_server.send(notice);
    }

    // Drops the world's copy; the guild's entry is left to the caller. With tell false the client
    // hears nothing, which move uses while the new place is still undecided.
    void takeFromMap(std::uint32_t placedId, const MsgProto::WorldView& at, bool tell = true) {
        auto& builds = world().builds;
        builds.erase(std::remove_if(builds.begin(), builds.end(),
                                    [placedId](const MsgProto::WorldBuild& one) { return one.m_bid() == placedId; }),
                     builds.end());
        if (tell) tellRemoved(at);
    }

    void tellRemoved(const MsgProto::WorldView& at) {
        Notice notice;
        notice.set_m_reson(Notice::cr_build_del);
        *notice.mutable_m_build()->mutable_m_pos() = at;
        m_server.send(notice);
    }

    SampleServer& m_server;
};

}  // namespace

std::uint32_t GuildBuildings::bannerPrice(std::uint32_t base, std::uint32_t amplification, std::uint32_t maximum,
                                          std::uint32_t placed) {
    // The client shows the same price, worked out in single precision.
    float price = static_cast<float>(base);
    // Each banner standing raises the price by amplification percent. Base 100 and amplification
    // 50 with two placed gives 100, 150, 225. Stopping at the maximum also bounds the loop when
    // many are placed.
    for (std::uint32_t n = 0; n < placed && price < static_cast<float>(maximum); ++n) {
        price *= static_cast<float>(amplification) / 100.0f + 1.0f;
    }
    // Tested before the conversion, because a float too large for 32 bits has no defined integer
    // value. In the example a maximum of 200 gives 200. Below the maximum the fraction is dropped.
    if (price >= static_cast<float>(maximum)) return maximum;
    return static_cast<std::uint32_t>(price);
}

// Leaves one entry for each of the first rows, with no instance placed, and resets everything else
// in the state.
void GuildBuildings::startAnew(GuildBuildingsState& state) {
    state = GuildBuildingsState{};
    for (const std::uint32_t row : kFirstRows) state.builds.emplace_back().set_m_gbid(row);
}

// Rebuilds the guild's entries from the buildings already standing in the world, so the world has
// to be filled first. Buildings of other owners are skipped.
void GuildBuildings::seed(const World& world, GuildBuildingsState& state) {
    startAnew(state);
    for (const auto& standing : world.builds) {
        if (standing.m_owner_id() != SampleGuild::kId) continue;
        // Raised for every building the guild owns, including one whose row matches no entry, so
        // that later ids start above them all.
        state.lastPlacedId = std::max(state.lastPlacedId, standing.m_bid());
        for (auto& entry : state.builds) {
            if (entry.m_gbid() != standing.m_tid()) continue;
            auto& placed = *entry.add_m_worldinfos();
            placed.set_m_pid(standing.m_bid());
            placed.set_m_state(standing.m_bstate());
            *placed.mutable_m_pos() = standing.m_pos();
            placed.set_m_hp(standing.m_cur_bval());
        }
    }
    // A mine id of 0 means the world has no super mine, and the list stays empty.
    if (world.superMine.mineId != 0) {
        auto& mine = state.mines.emplace_back();
        mine.set_m_pid(world.superMine.mineId);
        mine.set_m_gbid(SampleWorld::kSuperMineRow);
        *mine.mutable_m_pos() = squareView(SampleWorld::kSuperMineX, SampleWorld::kSuperMineY, 2);
        mine.set_m_hp(kSuperMineHp);
        mine.set_m_holder_num(kSuperMineHolders);
    }
}

// Adds the full lists of buildings and mines as two kinds of the given update. Both are added even
// when empty; sending the update is left to the caller.
void GuildBuildings::addLoginKinds(const GuildBuildingsState& state, MsgProto::MsgS2CUpdateGuild& update) {
    MsgProto::GuildBuildVector builds;
    for (const auto& entry : state.builds) *builds.add_m_builds() = entry;
    SampleGuild::addKind(update, GuildUpdate::get_build_all, builds);
    MsgProto::GuildSuperMineVector mines;
    for (const auto& mine : state.mines) *mines.add_m_mines() = mine;
    SampleGuild::addKind(update, GuildUpdate::get_supermine_all, mines);
}

void installGuildBuildings(SampleServer& server) {
    // The handlers share this one object and keep it alive through their copies of the pointer. It
    // holds a reference to the server, which therefore has to outlive them.
    auto feature = std::make_shared<GuildBuildingFeature>(server);
    server.onRequest<MsgProto::MsgC2SReqGuildBuildNew>(
        [feature](const MsgProto::MsgC2SReqGuildBuildNew& request) { feature->build(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildBuildDel>(
        [feature](const MsgProto::MsgC2SReqGuildBuildDel& request) { feature->remove(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildBuildLvup>(
        [feature](const MsgProto::MsgC2SReqGuildBuildLvup& request) { feature->upgrade(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildBuildRepair>(
        [feature](const MsgProto::MsgC2SReqGuildBuildRepair& request) { feature->repair(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildBuildMoveTo>(
        [feature](const MsgProto::MsgC2SReqGuildBuildMoveTo& request) { feature->move(request); });
    server.onTick([feature] { feature->tick(); });
}

}  // namespace sample
