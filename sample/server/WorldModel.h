// The world map of the local server: the elements standing on its 1200 x 1200 tiles, kept in the form the
// protocol sends them, and the player's marches with the leg each one travels. A fixed, seeded neighbourhood
// round the player's city fills it (WorldFeature.cpp); marches change it when they arrive (WorldMarches.cpp).
// Read and changed under the server's lock, like the rest of the server's state.
#pragma once

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/Commanders.h"
#include "server/Reports.h"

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

// What a march goes to do at its target; joining gathers at the guild's super mine beside other armies;
// reinforcing stands in a guild member's city; a rally's army waits for its team fight (GuildRallyFeature.cpp).
enum class Errand { attack, gather, found, occupy, scout, explore, join, reinforce, rally };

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
    // How long the march gathers at a mine; 0 for the usual stay.
    std::uint32_t gatherSeconds = 0;
};

// A relic fight: waves of kRelicWaveSeconds from `start` (Unix seconds; negative while none has begun), and the
// player's inspirations in it.
constexpr std::int64_t kRelicWaveSeconds = 20;
struct RelicFight {
    std::int64_t start = -1;
    std::uint32_t waves = 0;
    std::uint32_t inspirations = 0;
    // 0 until the player inspires in this fight.
    std::uint64_t lastInspire = 0;
    std::uint32_t teamFightId = 0;
};

// The wave that a moment falls in, counted from 1 at the fight's start; 0 for a moment before the start.
std::int64_t relicWave(std::int64_t start, std::int64_t at);
// The fight runs while its wave is one of its waves.
bool relicRunning(const RelicFight& fight, std::int64_t now);
// Once per wave of a running fight; an inspiration before this fight's start counts as none.
bool mayInspire(const RelicFight& fight, std::int64_t now);

// One army at the guild's super mine: gathering at `speed` units an hour since `joinedAt`, for `staySeconds`.
struct SuperMineArmy {
    MsgProto::SuperMineArmyInfo info;
    double joinedAt = 0;
    std::uint32_t staySeconds = 0;
};

// The super mine of the player's guild: its stock was `stock` at `since` and falls by the armies' speeds.
struct SuperMine {
    std::uint32_t mineId = 0;
    double since = 0;
    double stock = 0;
    std::vector<SuperMineArmy> armies;

    float totalSpeed() const;
    // The stock left at `now`, never below 0.
    double stockAt(double now) const;
    // Counts the stock up to `now`, so that a change of the armies' speeds starts from there.
    void rebase(double now);
};

// Who first did something in a dungeon: beat it or one of its monsters, or beat it with grade S.
struct FirstHolder {
    std::uint32_t roleId = 0;
    std::string name;
    std::uint32_t avatar = 0;
    std::uint32_t time = 0;
};

// The player's best against one monster: how often it was beaten, the grade (EKillLevel) and the score.
struct MonsterRecord {
    std::uint32_t wins = 0;
    std::uint32_t grade = 0;
    std::uint32_t score = 0;
};

// The grade of the player's latest win over a monster beaten `wins` times so far, this win included: B the first
// time, A the second, S from the third; and the score that the grade earns against a monster of that level.
std::uint32_t pveGrade(std::uint32_t wins);
std::uint32_t pveScore(std::uint32_t grade, std::uint32_t monsterLevel);

// The neighbourhood's dungeon: where it stands, which of its monsters the player has beaten, and the first
// holders of the dungeon and of each monster (by monster id).
struct Dungeon {
    std::uint32_t npcId = 0;
    std::uint32_t tableId = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::map<std::uint32_t, MonsterRecord> beaten;
    std::optional<FirstHolder> firstKill;
    std::optional<FirstHolder> firstS;
    std::map<std::uint32_t, FirstHolder> monsterFirstKill;
    std::map<std::uint32_t, FirstHolder> monsterFirstS;
};

struct World {
    std::vector<MsgProto::WorldCity> cities;
    std::vector<MsgProto::WorldMine> mines;
    std::vector<MsgProto::WorldTower> towers;
    std::vector<MsgProto::WorldBoss> bosses;
    std::vector<MsgProto::WorldBuild> builds;
    std::vector<MsgProto::WorldPlanet> planets;
    std::vector<MsgProto::WorldNpc> npcs;
    // The king's castle, the galaxy's capital.
    std::vector<MsgProto::WorldKingBuild> kings;
    std::map<std::uint32_t, March> marches;
    // The player's bookmarks, kept while the server runs.
    std::vector<MsgProto::Favorite> favorites;
    SuperMine superMine;
    RelicFight relic;
    Dungeon dungeon;
    // Hostile marches on their way to the player's city, each removed when it arrives.
    std::vector<MsgProto::Intelligence> warnings;
    // The player's reports (ReportFeature.cpp).
    ReportBook reports;
    // The player's client shows the world map: from its first window after the login or after leaving the map.
    bool playerOnMap = false;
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
// The relic (resources row 701) and the guild's super mine (resources row 801), 2 x 2 tiles each, stand beside the
// player's city, in sight when the world map opens there.
constexpr std::uint32_t kRelicRow = 701;
constexpr std::uint32_t kRelicNpcId = 1;
constexpr std::uint32_t kRelicX = 602, kRelicY = 600;
constexpr std::uint32_t kSuperMineRow = 801;
constexpr std::uint32_t kSuperMineX = 602, kSuperMineY = 604;
constexpr std::uint32_t kSuperMineStock = 120000;
// The king's castle (4 x 4 tiles), just out of sight when the world map opens at the player's city.
constexpr std::uint32_t kCapitalX = 593, kCapitalY = 594, kCapitalSize = 4;
// The dungeon (resources and dungeons row 601, 2 x 2 tiles), whose first kill another commander holds.
constexpr std::uint32_t kDungeonRow = 601;
constexpr std::uint32_t kDungeonNpcId = 2;
constexpr std::uint32_t kDungeonX = 593, kDungeonY = 590;

// Fills the world round the player's city (`city`, as the login hands it over) at `unixNow`.
void build(const SampleTables& tables, const MsgProto::RoleCity& city, std::uint64_t unixNow, World& world);

}  // namespace SampleWorld

// Writes the march's time and speed as of `now` (Unix seconds) into its record (WorldMarches.cpp).
void stampMarch(March& march, double now);

// The player's bookmarks (BookmarkFeature.cpp): a new one is refused when the list is full or when its position is
// already marked under its kind; a removal takes every bookmark at each position, of any kind.
namespace Bookmarks {
// A comment as a bookmark keeps it: its first 24 characters, cut at a character's end.
std::string comment(const std::string& text);
// What the server keeps of a bookmark the client asks for: its tile, kind and comment, nothing else it carries.
MsgProto::Favorite kept(const MsgProto::Favorite& asked);
enum class Added { added, full, alreadyMarked };
Added add(std::vector<MsgProto::Favorite>& list, const MsgProto::Favorite& mark, std::uint32_t limit);
// The positions that had a bookmark, each once, in the request's order.
std::vector<MsgProto::WorldPos> remove(std::vector<MsgProto::Favorite>& list,
                                       const std::vector<MsgProto::WorldPos>& positions);
}  // namespace Bookmarks

// Search kinds of the world search (MineFeature.cpp): the nearest free mine of the four resources or the
// nearest enemy city to the tile, by the distance between their first corners; nothing for another kind or when
// none stands on the map.
namespace WorldSearch {
constexpr std::uint32_t kFreeMine = 1;
constexpr std::uint32_t kEnemyCity = 2;
const MsgProto::WorldView* nearest(const World& world, const SampleTables& tables, std::uint32_t kind,
                                   std::int64_t fromX, std::int64_t fromY);
}  // namespace WorldSearch

// March speed-up goods used on a march (ItemFeature.cpp asks). The march's time left shrinks by that many
// ten-thousandths, and the client is told; false when the player has no such march on its way.
namespace Marches {
bool speedUp(SampleServer& server, std::uint32_t armyId, std::uint32_t tenThousandths);

// Whether the player already has as many marches out as the queue of marches holds (a planet's exploration
// aside), so that no other may set out.
bool queueFull(SampleServer& server);

// The armies of a team fight, each carrying the fight's id (GuildRallyFeature.cpp). The player's army leaves the
// city with the soldiers and waits there (the leader's) or goes to the leader's city `gathering` and waits there
// (a member's); the leader's waits `seconds`, the rally time. The army id, or 0 when the soldiers are not at home
// or the queue of marches is full.
std::uint32_t joinRally(SampleServer& server, const std::vector<MsgProto::RoleSoldier>& soldiers,
                        std::uint32_t teamFightId, const MsgProto::WorldView* gathering, double seconds = 0);
// Whether the army has reached the place where its rally gathers.
bool waitsInRally(SampleServer& server, std::uint32_t armyId);
// The rally sets out: the army marches from where it waits to the target, fights there and comes home.
bool rallyMarches(SampleServer& server, std::uint32_t armyId, const MsgProto::WorldView& target);
// The army leaves its rally and comes home.
bool leaveRally(SampleServer& server, std::uint32_t armyId);
// An army of the player's sets out to gather at the free mine nearest the city, as a march that the player sent
// from the tile menu would, and stays there `seconds`: up to `most` soldiers of the kind the city holds most of.
// False when there is no such mine or no soldier at home.
bool gatherAtNearestMine(SampleServer& server, std::uint32_t most, std::uint32_t seconds);
}  // namespace Marches

}  // namespace sample
