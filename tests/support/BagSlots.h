// The journeys' way to a goods slot of the bag: its table cell gets a name of its own, so that a tap or a text
// lookup finds the slot by a path.
#pragma once

#include <string>

class BagLayer;

// The path of the slot that shows that goods ("no slot" or "no cell" when it is not shown); the cell named before
// loses the name.
std::string bagSlotOf(BagLayer& bag, int goodsId);
