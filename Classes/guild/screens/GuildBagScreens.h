// What the three storage screens share: the goods' icon with the amount it gives, and texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class GoodsItem;

#include "engine/ui/TableView.h"

namespace engine {
class Node;
class Text;
class Widget;
}  // namespace engine

namespace GuildBagScreens {

// The goods row of an item id, or null.
const GoodsItem* goodsRow(int itemId);
// Empties the panel and puts the goods' icon in it, centred and scaled to its width, with the amount a resource
// goods gives or the time a speed-up gives on it. A goods without its row or picture row leaves the panel empty.
// With `tips` the icon shows the goods' tip when held; the amount is drawn at `amountScale`.
void fillGoodsIcon(engine::Widget& panel, int itemId, bool tips = false, float amountScale = 1.0f);
// A reward as the player reads it: the goods' icon in the panel (as fillGoodsIcon, with its tip when held), its name
// in the colour of its quality and the count it brings ("×2"). A goods without its row leaves all three empty.
void fillReward(engine::Widget& panel, engine::Text& name, engine::Text& count, int itemId, int amount);
// Empties the panel and puts a member's head picture in it; nothing when the avatar has no picture.
void fillAvatar(engine::Widget& panel, std::uint32_t avatar);
std::string text(std::string_view key);
// A node's position in world space.
float worldY(const engine::Node& node);
// The room between the list's top and the bottom panel, less `gap`, and at least `least`.
float tableHeight(const engine::Widget& list, const engine::Widget& bottom, float gap, float least);
// A vertical table `width` x `height`, filled top down, standing `gap` above the bottom panel; the caller adds it.
engine::Ref<engine::TableView> makeTable(engine::TableViewDataSource* source, engine::TableViewDelegate* delegate,
                                         engine::Size size, const engine::Widget& bottom, float gap);
// Whether a touch on a widget in a table ended inside the table's visible rectangle (a touch that slid out of the
// list, or a widget scrolled beyond its edge, does nothing).
bool endedInView(const engine::TableView& table, const engine::Widget& sender);
// The player's own rank may hand goods out (leader or manager).
bool mayAllot();

}  // namespace GuildBagScreens
