// The rows measured on the launched client's popups: the slowest second opening of a popup against one home-base
// frame, and the heap held after many rounds of every popup and a trip to the world map and back.
#pragma once

#include <vector>

#include "Measure.h"

namespace bench {

// Runs in the launched client with the home base shown and settled (an in-game row of measureLaunch). The popups
// are the screen table's keys less the screens that are no popups (scenes, the HUD, parts of a scene).
void measurePopups(std::vector<Row>& rows);

}  // namespace bench
