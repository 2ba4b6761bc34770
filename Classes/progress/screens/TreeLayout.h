// How the two tree screens lay out a page: on a list taller than the page was drawn for, the rows of nodes spread
// down its height; and a line picture is laid from one node to another so that its two ends meet them.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace TreeLayout {

// Where a row's middle stands below the top of the view, for `rows` rows in a view `view` high: each row takes a
// like share of the view, but rows stand at least `pitch` apart (the layout's own distance), the first row half a
// share below the top.
float rowMiddle(int row, int rows, float view, float pitch);

// Spreads the page's nodes (its children whose names start with the prefix) over a view `view` high showing the
// page's top: the nodes of a like height form a row, and the rows move as rowMiddle places them. The page grows by
// as much as its lowest row moved down, keeping the room the layout leaves below it. Returns that growth.
float spreadRows(engine::Node& page, std::string_view prefix, float view);

// A node as a line sees it, in world space: its body (a box, or the circle inside it) and the texts and plates that
// hang around it.
struct Outline {
    engine::Rect body;
    bool round = false;
    std::vector<engine::Rect> labels;
};
// The part of the straight way from the middle of one body to the middle of the other that runs between the two
// nodes: from where it leaves the first (its body, or a label that meets the way as it leaves) to where it meets the
// second. Nodes that touch along the way give a line of no length.
std::pair<engine::Vec2, engine::Vec2> between(const Outline& from, const Outline& to);

// Lays a line picture, long along its longer side, from `start` to `end` (in world space): its length, its turn and
// its place after its anchor.
void lay(engine::Node& line, engine::Vec2 start, engine::Vec2 end);

// What a node covers on the screen, and a text's letters (a centred text's, in its box), in world space.
engine::Rect worldBox(const engine::Node& node);
engine::Rect letters(const engine::Text& text);

}  // namespace TreeLayout
