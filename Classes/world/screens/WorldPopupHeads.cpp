/*
 * Resolves avatar and soldier ids to picture paths through chained table rows, then hangs the
 * picture, clipped by a mask, inside a holder node. A missing row at any step yields an empty
 * path, and the drawing step answers an empty path with false before it touches the holder, so a
 * failed lookup can be handed straight on to it.
 */
#include "world/screens/WorldPopupHeads.h"

#include "config/ItemManager.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/SoldierItem.h"
#include "core/util/ImageLookup.h"
#include "core/widget/ClippedNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"

namespace WorldPopupHeads {

std::string imagePath(const std::string& name) {
    // A row may name a frame by its full name, folder included; others are short names for the groups.
    if (!name.empty() && engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) return name;
    return Utils::getImagePath(name);
}

std::string playerHeadPath(std::uint32_t avatar) {
    auto items = ItemManager::getInstance();
    const auto* image = items->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(avatar));
    if (!image) return {};
    // The avatar row holds just the id of a second row, and that one names the icon; either hop
    // may fail.
    const auto* path = items->getItem<ResPathItem>(Item::IT_respath, image->m_picture);
    if (!path) return {};
    return imagePath(path->m_Icon);
}

std::string soldierHeadPath(int soldierId) {
    const auto* soldier = ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, soldierId);
    return soldier ? imagePath(soldier->getHeadIcon()) : std::string();
}

bool putMasked(engine::Node& holder, const std::string& path, const std::string& mask, float scale) {
    if (path.empty()) return false;
    engine::Ref<ClippedNode> head = ClippedNode::createWithFile(path, mask);
    if (!head) return false;
    // The centre is taken from the holder's size at this moment, so size the holder before
    // calling.
    const engine::Size size = holder.getContentSize();
    head->setPosition({size.width / 2, size.height / 2});
    head->setScale(scale);
    holder.addChild(head);
    return true;
}

}  // namespace WorldPopupHeads
