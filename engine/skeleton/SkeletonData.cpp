/*
 * Works out where an attachment's picture lies on its bone and looks up the parts of a skeleton by
 * name. placeInRegion fills the corners and texture coordinates that are kept with the attachment,
 * and needs the region set first. The name lookups share one linear search: those for bones, slots
 * and events give an index, those for animations and skins a pointer into the data.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RegionAttachment::placeInRegion() {
    if (!region) return;
    // The attachment's size stands for the region's size before its blank borders were cut off; the kept part is
    // placed where it sat in the original, about the attachment's centre.
    const float originalWidth = region->originalWidth > 0 ? static_cast<float>(region->originalWidth) : 1.f;
    const float originalHeight = region->originalHeight > 0 ? static_cast<float>(region->originalHeight) : 1.f;
    // For a width of 100, an original of 50, an offset of 5, a kept width of 40 and a scale of 1,
    // this gives 2. The left edge is then -50 + 10 = -40 and the right edge -40 + 80 = 40.
    const float regionScaleX = width / originalWidth * scaleX;
    const float regionScaleY = height / originalHeight * scaleY;
    const float left = -width / 2 * scaleX + region->offsetX * regionScaleX;
    const float bottom = -height / 2 * scaleY + region->offsetY * regionScaleY;
    const float right = left + region->width * regionScaleX;
    const float top = bottom + region->height * regionScaleY;
    const float radians = toRadians(rotation);
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    // Scale is already in the edges, so the corner is turned about the attachment's centre first
    // and moved to x, y after that.
    const auto place = [&](float px, float py) { return Vec2(px * cos - py * sin + x, px * sin + py * cos + y); };
    corners = {place(left, bottom), place(right, bottom), place(left, top), place(right, top)};

    const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
    if (region->rotated) {
        // Stored a quarter turn anticlockwise: the picture's top edge runs up the stored rectangle's left side.
        uvs = {Vec2(u2, v2), Vec2(u2, v), Vec2(u, v2), Vec2(u, v)};
    } else {
        uvs = {Vec2(u, v2), Vec2(u2, v2), Vec2(u, v), Vec2(u2, v)};
    }
}

// Looks in this skin alone, with no fallback to the default one.
const RegionAttachment* Skin::find(int slot, std::string_view name) const {
    const auto found = attachments.find({slot, std::string(name)});
    return found == attachments.end() ? nullptr : &found->second;
}

namespace {

// The first of several equal names wins.
template <typename Items>
int indexByName(const Items& items, std::string_view name) {
    const auto found = std::ranges::find_if(items, [name](const auto& item) { return item.name == name; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

int SkeletonData::findBone(std::string_view name) const {
    return indexByName(bones, name);
}

int SkeletonData::findSlot(std::string_view name) const {
    return indexByName(slots, name);
}

int SkeletonData::findEvent(std::string_view name) const {
    return indexByName(events, name);
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    const int index = indexByName(animations, name);
    return index < 0 ? nullptr : &animations[index];
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    const int index = indexByName(skins, name);
    return index < 0 ? nullptr : &skins[index];
}

const Skin* SkeletonData::getDefaultSkin() const {
    return findSkin("default");
}

}  // namespace engine
