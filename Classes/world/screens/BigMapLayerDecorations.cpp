// The world map's decorations over the elements: the animations of the elements, their signs, the shield, fire
// and gank marks of cities, and the rectangles of the drawn elements. Each lives in a table under the tile key of
// its element's origin, so that a later draw replaces it and a removal finds it.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/PictureItem.h"
#include "core/UIFactory.h"
#include "core/util/CoverClearance.h"
#include "core/util/ImageLookup.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ImageView.h"
#include "guild/state/GuildProxy.h"
#include "home/state/CityBuffProxy.h"
#include "player/state/CastleInfo.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/state/BigMapProxy.h"

namespace {

constexpr const char* kIdle = "idle";
constexpr const char* kFireAnimation = "waibaoshousun";
constexpr const char* kShieldAnimation = "baohuzao";
// The gank mark of a city: a foreign city, and one of the player's own guild.
constexpr const char* kGankIcon = "class_ranger_crossbowman.png";
constexpr const char* kOwnGuildGankIcon = "icon_map_scout.png";
// The mark stands at the height of the element's centre, beside the sign that the centre carries, so that it hides
// neither the name nor the level: this far right of the sign's plates, or of the centre without a sign.
constexpr float kGankMarkBesideSign = 130;
constexpr float kGankMarkGap = 4;
// The sheet of the gank marks, read when a mark is first shown.
constexpr const char* kGankSheet = "art/mapdeco.plist";
constexpr const char* kGankFrame = "world/class_ranger_crossbowman.png";

// Takes the node under the key off the map and out of the table.
template <typename Table>
void dropNode(Table& table, int key) {
    const auto found = table.find(key);
    if (found == table.end()) return;
    if (found->second) found->second->removeFromParent();
    table.erase(found);
}

template <typename Table>
auto* nodeAt(const Table& table, int key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second.get();
}

// A looping "idle" animation of the skeleton of that short name, or null when it cannot be read.
engine::Ref<engine::SkeletonAnimation> idleAnimation(const std::string& name) {
    auto animation = Utils::createSkeletonAnimation(name);
    if (animation) animation->setAnimation(0, kIdle, true);
    return animation;
}

}  // namespace

void BigMapLayer::addMapNodeAnimation(int pictureId, int key, const engine::Rect& rect, float scale, int zOrder) {
    dropNode(m_mapNodeAnimations, key);
    eraseElementBounds(key);
    if (!m_tiledMap) return;
    const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, pictureId);
    if (!picture) return;
    auto animation = idleAnimation(picture->m_Image);
    if (!animation) return;

    const engine::Vec2 centre = getElementCenterPosition(rect);
    animation->setPosition(centre);
    animation->setScale(scale);
    m_tiledMap->addChild(animation.get(), zOrder);
    const float w = rect.size.width * kBoundsTileWidth;
    const float h = rect.size.height * kBoundsTileHeight;
    const engine::Rect bounds(centre.x - w / 2, centre.y - h / 2, w, h);
    animation->setVisible(bounds.intersectsRect(BigMapProxy::getInstance()->m_viewRect));
    m_mapNodeAnimations[key] = animation;
    setElementBounds(key, bounds);
}

void BigMapLayer::removeMapNodeAnimation(const engine::Rect& rect) {
    const int key = getZ(rect);
    dropNode(m_mapNodeAnimations, key);
    eraseElementBounds(key);
}

BigMapLayer::ElementBounds* BigMapLayer::findElementBounds(int key) {
    const auto found = m_mapNodeBoundsIndex.find(key);
    return found == m_mapNodeBoundsIndex.end() ? nullptr : &m_mapNodeBounds[found->second];
}

void BigMapLayer::setElementBounds(int key, const engine::Rect& rect) {
    if (ElementBounds* bounds = findElementBounds(key)) {
        *bounds = {key, rect, std::nullopt};
        return;
    }
    m_mapNodeBoundsIndex.emplace(key, m_mapNodeBounds.size());
    m_mapNodeBounds.push_back({key, rect, std::nullopt});
}

void BigMapLayer::eraseElementBounds(int key) {
    const auto found = m_mapNodeBoundsIndex.find(key);
    if (found == m_mapNodeBoundsIndex.end()) return;
    // The last one takes the place of the one that goes.
    const std::size_t place = found->second;
    m_mapNodeBoundsIndex.erase(found);
    if (place + 1 != m_mapNodeBounds.size()) {
        m_mapNodeBounds[place] = m_mapNodeBounds.back();
        m_mapNodeBoundsIndex[m_mapNodeBounds[place].key] = place;
    }
    m_mapNodeBounds.pop_back();
}

engine::Node* BigMapLayer::getMapNodeAnimationByRange(const engine::Rect& rect) const {
    return nodeAt(m_mapNodeAnimations, getZ(rect));
}

void BigMapLayer::addBuildingSign(const engine::Rect& rect) {
    const int key = getZ(rect);
    // An element drawn again keeps its sign, filled anew: the map's answers bring every element of the window
    // again each time the window moves, and building a sign from its layout costs more than the rest of a frame.
    // It takes the place among the signs that a new one would take.
    engine::Ref<BuildingSignLayer> sign;
    if (const auto kept = m_buildingSigns.find(key);
        kept != m_buildingSigns.end() && m_tiledMap && kept->second && kept->second->getParent() == m_tiledMap) {
        sign = kept->second;
        sign->prepareForRefill();
        sign->setVisible(true);
        sign->setPosition(getElementCenterPosition(rect));
        m_tiledMap->reorderChild(sign, kSignZ);
    } else {
        dropNode(m_buildingSigns, key);
        if (!m_tiledMap) return;
        auto layer = UIFactory::getInstance()->createLayer(Res::path_BuildingSignLayer);
        sign = dynamic_cast<BuildingSignLayer*>(layer.get());
        if (!sign) return;
        sign->setAnchorPoint({0.5f, 0.5f});
        sign->setPosition(getElementCenterPosition(rect));
        m_tiledMap->addChild(sign, kSignZ);
    }
    sign->setScale(signScale());
    sign->updateInfo(rect.origin);
    // A sign over an element drawn outside the view waits, hidden, as the element's animation does.
    if (ElementBounds* bounds = findElementBounds(key)) {
        sign->setVisible(bounds->rect.intersectsRect(BigMapProxy::getInstance()->m_viewRect));
        bounds->shown.reset();
    }
    // One that the open tile menu's names would run into stays aside until the menu is gone.
    keepSignClearOfTileMenu(key, *sign);
    m_buildingSigns[key] = sign;
    keepSignCountersClear();
}

void BigMapLayer::keepSignCountersClear() {
    std::vector<std::pair<BuildingSignLayer*, std::vector<engine::Rect>>> shown;
    for (const auto& [key, sign] : m_buildingSigns) {
        if (sign && sign->getParent() == m_tiledMap) shown.emplace_back(sign.get(), sign->plateBoxes());
    }
    for (const auto& [sign, plates] : shown) {
        const std::optional<engine::Rect> counter = sign->counterBox(false);
        bool covered = false;
        for (const auto& [other, otherPlates] : shown) {
            if (other == sign || !counter) continue;
            covered = covered || std::ranges::any_of(otherPlates, [&counter](const engine::Rect& plate) {
                          return plate.intersectsRect(*counter);
                      });
        }
        sign->liftCounter(covered);
    }
}

void BigMapLayer::removeBuildingSign(const engine::Rect& rect) {
    dropNode(m_buildingSigns, getZ(rect));
}

BuildingSignLayer* BigMapLayer::getBuildingSign(const engine::Rect& rect) const {
    return nodeAt(m_buildingSigns, getZ(rect));
}

BuildingSignLayer* BigMapLayer::getBuildingSignByRange(const engine::Rect& rect) const {
    return getBuildingSign(rect);
}

void BigMapLayer::addCityCoverAnimation(const DataStruct::CastleInfo& city) {
    const int key = getZ(city.m_rect);
    dropNode(m_cityCoverAnimations, key);
    if (!m_tiledMap || !CityBuffProxy::getInstance()->getCityCoverBuff(&city)) return;
    auto shield = idleAnimation(kShieldAnimation);
    if (!shield) return;
    shield->setPosition(getElementCenterPosition(city.m_rect));
    m_tiledMap->addChild(shield.get());
    m_cityCoverAnimations[key] = shield;
}

void BigMapLayer::removeCityCoverAnimation(const engine::Rect& rect) {
    dropNode(m_cityCoverAnimations, getZ(rect));
}

engine::Node* BigMapLayer::getCityCoverAnimationByRange(const engine::Rect& rect) const {
    return nodeAt(m_cityCoverAnimations, getZ(rect));
}

void BigMapLayer::addFireAnimation(const DataStruct::CastleInfo& city) {
    const int key = getZ(city.m_rect);
    dropNode(m_fireAnimations, key);
    if (!m_tiledMap || !city.m_isFire) return;
    auto fire = idleAnimation(kFireAnimation);
    if (!fire) return;
    fire->setPosition(getElementCenterPosition(city.m_rect));
    m_tiledMap->addChild(fire.get());
    m_fireAnimations[key] = fire;
}

void BigMapLayer::removeFireAnimation(const engine::Rect& rect) {
    dropNode(m_fireAnimations, getZ(rect));
}

void BigMapLayer::addGankAnimation(const DataStruct::CastleInfo& city) {
    const int key = getZ(city.m_rect);
    dropNode(m_gankAnimations, key);
    const auto guild = GuildProxy::getInstance();
    if (!m_tiledMap || !city.m_isTeamFired || !guild->hasGuild()) return;
    auto& frames = engine::SpriteFrameCache::shared();
    if (!frames.getSpriteFrameByName(kGankFrame)) frames.addSpriteFramesWithFile(kGankSheet);
    const bool ownGuild = city.m_guildId != 0 && city.m_guildId == guild->m_guildInfo.m_baseInfo.m_gid;
    auto icon = Utils::createImageView(ownGuild ? kOwnGuildGankIcon : kGankIcon);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(getElementCenterPosition(city.m_rect) + engine::Vec2(kGankMarkBesideSign, 0));
    m_tiledMap->addChild(icon.get());
    m_gankAnimations[key] = icon;
    placeGankMark(key);
}

void BigMapLayer::placeGankMark(int key) {
    const auto mark = m_gankAnimations.find(key);
    const auto sign = m_buildingSigns.find(key);
    if (mark == m_gankAnimations.end() || !mark->second || sign == m_buildingSigns.end() || !sign->second ||
        !m_tiledMap) {
        return;
    }
    // Measured as it is drawn at the present zoom: the areas of a hidden node count for nothing.
    BuildingSignLayer& plates = *sign->second;
    const bool visible = plates.isVisible();
    plates.setVisible(true);
    const std::vector<engine::Rect> drawn = Utils::coveringAreas(plates);
    plates.setVisible(visible);
    if (drawn.empty()) return;
    float right = drawn.front().maxX();
    for (const engine::Rect& area : drawn) right = std::max(right, area.maxX());
    const float halfMark = mark->second->getContentSize().width * mark->second->getScaleX() / 2;
    const float x = m_tiledMap->convertToNodeSpace({right, 0}).x + kGankMarkGap + halfMark;
    // The sign stands at the element's centre.
    mark->second->setPosition({x, plates.getPosition().y});
}

void BigMapLayer::removeGankAnimation(const engine::Rect& rect) {
    dropNode(m_gankAnimations, getZ(rect));
}

engine::Node* BigMapLayer::getFireAnimationByRange(const engine::Rect& rect) const {
    return nodeAt(m_fireAnimations, getZ(rect));
}

engine::Node* BigMapLayer::getGankAnimationByRange(const engine::Rect& rect) const {
    return nodeAt(m_gankAnimations, getZ(rect));
}

void BigMapLayer::addBuildRange(int key, const engine::Rect& rect) {
    m_buildRanges.try_emplace(key, rect);
}

void BigMapLayer::removeBuildRange(const engine::Rect& rect) {
    m_buildRanges.erase(getZ(rect));
}

void BigMapLayer::showDecorationsInView(const engine::Rect& view) {
    // Only the elements that come into the view or leave it are touched: a drag moves the view every frame, and
    // the map holds hundreds of elements.
    for (ElementBounds& bounds : m_mapNodeBounds) {
        const bool shown = bounds.rect.intersectsRect(view);
        if (bounds.shown == shown) continue;
        bounds.shown = shown;
        const int key = bounds.key;
        if (const auto node = m_mapNodeAnimations.find(key); node != m_mapNodeAnimations.end()) {
            node->second->setVisible(shown);
        }
        // A sign drawn hidden beside its element would otherwise stay hidden once the element scrolls into view;
        // one that the open tile menu's names would run into stays aside.
        if (const auto sign = m_buildingSigns.find(key); sign != m_buildingSigns.end()) {
            sign->second->setVisible(shown && std::ranges::find(m_signsUnderMenu, key) == m_signsUnderMenu.end());
        }
    }
}
