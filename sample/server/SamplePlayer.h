// The one player of the local server, as the login snapshot hands it over: a base some way into the game, its
// buildings, resources, soldiers, goods, research, talents and tasks all taken from rows of the sample tables.
#pragma once

#include <cstdint>
#include <map>

namespace MsgProto {
class MsgS2CAckRoleInfo;
}

namespace sample {

class SampleTables;

namespace SamplePlayer {

constexpr std::uint32_t kRoleId = 10001;
constexpr std::uint32_t kCityId = 20001;
// The main building type; the sample city has it below the table's top, so that there is an upgrade to try.
constexpr std::uint32_t kMainBaseType = 100;
constexpr std::uint64_t kFood = 420000;
constexpr std::uint64_t kIron = 250000;
constexpr std::uint64_t kCrystal = 84000;
constexpr std::uint32_t kGold = 2680;
// Soldiers one march may take.
constexpr std::uint32_t kTroopsPerMarch = 1000;
// Marches that may be out at once, a planet's exploration aside: the queue overview counts them against it, and the
// server refuses one more (WorldMarches.cpp).
constexpr std::uint32_t kMarchesAtOnce = 3;

// The sample city: the level of every building the player has built. Every other type of the building table
// stands as a locked slot, either free to build (its unlock level of the main base is reached) or still out of reach.
const std::map<std::uint32_t, std::uint32_t>& cityLevels();

// The snapshot, its countdowns stated as left at `unixNow`.
void build(const SampleTables& tables, std::uint64_t unixNow, MsgProto::MsgS2CAckRoleInfo& snapshot);

}  // namespace SamplePlayer

}  // namespace sample
