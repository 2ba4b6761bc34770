// A player's head in a guild row: the picture of the avatar's player-image row, masked round and centred in its
// holder ("panel_icon").
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

namespace AvatarIcon {

constexpr float kScale = 0.6f;
// The round mask of every head.
constexpr const char* kMask = "frame/frame_train_cover.png";

// A picture's sprite frame: the name itself when the sheets hold a frame of that name (rows may name one with its
// folder), else the frame the short name stands for.
std::string imagePath(const std::string& name);
// The picture of that avatar, or empty when its player-image row or picture row is missing.
std::string picturePath(std::uint32_t avatar);
// Puts the masked picture centred in the holder, at `scale`; false (and nothing put) without a picture.
bool putMasked(engine::Node& holder, const std::string& picture, float scale);
// The avatar's head, centred in the holder at kScale.
bool put(engine::Node& holder, std::uint32_t avatar);

}  // namespace AvatarIcon
