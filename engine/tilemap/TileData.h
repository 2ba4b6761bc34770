// Decodes the tile numbers of a map layer as the Tiled editor writes them: comma-separated text, or base64 of
// little-endian 32-bit numbers, plain or compressed with zlib or gzip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::tiledata {

// The flip bits that the editor keeps in a number's top bits; the rest names the tile.
inline constexpr std::uint32_t kFlippedHorizontally = 0x80000000u;
inline constexpr std::uint32_t kFlippedVertically = 0x40000000u;
inline constexpr std::uint32_t kFlippedDiagonally = 0x20000000u;
inline constexpr std::uint32_t kRotatedHexagonal = 0x10000000u;
inline constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;

// Each fills `out` with exactly `count` numbers; false, with the reason in `problem`, on bad input or another
// count. `compression` is "", "zlib" or "gzip".
bool readCsv(std::string_view text, std::size_t count, std::vector<std::uint32_t>& out, std::string& problem);
bool readBase64(std::string_view text, std::string_view compression, std::size_t count, std::vector<std::uint32_t>& out,
                std::string& problem);

// The writer's side, for tools and tests: base64 without line breaks, zlib at the best compression.
std::string encodeBase64(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> compressZlib(const std::vector<std::uint32_t>& numbers);

}  // namespace engine::tiledata
