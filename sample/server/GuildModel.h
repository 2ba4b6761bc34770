// What the local server keeps of the player's guild while it runs, beside the fixed record of SampleGuild.h: one
// member per part of the guild that requests change. Read and changed under the server's lock.
#pragma once

#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <vector>

namespace sample {

// The guild's treasury and its buildings: one entry per building type with its placed instances (the world map's
// guild buildings are the same instances), and the super mines it holds.
struct GuildBuildingsState {
    std::uint64_t food = 0;
    std::uint64_t iron = 0;
    std::uint64_t crystal = 0;
    std::uint32_t score = 0;
    std::vector<MsgProto::GuildBuild> builds;
    std::vector<MsgProto::GuildSuperMineInfo> mines;
    std::uint32_t lastPlacedId = 0;
};

struct GuildModel {
    GuildBuildingsState buildings;
};

}  // namespace sample
