// The rows that time the client's whole frame against replaying the same frame's batches with bare GL calls: the
// home base with its HUD, and the world map at its least zoom, full of elements and marches, while it is dragged;
// and the draw calls of that world-map frame. They run on the launched client with the home base shown.
#pragma once

#include <vector>

#include "Measure.h"

namespace bench {

// Leaves the client on the home base, as it found it.
void measureFrames(std::vector<Row>& rows);

}  // namespace bench
