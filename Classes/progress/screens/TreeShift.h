// How far a tree screen steps aside for the popup of the cell or node it opened, and how long the slides take:
// the popup is 320 points wide and both move at 320 points in 0.3 s.
#pragma once

namespace engine {
class Node;
}

class TreeShift {
public:
    static constexpr float kPopupWidth = 320;
    static constexpr float kSlideSeconds = 0.3f;

    // The shift for a cell at x of that width: 128, but at least half the cell, and no more than keeps the cell's
    // right edge left of x = 330.
    static float forCell(float x, float width);
    // The time a slide over that distance takes, whichever way it goes.
    static float slideSeconds(float distance);
    // Slides the tree screen to x after the delay, in the time of a slide over `shift`. The top banner that the UI
    // manager put on the tree slides the other way, so that it, its gold and its chat line stay where they are, and
    // so does the tree's head under it ("panel_head"), when it has one.
    static void slideTree(engine::Node& tree, float x, float shift, float delay);
};
