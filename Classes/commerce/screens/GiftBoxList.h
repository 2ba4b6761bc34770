// What the gift popups and the pack view share: the list of the goods a box or pack holds (icon with its quality
// frame and badge, coloured name, count beside its label), the description that stands in its panel or runs across it,
// and the fade-in with which the content appears.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

class BaseLayer;

namespace engine {
class ListView;
class Node;
}  // namespace engine

namespace GiftBoxList {

// One goods of a box or pack.
struct Entry {
    int goodsId = 0;
    int count = 0;
};

// The names in the list's entries.
inline constexpr const char* kItemModel = "panel_item";
inline constexpr const char* kIcon = "panel_icon";
inline constexpr const char* kName = "txt_name";
inline constexpr const char* kAmount = "txt_amount";
inline constexpr const char* kAmountLabel = "txt_number";

// Parallel lists of goods and counts, read as far as the goods go; a missing count reads 0.
std::vector<Entry> entriesOf(const std::vector<int>& goods, const std::vector<int>& counts);

// The list without its scroll bar, its child "panel_item" taken out as the model of its entries, and empty. A list
// without that child (a required widget of `screen`) keeps no model and shows nothing.
void prepare(BaseLayer& screen, engine::ListView& list);
// One list entry per goods that has a row, in order: entries already there are reused, missing ones added and the
// rest removed.
void fill(BaseLayer& screen, engine::ListView& list, const std::vector<Entry>& entries);
// The information panel fades in over half a second; then entry i, after 0.3 + 0.1 i seconds, over 0.2 s.
void fadeIn(engine::Node& info, engine::ListView& list);

// A description in its clipping panel. One that fits the panel's width in two lines (and its height) stands still
// there, wrapped, at the panel's left; a longer one runs on one line across the panel from the right edge and out
// past the left, again and again, in 10 s a round. Its start is taken once, from the layout; every restart stops the
// running round and, for the text it then holds, stands it still or begins a new round.
class Marquee {
public:
    static constexpr float kRoundSeconds = 10;
    static constexpr float kStillLines = 2;

    void attach(engine::Node* text);
    void restart();
    engine::Node* text() const { return m_text; }

private:
    // What a rounding of the line heights may add to two lines.
    static constexpr float kLineSlack = 1;

    engine::Ref<engine::Node> m_text;
    float m_startX = 0;
    float m_startY = 0;
    engine::Vec2 m_startAnchor;
    engine::Size m_startArea;
};

}  // namespace GiftBoxList
