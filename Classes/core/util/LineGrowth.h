// Letting the lines of a list whose length comes from a table share a frame taller than the layout's: how tall
// each line grows, and growing a line's parts so that what they hold keeps their middle.
#pragma once

#include <cstddef>

namespace engine {
class Node;
}

namespace Utils {

// The height each of `count` lines takes for them to share `room`, `spacing` between each two: never less than
// `drawn` (so lines that do not fit keep their height and the list scrolls), never more than `drawn * most`.
// No lines, or no drawn height, keep `drawn`.
float sharedLineHeight(float room, std::size_t count, float spacing, float drawn, float most);
// Makes `node` `grown` points taller and moves its children up by half that, so that they stay in its middle.
void growKeepingMiddle(engine::Node& node, float grown);

}  // namespace Utils
