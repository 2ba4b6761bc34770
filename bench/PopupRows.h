// The rows measured on the launched client's screens: the slowest second opening of a popup against one home-base
// frame, and the heap held after many rounds of every screen that opens over the game and a trip to the world map
// and back.
#pragma once

#include <vector>

#include "Measure.h"

namespace bench {

// Runs in the launched client with the home base shown and settled (an in-game row of measureLaunch). The screens
// open as the screen gallery opens them (ScreenVisits.h).
void measurePopups(std::vector<Row>& rows);

}  // namespace bench
