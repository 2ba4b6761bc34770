// The world map round the player's city: the seeded neighbourhood, the window answers (204 -> 205), the city
// transfer (212) and the scout marks running out. The marches are in WorldMarches.cpp.
//
// The neighbourhood stands round the player's city at (600, 600), the same at every start: an enemy's city and
// a guild member's, a second enemy's without a guild, a mine of each of the four resources close by and one more
// metal mine outside the land where no city may move in, a free tower beside the world boss, a planet, and two
// guild buildings of the player's guild whose territories touch, so that they make one outline.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/resources.pb.h>
#include <Protocol/tables/shop.pb.h>
#include <Protocol/tables/specialmap.pb.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Notice = MsgProto::MsgS2CNewNode;

// The special-map row of the land that no city may move into.
constexpr std::uint32_t kNoTransferRow = 2;
// The goods that move a city, and the shop row of its gold price.
constexpr std::uint32_t kTransferGoods = 103028;
constexpr std::uint32_t kPayWithGoods = 1;
constexpr std::uint32_t kPayWithGold = 2;
constexpr std::uint32_t kCitySize = 2;

void setText(std::string* field, const char* text) {
    field->assign(text);
}

// A city of one of the other commanders, under its owner's guild.
// Its level, on the map's sign and as the row of the city table that draws it, is its main base's.
MsgProto::WorldCity city(std::uint32_t ownerId, std::uint32_t cityId, const char* name, std::uint32_t x,
                         std::uint32_t y, MsgProto::EResOwner owner) {
    const Commander& commander = *Commanders::find(ownerId);
    MsgProto::WorldCity one;
    *one.mutable_m_pos() = squareView(x, y, kCitySize);
    one.set_m_ucityid(cityId);
    one.set_m_uroleid(commander.roleId);
    one.set_m_utableid(commander.baseLevel);
    one.set_m_slevel(commander.baseLevel);
    setText(one.mutable_m_strname(), name);
    one.set_m_owner(owner);
    one.set_m_gid(commander.guildId);
    setText(one.mutable_m_guild_short_name(), commander.guildShortName);
    one.set_m_headicon(commander.avatar);
    return one;
}

// The richest row of the resources table for a kind (its levels grow with the amount).
const TableProto::resources* mineRow(const SampleTables& tables, std::uint32_t kind) {
    const TableProto::resources* best = nullptr;
    for (const auto& row : tables.resources().m_datas()) {
        if (row.m_restype() == kind && (!best || row.m_level() > best->m_level())) best = &row;
    }
    return best;
}

void addMine(const SampleTables& tables, std::uint32_t kind, std::uint32_t x, std::uint32_t y, World& world) {
    const auto* row = mineRow(tables, kind);
    if (!row) return;
    auto& mine = world.mines.emplace_back();
    *mine.mutable_m_pos() = squareView(x, y, std::max(1u, row->m_size()));
    mine.set_m_etype(MsgProto::WorldMine::E_Free);
    mine.set_m_umineid(++world.lastMineId);
    mine.set_m_utableid(row->m_resid());
    mine.set_m_hp(row->m_defhp());
    mine.set_m_owner(MsgProto::E_None);
}

// The dungeon's first kill went to the enemy commander a day before the server started; its grade S and the first
// kills of its monsters are still to be won.
void addDungeon(const SampleTables& tables, std::uint64_t unixNow, World& world) {
    const TableProto::resources* row = nullptr;
    for (const auto& candidate : tables.resources().m_datas()) {
        if (candidate.m_resid() == SampleWorld::kDungeonRow) row = &candidate;
    }
    if (!row) return;
    auto& npc = world.npcs.emplace_back();
    *npc.mutable_m_pos() = squareView(SampleWorld::kDungeonX, SampleWorld::kDungeonY, std::max(1u, row->m_size()));
    npc.set_m_unpcid(SampleWorld::kDungeonNpcId);
    npc.set_m_utableid(row->m_resid());
    npc.set_m_owner(MsgProto::E_None);
    auto& dungeon = world.dungeon;
    dungeon.npcId = SampleWorld::kDungeonNpcId;
    dungeon.tableId = row->m_resid();
    dungeon.x = SampleWorld::kDungeonX;
    dungeon.y = SampleWorld::kDungeonY;
    const Commander& holder = *Commanders::find(Commanders::kEnemyRoleId);
    constexpr std::uint64_t kDay = 24 * 3600;
    dungeon.firstKill = FirstHolder{holder.roleId, holder.name, holder.avatar,
                                    static_cast<std::uint32_t>(unixNow > kDay ? unixNow - kDay : 0)};
}

// The relic stands alone; the super mine is the guild's, with two members' armies gathering there.
void addRelicAndSuperMine(const SampleTables& tables, double now, World& world) {
    const auto rowOf = [&tables](std::uint32_t id) -> const TableProto::resources* {
        for (const auto& row : tables.resources().m_datas()) {
            if (row.m_resid() == id) return &row;
        }
        return nullptr;
    };
    if (const auto* row = rowOf(SampleWorld::kRelicRow)) {
        auto& relic = world.npcs.emplace_back();
        *relic.mutable_m_pos() = squareView(SampleWorld::kRelicX, SampleWorld::kRelicY, std::max(1u, row->m_size()));
        relic.set_m_unpcid(SampleWorld::kRelicNpcId);
        relic.set_m_utableid(row->m_resid());
        relic.set_m_owner(MsgProto::E_None);
    }
    const auto* row = rowOf(SampleWorld::kSuperMineRow);
    if (!row) return;
    auto& super = world.superMine;
    super.mineId = ++world.lastMineId;
    super.since = now;
    super.stock = SampleWorld::kSuperMineStock;
    struct Occupant {
        std::uint32_t roleId;
        std::uint32_t armyId;
        std::uint32_t soldiers;
        float speed;
        double minutesAgo;
    };
    constexpr Occupant kOccupants[] = {{Commanders::kMemberRoleId, 70001, 600, 3600, 10},
                                       {Commanders::kOfficerRoleId, 70002, 450, 2700, 4}};
    constexpr std::uint32_t kLoadPerSoldier = 10;
    constexpr std::uint32_t kOccupantStay = 4 * 3600;
    for (const auto& occupant : kOccupants) {
        const Commander& owner = *Commanders::find(occupant.roleId);
        auto& army = super.armies.emplace_back();
        army.joinedAt = now - occupant.minutesAgo * 60;
        army.staySeconds = kOccupantStay;
        army.info.set_m_role_id(owner.roleId);
        army.info.set_m_role_avatar(owner.avatar);
        army.info.set_m_role_name(owner.name);
        army.info.set_m_armyid(occupant.armyId);
        army.info.set_m_soldier_cnt(occupant.soldiers);
        army.info.set_m_soldier_weight(occupant.soldiers * kLoadPerSoldier);
        army.info.set_m_collect_speed(occupant.speed);
    }
    auto& mine = world.mines.emplace_back();
    *mine.mutable_m_pos() = squareView(SampleWorld::kSuperMineX, SampleWorld::kSuperMineY, std::max(1u, row->m_size()));
    mine.set_m_etype(MsgProto::WorldMine::E_Free);
    mine.set_m_umineid(super.mineId);
    mine.set_m_utableid(row->m_resid());
    mine.set_m_hp(SampleWorld::kSuperMineStock);
    mine.set_m_owner(MsgProto::E_None);
    mine.set_m_guildid(SampleGuild::kId);
    setText(mine.mutable_m_guild_short_name(), SampleGuild::kShortName);
    mine.set_m_collect_all_speed(super.totalSpeed());
}

// Two bookmarks the player made before: the enemy's city and the food field beside the city.
void seedBookmarks(World& world) {
    const auto add = [&world](std::uint32_t x, std::uint32_t y, const char* comment, MsgProto::EFavoriteType type) {
        auto& mark = world.favorites.emplace_back();
        mark.mutable_m_pos()->set_m_x(x);
        mark.mutable_m_pos()->set_m_y(y);
        mark.set_m_comment(comment);
        mark.set_m_efavoritetype(type);
    };
    add(607, 597, "Vega Bastion", MsgProto::eFavoriteType_hostile);
    add(603, 596, "Food field", MsgProto::eFavoriteType_follow);
}

struct SampleBuilding {
    std::uint32_t id;
    std::uint32_t row;
    std::uint32_t x;
    std::uint32_t y;
    std::uint32_t size;
    std::uint32_t value;
    std::uint32_t nearby;
};

}  // namespace

// ---- The model ----

TileRect TileRect::of(const MsgProto::WorldView& view) {
    const std::int64_t fromX = view.m_pos_from().m_x();
    const std::int64_t fromY = view.m_pos_from().m_y();
    const std::int64_t toX = view.m_pos_to().m_x();
    const std::int64_t toY = view.m_pos_to().m_y();
    return {std::min(fromX, toX), std::min(fromY, toY), std::abs(fromX - toX) + 1, std::abs(fromY - toY) + 1};
}

MsgProto::WorldView squareView(std::uint32_t x, std::uint32_t y, std::uint32_t size) {
    MsgProto::WorldView view;
    view.mutable_m_pos_from()->set_m_x(x);
    view.mutable_m_pos_from()->set_m_y(y);
    view.mutable_m_pos_to()->set_m_x(x + size - 1);
    view.mutable_m_pos_to()->set_m_y(y + size - 1);
    return view;
}

bool World::occupied(const TileRect& rect) const {
    const auto any = [&rect](const auto& list) {
        return std::any_of(list.begin(), list.end(),
                           [&rect](const auto& element) { return TileRect::of(element.m_pos()).meets(rect); });
    };
    return any(cities) || any(mines) || any(towers) || any(bosses) || any(builds) || any(planets) || any(npcs) ||
           any(kings);
}

void World::fillWindow(const TileRect& window, MsgProto::MsgS2CAckDstView& answer) const {
    const auto copy = [&window](const auto& list, auto* out) {
        for (const auto& element : list) {
            if (TileRect::of(element.m_pos()).meets(window)) *out->Add() = element;
        }
    };
    copy(cities, answer.mutable_m_citys());
    copy(mines, answer.mutable_m_mines());
    copy(towers, answer.mutable_m_tower());
    copy(bosses, answer.mutable_m_boss());
    copy(builds, answer.mutable_m_build());
    copy(planets, answer.mutable_m_planets());
    copy(npcs, answer.mutable_m_npcs());
    copy(kings, answer.mutable_m_kingcity());
    for (const auto& [id, march] : marches) {
        if (lineMeets(march.army.m_move(), window)) *answer.add_m_armys() = march.army.m_move();
    }
}

bool lineMeets(const MsgProto::WorldArmy& army, const TileRect& rect) {
    // The segment is clipped against the rectangle's closed box (Liang and Barsky): it meets it when some part
    // of it is left after the four edges.
    const double x0 = army.m_view_from().m_pos_from().m_x();
    const double y0 = army.m_view_from().m_pos_from().m_y();
    const double dx = army.m_view_to().m_pos_from().m_x() - x0;
    const double dy = army.m_view_to().m_pos_from().m_y() - y0;
    double low = 0;
    double high = 1;
    const auto clip = [&low, &high](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > high) return false;
            low = std::max(low, r);
        } else {
            if (r < low) return false;
            high = std::min(high, r);
        }
        return true;
    };
    const double left = static_cast<double>(rect.x);
    const double top = static_cast<double>(rect.y);
    return clip(-dx, x0 - left) && clip(dx, left + static_cast<double>(rect.w) - x0) && clip(-dy, y0 - top) &&
           clip(dy, top + static_cast<double>(rect.h) - y0);
}

// ---- The neighbourhood ----

void SampleWorld::build(const SampleTables& tables, const MsgProto::RoleCity& own, std::uint64_t unixNow,
                        World& world) {
    world = World();
    auto& mine = world.cities.emplace_back();
    *mine.mutable_m_pos() = own.m_pos();
    mine.set_m_ucityid(own.m_ucityid());
    mine.set_m_uroleid(own.m_uroleid());
    // The player's city stands at the level of the main base, as the home base shows it.
    mine.set_m_utableid(own.m_utableid());
    mine.set_m_slevel(own.m_utableid());
    *mine.mutable_m_strname() = own.m_strname();
    mine.set_m_owner(MsgProto::E_self);
    mine.set_m_headicon(own.m_avatar());

    world.cities.push_back(city(Commanders::kEnemyRoleId, kEnemyCityId, "Vega Bastion", 607, 597, MsgProto::E_enermy));
    world.cities.push_back(
        city(Commanders::kMemberRoleId, kMemberCityId, "Lyra Haven", 594, 603, MsgProto::E_guild_mem));
    world.cities.push_back(city(Commanders::kLoneRoleId, kLoneCityId, "Orion Gate", 612, 606, MsgProto::E_enermy));
    // The guild's two further members live farther out; the mini map shows their cities.
    world.cities.push_back(
        city(Commanders::kOfficerRoleId, SampleGuild::kOfficerCityId, "Vosk Station", 452, 731, MsgProto::E_guild_mem));
    world.cities.push_back(
        city(Commanders::kPilotRoleId, SampleGuild::kPilotCityId, "Solen Reach", 748, 512, MsgProto::E_guild_mem));

    // Metal, particles, crystal and gold, then a metal mine farther east.
    addMine(tables, 1, 603, 596, world);
    addMine(tables, 2, 597, 597, world);
    addMine(tables, 3, 604, 604, world);
    addMine(tables, 4, 598, 607, world);
    addMine(tables, 1, 621, 601, world);

    // Tower 2 of the turret table watches over world boss 1 (3 x 3 tiles).
    auto& tower = world.towers.emplace_back();
    *tower.mutable_m_pos() = squareView(610, 590, 2);
    tower.set_m_gid(1);
    tower.set_m_tid(2);
    tower.set_m_owner(MsgProto::E_None);
    tower.set_m_is_live(true);
    auto& boss = world.bosses.emplace_back();
    *boss.mutable_m_pos() = squareView(613, 591, 3);
    boss.set_m_gid(1);
    boss.set_m_tid(1);
    boss.set_m_hp(800000);
    boss.set_m_is_live(true);

    auto& planet = world.planets.emplace_back();
    *planet.mutable_m_pos() = squareView(590, 596, 2);
    planet.set_m_tableid(1);
    planet.set_m_hp(3);

    *world.kings.emplace_back().mutable_m_pos() =
        squareView(SampleWorld::kCapitalX, SampleWorld::kCapitalY, SampleWorld::kCapitalSize);

    addRelicAndSuperMine(tables, static_cast<double>(unixNow), world);
    addDungeon(tables, unixNow, world);
    seedBookmarks(world);

    // A fortress (range 11) and a damaged banner (range 5) whose territories overlap by two columns.
    constexpr SampleBuilding kBuildings[] = {{1, 20001, 588, 606, 3, 10000, 2}, {2, 20601, 595, 609, 1, 1200, 1}};
    for (const auto& sample : kBuildings) {
        auto& building = world.builds.emplace_back();
        *building.mutable_m_pos() = squareView(sample.x, sample.y, sample.size);
        building.set_m_bid(sample.id);
        building.set_m_tid(sample.row);
        building.set_m_owner_id(kGuildId);
        building.set_m_bstate(MsgProto::gbs_ok);
        building.set_m_cur_bval(sample.value);
        building.set_m_friend_type(MsgProto::E_guild_mem);
        building.add_m_nearby_pids(sample.nearby);
        building.set_m_holder_type(MsgProto::E_None);
        building.set_m_is_active(true);
        setText(building.mutable_m_guild_short_name(), kGuildTag);
    }
    Reports::seed(world, own, unixNow);
}

namespace {

class WorldFeature {
public:
    explicit WorldFeature(SampleServer& server) : m_server(server) {}

    // The elements and marches of the window, however large (the answer holds no more than the world has); a
    // window reaching past the map's edge is cut at it.
    void answerWindow(const MsgProto::MsgC2SReqDstView& request) {
        const std::int64_t x = std::min<std::int64_t>(request.m_dst_x(), SampleWorld::kTiles);
        const std::int64_t y = std::min<std::int64_t>(request.m_dst_y(), SampleWorld::kTiles);
        const TileRect window{x, y, std::min(std::int64_t{request.m_w()}, SampleWorld::kTiles - x),
                              std::min(std::int64_t{request.m_h()}, SampleWorld::kTiles - y)};
        MsgProto::MsgS2CAckDstView answer;
        answer.set_m_dst_x(request.m_dst_x());
        answer.set_m_dst_y(request.m_dst_y());
        refreshCountdowns();
        world().fillWindow(window, answer);
        showGuildsAsNow(answer);
        m_server.send(answer);
        // The map's first window is a visit; the windows of its scrolling are not.
        if (!world().playerOnMap) {
            world().playerOnMap = true;
            noteWorldVisit(m_server);
        }
    }

    // Moves the player's city onto the 2 x 2 tiles at the position: refused (nothing sent) over any element, in
    // the land closed to moving cities, off the map, while a march is out or when the price cannot be paid.
    void transfer(const MsgProto::MsgC2SReqTrasferCity& request) {
        if (!request.has_m_pos()) return;
        // Wide enough that no position the client may send wraps round past the map's edge.
        const std::int64_t x = request.m_pos().m_x();
        const std::int64_t y = request.m_pos().m_y();
        if (x + kCitySize > SampleWorld::kTiles || y + kCitySize > SampleWorld::kTiles) return;
        const TileRect target{x, y, kCitySize, kCitySize};
        auto& c = city();
        auto* own = ownCity();
        if (!own || !world().marches.empty() || world().occupied(target) || closedToCities(target)) return;
        PlayerUpdate updates;
        if (!pay(request.m_costtype(), updates)) return;

        Notice gone;
        gone.set_m_reson(Notice::cr_city_del);
        *gone.mutable_m_city() = *own;
        *own->mutable_m_pos() = squareView(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), kCitySize);
        *c.mutable_m_pos() = own->m_pos();
        Notice arrived;
        arrived.set_m_reson(Notice::cr_city_new);
        *arrived.mutable_m_city() = *own;
        updates.add(Update::E_updata_city_pos, c.m_pos());
        m_server.send(gone);
        m_server.send(arrived);
        updates.send(m_server);
    }

    // A scout mark lasts its sign time; once it has run out the city, tower or building shows none.
    void tick() {
        const auto now = nowSeconds();
        for (auto& one : world().cities) expire(one, Notice::cr_invest_city, now);
        for (auto& one : world().towers) expire(one, Notice::cr_invest_tower, now);
        for (auto& one : world().builds) expire(one, Notice::cr_invest_gbuild, now);
    }

private:
    // The cities, guild buildings and the super mine under the guilds that hold them now, by their current short
    // names.
    void showGuildsAsNow(MsgProto::MsgS2CAckDstView& answer) const {
        const GuildModel& guild = *m_server.state().guild;
        for (auto& city : *answer.mutable_m_citys()) {
            const auto badge = SampleGuilds::badgeOf(guild, city.m_uroleid());
            city.set_m_gid(badge.id);
            city.set_m_guild_short_name(badge.shortName);
        }
        for (auto& building : *answer.mutable_m_build()) {
            if (const GuildModel* owner = SampleGuilds::keptGuild(guild, building.m_owner_id()))
                building.set_m_guild_short_name(owner->shortName);
        }
        for (auto& mine : *answer.mutable_m_mines()) {
            if (const GuildModel* holder = SampleGuilds::keptGuild(guild, mine.m_guildid()))
                mine.set_m_guild_short_name(holder->shortName);
        }
    }

    template <typename Element>
    void expire(Element& element, Notice::ChgReson reason, std::uint32_t now) {
        if (element.m_reportid() == 0 || element.m_invest_time().m_dsttime() > now) return;
        element.set_m_reportid(0);
        element.set_m_invest_result(false);
        element.clear_m_invest_time();
        Notice notice;
        notice.set_m_reson(reason);
        if constexpr (std::is_same_v<Element, MsgProto::WorldCity>) *notice.mutable_m_city() = element;
        if constexpr (std::is_same_v<Element, MsgProto::WorldTower>) *notice.mutable_m_tower() = element;
        if constexpr (std::is_same_v<Element, MsgProto::WorldBuild>) *notice.mutable_m_build() = element;
        m_server.send(notice);
    }

    // Marks and marches say how many seconds they have left as of the answer, and marches where they are.
    void refreshCountdowns() {
        const auto now = nowSeconds();
        const auto left = [now](MsgProto::TimeInfo& time) {
            time.set_m_leftsecond(time.m_dsttime() > now ? time.m_dsttime() - now : 0);
        };
        for (auto& one : world().cities) left(*one.mutable_m_invest_time());
        for (auto& one : world().towers) left(*one.mutable_m_invest_time());
        for (auto& one : world().builds) left(*one.mutable_m_invest_time());
        for (auto& [id, march] : world().marches) stampMarch(march, m_server.clock().unixSeconds());
    }

    bool closedToCities(const TileRect& target) const {
        for (const auto& row : m_server.tables().specialMap().m_datas()) {
            if (row.m_id() != kNoTransferRow) continue;
            const std::int64_t origin = row.m_origin_size() > 0 ? row.m_origin(0) : 0;
            return target.meets({origin, origin, row.m_longness(), row.m_width()});
        }
        return false;
    }

    // One transfer goods from the bag, or the shop's gold price of it.
    bool pay(std::uint32_t costType, PlayerUpdate& updates) {
        auto& c = city();
        if (costType == kPayWithGoods) {
            auto* items = c.mutable_m_bag()->mutable_m_items();
            for (int i = 0; i < items->size(); ++i) {
                auto& pair = *items->Mutable(i);
                if (pair.m_ukey() != kTransferGoods || pair.m_uvalue() == 0) continue;
                pair.set_m_uvalue(pair.m_uvalue() - 1);
                updates.add(Update::E_Item, pair);
                if (pair.m_uvalue() == 0) items->DeleteSubrange(i, 1);
                return true;
            }
            return false;
        }
        if (costType != kPayWithGold) return false;
        for (const auto& row : m_server.tables().shop().m_datas()) {
            if (row.m_id() != kTransferGoods) continue;
            auto& role = *m_server.state().player->mutable_m_role();
            if (role.m_gold() < row.m_price()) return false;
            role.set_m_gold(role.m_gold() - row.m_price());
            c.set_m_gold(role.m_gold());
            updates.addNumber(Update::E_Gold, role.m_gold());
            return true;
        }
        return false;
    }

    MsgProto::WorldCity* ownCity() {
        for (auto& one : world().cities) {
            if (one.m_ucityid() == city().m_ucityid()) return &one;
        }
        return nullptr;
    }
    World& world() { return *m_server.state().world; }
    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }
    std::uint32_t nowSeconds() const { return static_cast<std::uint32_t>(m_server.clock().unixNow()); }

    SampleServer& m_server;
};

}  // namespace

void installWorld(SampleServer& server) {
    auto feature = std::make_shared<WorldFeature>(server);
    server.onRequest<MsgProto::MsgC2SReqDstView>(
        [feature](const MsgProto::MsgC2SReqDstView& request) { feature->answerWindow(request); });
    server.onRequest<MsgProto::MsgC2SReqLeaveWorld>(
        [&server](const MsgProto::MsgC2SReqLeaveWorld&) { server.state().world->playerOnMap = false; });
    server.onRequest<MsgProto::MsgC2SReqTrasferCity>(
        [feature](const MsgProto::MsgC2SReqTrasferCity& request) { feature->transfer(request); });
    server.onTick([feature] { feature->tick(); });
    installMarches(server);
}

}  // namespace sample
