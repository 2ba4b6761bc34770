// The confirmation card that hangs under a frame dragged over the world map (the placement frame's and the gank
// frame's): where it rests so that it shows whole, off the HUD and, where it can, off the map's signs.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace FramePopup {

// Puts the card (anchored at its middle) `drop` below `centre`, in its parent's space, or as far above it where below
// it would lie over one of the signs or the covers or leave the window (screen rectangles) and above it would not;
// failing both, the same again with the card stepping aside, still under its frame, off the HUD's columns; failing
// that, clear of the covers alone, as a button that shows matters more than a sign that does; and else below.
void placeClearOf(engine::Node& card, engine::Vec2 centre, float drop, const std::vector<engine::Rect>& signs,
                  const std::vector<engine::Rect>& covers, const engine::Rect& window);

}  // namespace FramePopup
