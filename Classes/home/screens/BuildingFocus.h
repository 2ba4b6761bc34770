// While a building's screen is open the home base's view is drawn onto that building. The screen keeps the message
// that asked for it and sends it again when it closes, which gives the player's view back.
#pragma once

#include "core/message/ShowBuild.h"

namespace engine {
class Node;
}

// Asks the home base to focus the building of this type, on `note` (the screen's marker of where the building should
// appear) when there is one, and returns the message to keep.
ShowBuild focusOnBuilding(int buildType, const engine::Node* note);
