// Builds the game's skeletal animations over one shared cache: one parsed atlas and skeleton per skeleton file,
// shared by every node built on it and freed by clear() once no node uses it. Also chains extra atlases behind
// an atlas (a ship whose parts live in a sheet of their own) and flips, pauses and resumes animation nodes.
// UI thread only.
#pragma once

#include <string>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "engine/base/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TextureAtlas.h"

namespace engine {
class Node;
class SkeletonCache;
}  // namespace engine

class SkeletonManager : public Singleton<SkeletonManager> {
public:
    SkeletonManager();
    ~SkeletonManager() override;
    SkeletonManager(const SkeletonManager&) = delete;
    SkeletonManager& operator=(const SkeletonManager&) = delete;

    // A node on the cached data of the skeleton file; its atlas is cached under the skeleton's path, so two
    // skeletons of one atlas file each have their own copy. `extraAtlases` lists atlas paths, separated by commas,
    // to chain behind it. Null, with a warning that names the file, when a file cannot be read; nothing is
    // cached then, so a later call tries again.
    engine::Ref<engine::SkeletonAnimation> createSkeletonAnimation(const std::string& skeletonPath,
                                                                   const std::string& atlasPath, float scale = 1,
                                                                   const std::string& extraAtlases = {});
    // The atlas cached under the key (the atlas path when the key is empty), read on first use.
    engine::TextureAtlas* createSkeletonAtlas(const std::string& atlasPath, const std::string& key);
    // The data cached under the path; a later call at another scale gets the data of the first.
    engine::SkeletonData* createSkeletonData(const std::string& skeletonPath, engine::TextureAtlas* atlas, float scale);
    // Chains each listed atlas behind the target. It stops at the first one already chained (its first page is
    // among the target's pages); one that cannot be read is passed over.
    void addExtraAtlas(engine::TextureAtlas* atlas, const std::string& list);

    // Frees every skeleton that no node uses, with its atlas; what is in use stays.
    void clear();
    // Undoes every chaining and forgets every atlas.
    void removeAllSkeletonAtlas();
    void removeSkeletonAtlas(const std::string& key);
    void removeSkeletonData(const std::string& path);

    // True turns a node that faces right to face left; false turns it back. Otherwise nothing changes.
    static void flippedXAnimation(engine::Node* node, bool flip);
    // Holds and continues every scheduled update of the node, so its animation stops where it is.
    static void pauseAnimation(engine::Node* node);
    static void resumeAnimation(engine::Node* node);

private:
    engine::SkeletonCache& m_cache;
    // The atlases that were given others to chain, to undo it.
    std::vector<engine::WeakRef<engine::TextureAtlas>> m_chained;
    LoginResetEntry m_loginReset{LoginResetStep::skeletons, [this] { clear(); }};
};
