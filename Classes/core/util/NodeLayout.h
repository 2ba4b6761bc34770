// Placing and sizing nodes: filling a parent, re-anchoring in place, the scale a node is drawn at, and how much
// room a text needs in the default font.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Utils {

// Centres `node` in `parent`, stretches it to the parent's size and adds it at `z`. Nothing happens when either is
// null or `node` already has a parent. A side of no length keeps the scale 1.
void fillNode(engine::Node* node, engine::Node* parent, int z);
// Stretches `node` to `parent`'s size without placing or adding it; a side of no length keeps its scale.
void fillNodeScale(engine::Node* node, engine::Node* parent);
// Gives `node` a new anchor point and moves it so that it stays where it is drawn (rotation aside).
void convertAnchorPoint(engine::Node* node, const engine::Vec2& anchor);
// The product of the scales of `node` and all its ancestors; 1 for null.
float getScaleFromParent(engine::Node* node);
// The width of the text on one line in the default font at `fontSize`.
float calculateStringLabelWidth(float fontSize, const std::string& text);
// The room the text needs when wrapped at `width`: as many lines as its one-line width fills, plus 26 points of
// margin. A width of no length counts the text as one line.
engine::Size calculateStringLabelSize(float fontSize, float width, const std::string& text);
// Narrows a text's box to the text's own width when the text is narrower, so that it stands where the box's anchor
// puts it whichever side it is aligned to; a text as wide as its box or wider keeps the box (and its fitting).
void fitBoxToText(engine::Text& text);
// Widens a text's box where it is too narrow for the text at its own size (there the text would be drawn smaller,
// end in an ellipsis or run out of its box), and the plate the text stands on to keep `margin` clear on each side
// of the text, the text on the plate's middle: a box with room for one line takes the whole line, a taller one
// wraps, and takes its longest word. A text and plate that fit are left as they are.
void widenPlateToText(engine::Text& text, engine::Node& plate, float margin);

}  // namespace Utils
