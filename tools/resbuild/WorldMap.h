// Writes the world's tile map, WorldMap1.tmx, with its two sheets: a file that the Tiled editor opens, of 1200 x
// 1200 isometric tiles of 256 x 128 in the layers "ground" (terrain, a seeded pattern) and "range" (territory
// outlines, empty until the game draws them). The terrain tiles are drawn from art/worldmap/ground_*.svg; the 32
// outline tiles are drawn here, since each follows from its place on a territory's border.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace resbuild {

bool buildWorldMap(const std::filesystem::path& source, const std::filesystem::path& target);

// The terrain's tile numbers, row by row (first number 1, `kinds` terrain tiles); the same for the same seed.
std::vector<std::uint32_t> worldGround(int width, int height, int kinds, std::uint64_t seed);

}  // namespace resbuild
