/*
 * Builds skeletal animations from short names. Both create functions refuse an empty name, then
 * let getSkeletonPaths complete the two file names; one goes through SkeletonManager, the other
 * straight to the engine's loader.
 */
#include "core/util/SkeletonAnimation.h"

#include "core/skeleton/SkeletonManager.h"

namespace Utils {

namespace {

constexpr const char* kFolder = "spine/";

bool holds(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

SkeletonPaths getSkeletonPaths(const std::string& name, const std::string& atlasName) {
    SkeletonPaths paths;
    const bool namedJson = holds(name, "json");
    paths.skeleton = kFolder + name + (namedJson ? "" : ".json");
    if (!atlasName.empty()) {
        // An atlas name given by the caller wins over anything derived from the skeleton's name.
        paths.atlas = kFolder + atlasName + (holds(atlasName, "atlas") ? "" : ".atlas");
    } else if (!namedJson) {
        paths.atlas = kFolder + name + ".atlas";
    } else {
        // Cut at the first point, even when that lies in a folder name.
        paths.atlas = kFolder + name.substr(0, name.find('.')) + ".atlas";
    }
    return paths;
}

engine::Ref<engine::SkeletonAnimation> createSkeletonAnimation(const std::string& name, const std::string& atlasName,
                                                               float scale) {
    // Tested before the paths are built, since an empty name would otherwise become "spine/.json".
    if (name.empty()) return nullptr;
    const SkeletonPaths paths = getSkeletonPaths(name, atlasName);
    return SkeletonManager::getInstance()->createSkeletonAnimation(paths.skeleton, paths.atlas, scale);
}

engine::Ref<engine::SkeletonAnimation> createOriginSkeletonAnimation(const std::string& name,
                                                                     const std::string& atlasName) {
    if (name.empty()) return nullptr;
    const SkeletonPaths paths = getSkeletonPaths(name, atlasName);
    return engine::SkeletonAnimation::createWithFiles(paths.skeleton, paths.atlas, 1);
}

}  // namespace Utils
