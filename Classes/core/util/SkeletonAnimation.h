// How screens build a skeletal animation from a short name: "UIguang" stands for "spine/UIguang.json" with
// "spine/UIguang.atlas".
#pragma once

#include <string>

#include "engine/skeleton/SkeletonAnimation.h"

namespace Utils {

struct SkeletonPaths {
    std::string skeleton;
    std::string atlas;
};

// The skeleton is "spine/" + name, + ".json" unless "json" stands anywhere in the name. The atlas is "spine/" +
// the atlas name (+ ".atlas" unless "atlas" stands in it); without an atlas name, the skeleton's name with
// ".atlas" in place of ".json", or for a name that held "json", the part of it before its first point.
SkeletonPaths getSkeletonPaths(const std::string& name, const std::string& atlasName = {});

// A node on the shared, cached data. Null for an empty name or a file that cannot be read.
engine::Ref<engine::SkeletonAnimation> createSkeletonAnimation(const std::string& name,
                                                               const std::string& atlasName = {}, float scale = 1);
// A node that reads both files for itself, past the cache, at scale 1.
engine::Ref<engine::SkeletonAnimation> createOriginSkeletonAnimation(const std::string& name,
                                                                     const std::string& atlasName = {});

}  // namespace Utils
