/*
 * Keeps atlases and skeleton data in two maps, each holding a reference and handing out plain
 * pointers. createAnimation files both under the skeleton's path, which lets clear() find the
 * atlas that belongs to a data entry. Failed reads are not stored.
 */
#include "engine/skeleton/SkeletonCache.h"

#include "engine/skeleton/SkeletonJson.h"

namespace engine {

SkeletonCache& SkeletonCache::shared() {
    // Created at the first call and never destroyed, so the cached objects are not released during
    // program exit.
    [[clang::no_destroy]] static SkeletonCache cache;
    return cache;
}

TextureAtlas* SkeletonCache::getAtlas(const std::string& atlasPath, const std::string& key) {
    const std::string& cacheKey = key.empty() ? atlasPath : key;
    if (TextureAtlas* cached = findAtlas(cacheKey)) return cached;
    Ref<TextureAtlas> atlas = TextureAtlas::createFromFile(atlasPath);
    if (!atlas) return nullptr;
    // The map owns the atlas; the returned pointer is good only while the map or another Ref holds
    // it.
    return m_atlases.emplace(cacheKey, std::move(atlas)).first->second;
}

SkeletonData* SkeletonCache::getData(const std::string& skeletonPath, TextureAtlas* atlas, float scale) {
    if (SkeletonData* cached = findData(skeletonPath)) return cached;
    Ref<SkeletonData> data = SkeletonJson::readFile(skeletonPath, atlas, scale);
    if (!data) return nullptr;
    return m_data.emplace(skeletonPath, std::move(data)).first->second;
}

Ref<SkeletonAnimation> SkeletonCache::createAnimation(const std::string& skeletonPath, const std::string& atlasPath,
                                                      float scale) {
    // Looked up first, so that a hit needs neither file nor atlas.
    SkeletonData* data = findData(skeletonPath);
    if (!data) {
        TextureAtlas* atlas = getAtlas(atlasPath, skeletonPath);
        if (!atlas) return nullptr;
        data = getData(skeletonPath, atlas, scale);
    }
    return data ? SkeletonAnimation::createWithData(data, true) : nullptr;
}

void SkeletonCache::clear() {
    for (auto entry = m_data.begin(); entry != m_data.end();) {
        if (entry->second->getUseCount() > 0) {
            ++entry;
            continue;
        }
        // The atlas goes first because its key is read from the data entry. Atlases under a key
        // with no data entry are left alone.
        if (const auto atlas = m_atlases.find(entry->first); atlas != m_atlases.end()) m_atlases.erase(atlas);
        // erase returns the next entry; the old iterator is no longer valid.
        entry = m_data.erase(entry);
    }
}

// Ignores the use count and leaves the atlas of the same key in the cache.
void SkeletonCache::removeData(std::string_view skeletonPath) {
    if (const auto found = m_data.find(skeletonPath); found != m_data.end()) m_data.erase(found);
}

void SkeletonCache::removeAtlas(std::string_view key) {
    if (const auto found = m_atlases.find(key); found != m_atlases.end()) m_atlases.erase(found);
}

void SkeletonCache::removeAllAtlases() {
    // Runs while the map still holds the atlases; clearing it may destroy them.
    for (const auto& [key, atlas] : m_atlases) atlas->unchainAll();
    m_atlases.clear();
}

SkeletonData* SkeletonCache::findData(std::string_view skeletonPath) const {
    const auto found = m_data.find(skeletonPath);
    return found == m_data.end() ? nullptr : found->second.get();
}

TextureAtlas* SkeletonCache::findAtlas(std::string_view key) const {
    const auto found = m_atlases.find(key);
    return found == m_atlases.end() ? nullptr : found->second.get();
}

}  // namespace engine
