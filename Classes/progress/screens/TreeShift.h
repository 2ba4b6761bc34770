// How far a tree screen moves aside while the popup of one of its cells is open, and how long the slide takes.
#pragma once

namespace TreeShift {

// The popup enters from this x and covers the right of the screen.
constexpr float kPopupStartX = 320;

// The shift that keeps a cell at x `cellX` of width `cellWidth` visible beside the popup.
float shiftFor(float cellX, float cellWidth);
// Seconds the tree takes to slide by `shift` points: 0.3 s for every 320 points.
float slideSeconds(float shift);

}  // namespace TreeShift
