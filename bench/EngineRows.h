// The rows that measure the engine alone: the tile map and the table view, each against a small case of itself.
#pragma once

#include <vector>

#include "Measure.h"

namespace bench {

// Needs a current GL context (the map's sheets become textures) and the search paths set to the built res/.
void measureTileMap(std::vector<Row>& rows);
void measureTableView(std::vector<Row>& rows);

}  // namespace bench
