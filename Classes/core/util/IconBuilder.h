// Item and equipment icons: the picture over its quality's background, under its quality's frame, with an
// optional glow and, given a goods id as tips tag, the tip that holding the icon shows.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
class Node;
}  // namespace engine

namespace Utils {

// The names of an icon's parts within the icon node.
inline constexpr const char* kIconBackgroundName = "icon_back";
inline constexpr const char* kIconPictureName = "icon_picture";
inline constexpr const char* kIconFrameName = "icon_frame";
inline constexpr const char* kIconGlowName = "UIguang";

// Shows the sprite frame "normal/<name>.png" in `icon` and puts the quality's background behind it: a sibling one
// z-order below, at the same place and scale. Nothing happens for a null icon; without a parent no background is
// added.
void setIconWithQuality(engine::ImageView* icon, const std::string& name, int quality);
// A node as large as the quality's background ("icon_back_<quality>", searched as createImageView does), holding
// the background, the picture scaled to the background's width, the glow (shown when `glow` is set) and the frame
// ("icon_frame_<quality>"), each centred. A background of no size scales nothing: the node takes the picture's size.
// With `tipsTag` > 0 the picture carries that tag and holding it shows the tip of that goods id.
engine::Ref<engine::Node> createIcon(int quality, const std::string& name,
                                     engine::ImageSource kind = engine::ImageSource::frame, int tipsTag = 0,
                                     bool glow = false);
// The same for equipment, from sprite frames only: "normal/icon_back_<quality>.png", "equip/<name>.png" and
// "normal/icon_frame_<quality>.png"; a frame that is missing is left out (without a background the node takes the
// picture's size and the picture its own scale). Background and frame show only with `showFrame`.
engine::Ref<engine::Node> createEquipIcon(int quality, const std::string& name,
                                          engine::ImageSource kind = engine::ImageSource::frame, int tipsTag = 0,
                                          bool showFrame = true, bool glow = false);

}  // namespace Utils
