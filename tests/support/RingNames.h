// The names on the buttons of a ring or tile menu, as a player reads them: each in the type the menu gives it, and
// whole.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

// The names under `menu` (its buttons' "word_ItemName" texts that show) whose box is narrower than their longest
// word at the type's own size, so that the word is drawn smaller than the other names or ends in an ellipsis, or
// whose lines, wrapped at the box's width, are taller than the box, or whose plate does not show round the text
// on each side; each with the room it asks and the room it has.
std::vector<std::string> namesNotShownWhole(const engine::Node& menu);
