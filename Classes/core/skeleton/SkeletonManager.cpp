/*
 * Puts a small set of operations over the shared skeleton cache, which does the reading and owns
 * the atlases and data; the raw pointers passed around here do not keep them alive. Building a
 * node goes from the atlas to its extra atlases, then to the data, then to the node, and stops
 * with null at the first of the atlas or data that is not available. The one thing recorded here
 * is which atlases had others chained behind them, so that removeAllSkeletonAtlas() can undo it.
 */
#include "core/skeleton/SkeletonManager.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonCache.h"

namespace {

// Drops empty items, so "a,,b" gives a and b and an empty list gives none. Spaces are kept as part
// of an item.
std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= list.size()) {
        // When no comma is left, find() returns npos and min() turns it into the end of the text.
        // The last item is then cut there, and start moves past the size, which ends the loop.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) items.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

// Whether a page of that name is in the atlas or in what is chained behind it.
bool holdsPage(const engine::TextureAtlas& atlas, const std::string& name) {
    for (const auto& page : atlas.getPages()) {
        if (page->name == name) return true;
    }
    // Follows chains of chains by calling itself, so atlases must not be chained in a circle.
    return std::ranges::any_of(
        atlas.getChained(), [&name](const engine::Ref<engine::TextureAtlas>& next) { return holdsPage(*next, name); });
}

}  // namespace

SkeletonManager::SkeletonManager() : m_cache(engine::SkeletonCache::shared()) {}

SkeletonManager::~SkeletonManager() = default;

engine::Ref<engine::SkeletonAnimation> SkeletonManager::createSkeletonAnimation(const std::string& skeletonPath,
                                                                                const std::string& atlasPath,
                                                                                float scale,
                                                                                const std::string& extraAtlases) {
    engine::TextureAtlas* atlas = createSkeletonAtlas(atlasPath, skeletonPath);
    if (!atlas) return nullptr;
    // Comes before the data is read, so that the skeleton can find the parts that lie in the extra
    // sheets.
    if (!extraAtlases.empty()) addExtraAtlas(atlas, extraAtlases);
    engine::SkeletonData* data = createSkeletonData(skeletonPath, atlas, scale);
    if (!data) return nullptr;
    // The node counts itself as a use of the shared data while it lives.
    return engine::SkeletonAnimation::createWithData(data, true);
}

engine::TextureAtlas* SkeletonManager::createSkeletonAtlas(const std::string& atlasPath, const std::string& key) {
    return m_cache.getAtlas(atlasPath, key);
}

engine::SkeletonData* SkeletonManager::createSkeletonData(const std::string& skeletonPath, engine::TextureAtlas* atlas,
                                                          float scale) {
    return m_cache.getData(skeletonPath, atlas, scale);
}

void SkeletonManager::addExtraAtlas(engine::TextureAtlas* atlas, const std::string& list) {
    if (!atlas) return;
    for (const std::string& path : splitList(list)) {
        // The empty key caches the extra atlas under its own path, so every target that lists it
        // shares one copy.
        engine::TextureAtlas* extra = createSkeletonAtlas(path, {});
        if (!extra) continue;
        // A second node of the same skeleton gets the cached atlas with its chain already in
        // place. Without this check the chain would grow with each node built.
        if (!extra->getPages().empty() && holdsPage(*atlas, extra->getPages().front()->name)) return;
        atlas->chain(extra);
        m_chained.emplace_back(atlas);
    }
}

void SkeletonManager::clear() {
    // Leaves m_chained as it is: its references are weak, so the entry of a freed atlas yields
    // null later and is skipped.
    m_cache.clear();
}

void SkeletonManager::removeAllSkeletonAtlas() {
    // Undone before the cache forgets its atlases, while the targets can still be reached through
    // their weak references.
    for (const auto& chained : m_chained) {
        if (engine::TextureAtlas* atlas = chained.get()) atlas->unchainAll();
    }
    m_chained.clear();
    m_cache.removeAllAtlases();
}

void SkeletonManager::removeSkeletonAtlas(const std::string& key) {
    m_cache.removeAtlas(key);
}

void SkeletonManager::removeSkeletonData(const std::string& path) {
    m_cache.removeData(path);
}

void SkeletonManager::flippedXAnimation(engine::Node* node, bool flip) {
    if (!node) return;
    const float scale = node->getScaleX();
    // Only the sign changes, so the size is kept: 0.8 becomes -0.8, and asking for the same side
    // again does nothing. A scale of 0 is left alone.
    if ((flip && scale > 0) || (!flip && scale < 0)) node->setScaleX(-scale);
}

void SkeletonManager::pauseAnimation(engine::Node* node) {
    if (node) node->pause();
}

void SkeletonManager::resumeAnimation(engine::Node* node) {
    if (node) node->resume();
}
