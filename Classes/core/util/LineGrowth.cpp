/*
 * Splits a frame's height among table-driven lines, and lifts a line's children to match its new
 * height.
 */
#include "core/util/LineGrowth.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Utils {

float sharedLineHeight(float room, std::size_t count, float spacing, float drawn, float most) {
    if (count == 0 || drawn <= 0) return drawn;
    const float lines = static_cast<float>(count);
    // Only the gaps between lines count: three lines in 320 with spacing 10 get (320 - 20) / 3 =
    // 100 each.
    const float each = (room - spacing * (lines - 1)) / lines;
    return std::clamp(each, drawn, drawn * std::max(most, 1.0f));
}

void growKeepingMiddle(engine::Node& node, float grown) {
    const engine::Size size = node.getContentSize();
    node.setContentSize({size.width, size.height + grown});
    for (const auto& child : node.getChildren())
        child->setPosition({child->getPosition().x, child->getPosition().y + grown / 2});
}

}  // namespace Utils
