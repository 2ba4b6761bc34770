// Textures by file name, loaded once. Dropping unused ones frees those that only the cache holds.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    // The cached texture, loaded on first use. Null with one warning when the picture is missing or damaged;
    // a later call tries again. The warning names `neededBy` too when given.
    Texture* addImage(const std::string& name, std::string_view neededBy = {});
    // Null when that name was not loaded.
    Texture* getTextureForKey(std::string_view name) const;

    void removeTextureForKey(std::string_view name);
    // Frees the textures that nothing but the cache holds.
    void removeUnusedTextures();
    // Before the GL context goes.
    void removeAllTextures();
    std::size_t size() const { return m_textures.size(); }

private:
    std::map<std::string, Ref<Texture>, std::less<>> m_textures;
};

}  // namespace engine
