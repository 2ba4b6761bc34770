// The badge printed over a goods icon: what one piece gives. A resource item shows its first amount (12K), a
// speed-up item the time it takes off (15M); other goods show none. The shop, the gift and pack screens and the
// reward screens put it over their icons the same way.
#pragma once

#include <string>

class GoodsItem;

namespace engine {
class Node;
}

namespace GoodsBadge {

// The badge's text; empty for goods that carry none (and for a resource row without an amount).
std::string text(const GoodsItem& goods);
// Adds the badge to the icon's holder, centred across it a third of its height below its top; nothing for goods
// without a badge.
void addTo(engine::Node& holder, const GoodsItem& goods);

}  // namespace GoodsBadge
