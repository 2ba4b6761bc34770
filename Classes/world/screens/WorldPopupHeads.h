// The round head pictures of the world popups: a player's avatar or a soldier kind's head, masked by a frame and
// centred in its holder.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

namespace WorldPopupHeads {

// The mask of the avatar and soldier heads.
inline constexpr const char* kHeadMask = "frame/frame_train_cover.png";

// The picture of a row's name: the frame of that very name, else the short name looked up in the groups.
std::string imagePath(const std::string& name);
// The picture path of the avatar (a player-image row), empty when that row or its picture row is missing.
std::string playerHeadPath(std::uint32_t avatar);
// The picture path of the soldier kind's head, empty without its row.
std::string soldierHeadPath(int soldierId);
// Adds the picture, masked, at the centre of the holder and at that scale; false when there is no picture.
bool putMasked(engine::Node& holder, const std::string& path, const std::string& mask, float scale);

}  // namespace WorldPopupHeads
