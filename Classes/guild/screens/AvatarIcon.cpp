#include "guild/screens/AvatarIcon.h"

#include "config/ItemManager.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/ResPathItem.h"
#include "core/util/ImageLookup.h"
#include "core/widget/ClippedNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"

namespace AvatarIcon {

std::string imagePath(const std::string& name) {
    if (!name.empty() && engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) return name;
    return Utils::getImagePath(name);
}

std::string picturePath(std::uint32_t avatar) {
    auto items = ItemManager::getInstance();
    const auto* image = items->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(avatar));
    if (!image) return {};
    const auto* path = items->getItem<ResPathItem>(Item::IT_respath, image->m_picture);
    if (!path || path->m_Icon.empty()) return {};
    return imagePath(path->m_Icon);
}

bool putMasked(engine::Node& holder, const std::string& picture, float scale) {
    if (picture.empty()) return false;
    engine::Ref<ClippedNode> head = ClippedNode::createWithFile(picture, kMask);
    if (!head) return false;
    const engine::Size size = holder.getContentSize();
    head->setPosition({size.width / 2, size.height / 2});
    head->setScale(scale);
    holder.addChild(head);
    return true;
}

bool put(engine::Node& holder, std::uint32_t avatar) {
    return putMasked(holder, picturePath(avatar), kScale);
}

}  // namespace AvatarIcon
