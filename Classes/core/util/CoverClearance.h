// Keeping a menu that opens inside a scrolling picture clear of what is drawn over that picture (the HUD, the
// screen's fixed rows): where the covers are, and the least shift of the picture that moves every button of the menu
// off them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ZoomScrollView;
}  // namespace engine

namespace Utils {

// The screen rectangles of what is shown under `root` and takes a touch or hides what lies below: widgets that take
// touches, pictures, and panels with a picture or a colour behind them. Hidden, clear and empty nodes count for
// nothing, and a hidden node hides what it holds.
std::vector<engine::Rect> coveringAreas(const engine::Node& root);
// The same, leaving out each of `leftOut` that `root` holds, with all it holds in turn.
std::vector<engine::Rect> coveringAreas(const engine::Node& root, std::span<const engine::Node* const> leftOut);

// The least shift that puts every target inside `screen` and off every cover (touching edges count as off), with the
// shift held to `allowed` (the rectangle of shifts the picture can make: from its origin to its far corner).
// Nothing when no such shift is found; none is needed when the targets stand clear already.
std::optional<engine::Vec2> clearingShift(const std::vector<engine::Rect>& targets,
                                          const std::vector<engine::Rect>& covers, const engine::Rect& screen,
                                          const engine::Rect& allowed);

// The same for a picture in a scroll view: the shift of its content that clears the targets, within what the view
// lets its content move and with the view's window as the screen.
std::optional<engine::Vec2> clearingShift(const engine::ZoomScrollView& view, const std::vector<engine::Rect>& targets,
                                          const std::vector<engine::Rect>& covers);

}  // namespace Utils
