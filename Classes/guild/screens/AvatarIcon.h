// A player's head in a guild row (the stationed armies, the history, the rally room): the picture of the avatar's
// player-image row, masked round and centred in its holder ("panel_icon"). The pictures are found as the world
// popups find theirs.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

namespace AvatarIcon {

constexpr float kScale = 0.6f;

// A picture's sprite frame: the name itself when the sheets hold a frame of that name (rows may name one with its
// folder), else the frame the short name stands for.
std::string imagePath(const std::string& name);
// Puts the picture, masked round, centred in the holder at `scale`; false (and nothing put) without a picture.
bool putMasked(engine::Node& holder, const std::string& picture, float scale);
// The avatar's head, centred in the holder at kScale; nothing when its player-image or picture row is missing.
bool put(engine::Node& holder, std::uint32_t avatar);

}  // namespace AvatarIcon
