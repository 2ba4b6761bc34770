/*
 * Thin wrappers that hand each head to the world popups' helpers, adding their head mask and, for
 * an avatar, the fixed scale kScale.
 */
#include "guild/screens/AvatarIcon.h"

#include "world/screens/WorldPopupHeads.h"

namespace AvatarIcon {

std::string imagePath(const std::string& name) {
    return WorldPopupHeads::imagePath(name);
}

bool putMasked(engine::Node& holder, const std::string& picture, float scale) {
    return WorldPopupHeads::putMasked(holder, picture, WorldPopupHeads::kHeadMask, scale);
}

bool put(engine::Node& holder, std::uint32_t avatar) {
    return putMasked(holder, WorldPopupHeads::playerHeadPath(avatar), kScale);
}

}  // namespace AvatarIcon
