/*
 * Keeps one texture per name, loading it on the first request and handing out plain pointers to
 * what the map holds.
 */
#include "engine/render/TextureCache.h"

namespace engine {

TextureCache& TextureCache::shared() {
    [[clang::no_destroy]] static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name, std::string_view neededBy) {
    if (Texture* found = getTextureForKey(name)) return found;
    Ref<Texture> texture = Texture::createFromFile(name, neededBy);
    if (!texture) return nullptr;
    // Stored only after a successful load, so a missing picture is looked for, and warned about,
    // at each request.
    return m_textures[name] = std::move(texture);
}

Texture* TextureCache::getTextureForKey(std::string_view name) const {
    const auto found = m_textures.find(name);
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(std::string_view name) {
    const auto found = m_textures.find(name);
    if (found != m_textures.end()) m_textures.erase(found);
}

void TextureCache::removeUnusedTextures() {
    // Dropping unused sprite frames first frees more, since a SpriteFrame holds a Ref to its
    // texture.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

}  // namespace engine
