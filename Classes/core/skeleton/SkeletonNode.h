// A composite node laid out from a small JSON description: a stage, pictures and skeletal animations placed on
// it. A variant lays one description out with every picture swapped for a nested composite node (the world map's
// moving fleets: a wake whose pictures are ships).
//
// The description is one array of elements, each with a "type": "stage" (stageWidth, stageHeight), "img" (png,
// scaleX, scaleY, rotation, x, y, orderZ) or "spine" (the same numbers, json, animationName, isLoop); other types
// add nothing. A missing number reads as its neutral value (scale 1, else 0).
#pragma once

#include <string>

#include "engine/scene/Node.h"

class SkeletonNode : public engine::Node {
public:
    // 0 draws every picture with the nested replacement node; any other value keeps the pictures.
    enum ReplaceType : int { RT_replace_images = 0, RT_keep_images = 1 };

    static engine::Ref<SkeletonNode> create();
    // Null when the description cannot be read or is not valid JSON.
    static engine::Ref<SkeletonNode> create(const std::string& path);

    virtual bool init() { return true; }
    // "spine/" goes in front unless the path holds it, ".json" at the end unless it holds "json".
    virtual bool initWithFile(const std::string& path);
    // Lays out the description at the path as it stands. With a replacement path, every element but the stage
    // gets a nested node of that description; pictures are drawn by it when the type is RT_replace_images.
    void replaceNode(const std::string& path, const std::string& replacementPath, int replaceType);

    // The description's path as initWithFile completes it.
    static std::string descriptionPath(const std::string& path);

protected:
    template <typename>
    friend class engine::Ref;
    SkeletonNode() = default;

private:
    bool layOut(const std::string& path, const std::string& replacementPath, int replaceType);
};
