// The world map of the local server: the elements standing on its 1200 x 1200 tiles, kept in the form the
// protocol sends them, and the player's marches with the leg each one travels. A fixed, seeded neighbourhood
// round the player's city fills it (WorldFeature.cpp); marches change it when they arrive (WorldMarches.cpp).
// Read and changed under the server's lock, like the rest of the server's state.
#pragma once

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <map>
#include <vector>

#include "server/Commanders.h"

namespace sample {

class SampleServer;
class SampleTables;

// A rectangle of tiles; a tile lies in it when x <= tile.x < x + w and y <= tile.y < y + h.
struct TileRect {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t w = 0;
    std::int64_t h = 0;

    // The footprint of a view: from its first corner to its opposite one, both included.
    static TileRect of(const MsgProto::WorldView& view);
    bool meets(const TileRect& other) const {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
    }
    bool holds(std::int64_t tileX, std::int64_t tileY) const {
        return x <= tileX && tileX < x + w && y <= tileY && tileY < y + h;
    }
};

// The view of a square of `size` tiles whose first corner is (x, y).
MsgProto::WorldView squareView(std::uint32_t x, std::uint32_t y, std::uint32_t size);

// What a march goes to do at its target.
enum class Errand { attack, gather, found, occupy, scout, explore };

// One march of the player. It travels one leg at a time: out to the target, a stay there (gathering, holding,
// exploring) and back home. A leg runs from `legStart` to `legEnd` (Unix seconds on the server's clock, with their
// fractions, so that the client's ship is placed where the march is) along the line between the two views;
// `legFrom` is the share of that line already behind when the leg began, which is more than 0 after a speed-up or
// for a march that turned round on its way out.
struct March {
    MsgProto::RoleArmy army;
    Errand errand = Errand::attack;
    double legStart = 0;
    double legEnd = 0;
    double legFrom = 0;
    // The whole way at the march's own pace, in seconds.
    std::uint32_t tripSeconds = 0;
    // The resource kind of a mine that the march founds on an empty tile.
    std::uint32_t foundKind = 0;
};

struct World {
    std::vector<MsgProto::WorldCity> cities;
    std::vector<MsgProto::WorldMine> mines;
    std::vector<MsgProto::WorldTower> towers;
    std::vector<MsgProto::WorldBoss> bosses;
    std::vector<MsgProto::WorldBuild> builds;
    std::vector<MsgProto::WorldPlanet> planets;
    std::map<std::uint32_t, March> marches;
    std::uint32_t lastArmyId = 0;
    std::uint32_t lastReportId = 0;
    std::uint32_t lastMineId = 0;

    // The element whose footprint holds the tile, or null.
    template <typename Element>
    static Element* at(std::vector<Element>& list, std::int64_t x, std::int64_t y) {
        for (auto& element : list) {
            if (TileRect::of(element.m_pos()).holds(x, y)) return &element;
        }
        return nullptr;
    }
    // Whether any element's footprint meets the rectangle.
    bool occupied(const TileRect& rect) const;
    // Everything whose footprint meets the window, and the marches whose line crosses it.
    void fillWindow(const TileRect& window, MsgProto::MsgS2CAckDstView& answer) const;
};

// The line of a march between the first corners of its two views meets the rectangle.
bool lineMeets(const MsgProto::WorldArmy& army, const TileRect& rect);

// The neighbourhood that the world starts with, the same at every start (WorldFeature.cpp).
namespace SampleWorld {

constexpr std::int64_t kTiles = 1200;
// The player's guild, which owns the two linked guild buildings and one of the cities.
constexpr std::uint32_t kGuildId = Commanders::kOwnGuildId;
constexpr const char* kGuildTag = Commanders::kOwnGuildTag;
// The cities of the other commanders (Commanders.h): an enemy's, a guild member's, a second enemy's.
constexpr std::uint32_t kEnemyCityId = 20002;
constexpr std::uint32_t kMemberCityId = 20003;
constexpr std::uint32_t kLoneCityId = 20004;

// Fills the world round the player's city (`city`, as the login hands it over) at `unixNow`.
void build(const SampleTables& tables, const MsgProto::RoleCity& city, std::uint64_t unixNow, World& world);

}  // namespace SampleWorld

// Writes the march's time and speed as of `now` (Unix seconds) into its record (WorldMarches.cpp).
void stampMarch(March& march, double now);

// March speed-up goods used on a march (ItemFeature.cpp asks). The march's time left shrinks by that many
// ten-thousandths, and the client is told; false when the player has no such march on its way.
namespace Marches {
bool speedUp(SampleServer& server, std::uint32_t armyId, std::uint32_t tenThousandths);
}  // namespace Marches

}  // namespace sample
