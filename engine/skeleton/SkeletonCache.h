// Shares parsed atlases and skeleton data between the animation nodes of one file, so each file is read once.
// Data stays while a node built here uses it; clear() frees the rest.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TextureAtlas.h"

namespace engine {

class SkeletonCache {
public:
    static SkeletonCache& shared();

    // The atlas cached under `key` (the atlas path when the key is empty), read on first ask. Null, with one
    // warning that names the file, when it cannot be read; nothing is cached then, so a later ask tries again.
    TextureAtlas* getAtlas(const std::string& atlasPath, const std::string& key = {});
    // The data cached under the skeleton path, read on first ask with the atlas and scale; later asks get it at
    // the scale of the first. Null, with one warning, when it cannot be read; nothing is cached then.
    SkeletonData* getData(const std::string& skeletonPath, TextureAtlas* atlas, float scale = 1);
    // A node on the shared data of the skeleton file, whose atlas is cached under the skeleton's path (two
    // skeletons of one atlas file each get their own copy). The node counts as a use of the data. Null, with one
    // warning, when either file cannot be read.
    Ref<SkeletonAnimation> createAnimation(const std::string& skeletonPath, const std::string& atlasPath,
                                           float scale = 1);

    // Frees every data that no node uses, with the atlas cached under the same key. Data in use keeps both.
    void clear();
    // Forget one entry; nodes that use it keep what they have.
    void removeData(std::string_view skeletonPath);
    void removeAtlas(std::string_view key);
    void removeAllAtlases();

    SkeletonData* findData(std::string_view skeletonPath) const;
    TextureAtlas* findAtlas(std::string_view key) const;
    std::size_t getDataCount() const { return m_data.size(); }
    std::size_t getAtlasCount() const { return m_atlases.size(); }

private:
    std::map<std::string, Ref<SkeletonData>, std::less<>> m_data;
    std::map<std::string, Ref<TextureAtlas>, std::less<>> m_atlases;
};

}  // namespace engine
