// Reads skeleton data from the JSON form of the common skeletal format (as its 3.x editors write it): bones, slots,
// skins of region attachments, events and animations with bone, slot and event timelines. Meshes, constraints,
// draw-order and deform keys are passed over.
#pragma once

#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonJson {
public:
    // Through the resource resolver. Region attachments find their pictures in the atlas (and the atlases chained
    // to it); `scale` multiplies every length and position. Null, with one warning that names the file, when the
    // file is missing, is not such JSON, or names a bone, slot, event or region that does not exist.
    static Ref<SkeletonData> readFile(const std::string& name, TextureAtlas* atlas, float scale = 1);
    // From the text; `file` names it in the warning.
    static Ref<SkeletonData> readText(std::string_view text, const std::string& file, TextureAtlas* atlas,
                                      float scale = 1);
};

}  // namespace engine
