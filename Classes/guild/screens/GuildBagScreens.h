// What the three storage screens share: the goods' icon with the amount it gives, and texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class GoodsItem;

namespace engine {
class Widget;
}

namespace GuildBagScreens {

// The goods row of an item id, or null.
const GoodsItem* goodsRow(int itemId);
// Empties the panel and puts the goods' icon in it, centred and scaled to its width, with the amount a resource
// goods gives or the time a speed-up gives on it. A goods without its row or picture row leaves the panel empty.
// With `tips` the icon shows the goods' tip when held.
void fillGoodsIcon(engine::Widget& panel, int itemId, bool tips = false);
// Empties the panel and puts a member's head picture in it; nothing when the avatar has no picture.
void fillAvatar(engine::Widget& panel, std::uint32_t avatar);
std::string text(std::string_view key);
// The player's own rank may hand goods out (leader or manager).
bool mayAllot();

}  // namespace GuildBagScreens
