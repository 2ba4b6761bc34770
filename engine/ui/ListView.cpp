/*
 * Keeps an ordered list of items beside the scroll view's inner container, which holds the same
 * widgets as children. Inserting and removing change both and then call refreshView(), which sizes
 * the inner container to the items and places each one. Default items are clones of the model and
 * take the same path as custom ones.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine {

ListView::~ListView() = default;

void ListView::setItemModel(Widget* model) {
    m_model = model != nullptr ? model->clone() : nullptr;
}

void ListView::pushBackDefaultItem() {
    insertDefaultItem(m_items.size());
}

void ListView::insertDefaultItem(std::size_t index) {
    if (!m_model) return;
    insertCustomItem(m_model->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, m_items.size());
}

void ListView::insertCustomItem(Widget* item, std::size_t index) {
    // A widget already in the list is left where it is, so no item is listed twice; to move one,
    // remove it first.
    if (item == nullptr || getIndex(item) >= 0) return;
    // Holds the item while it has no parent: leaving the old one may drop the last other
    // reference.
    const Ref<Widget> keep(item);
    if (item->getParent() != nullptr) item->removeFromParent(false);
    getInnerContainer()->addChild(item);
    // With three items, an index of 10 becomes 3, the end.
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), keep);
    refreshView();
}

void ListView::addChild(Node* child, int z) {
    auto* widget = dynamic_cast<Widget*>(child);
    if (widget == nullptr) {
        // A child that is no widget goes into the scroll view without joining the items, so
        // refreshView() neither counts nor places it.
        ScrollView::addChild(child, z);
        return;
    }
    widget->setLocalZOrder(z);
    pushBackCustomItem(widget);
}

void ListView::removeItem(std::size_t index) {
    if (index >= m_items.size()) return;
    // This reference keeps the widget alive after the erase, until it has left its parent.
    const Ref<Widget> item = m_items[index];
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    item->removeFromParent();
    refreshView();
}

void ListView::removeLastItem() {
    if (!m_items.empty()) removeItem(m_items.size() - 1);
}

void ListView::removeAllItems() {
    // The items move to a local list first, so the list is already empty while they leave their
    // parent, and one layout at the end serves them all.
    const std::vector<Ref<Widget>> items = std::move(m_items);
    m_items.clear();
    for (const auto& item : items) item->removeFromParent();
    refreshView();
}

Widget* ListView::getItem(std::size_t index) const {
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

std::ptrdiff_t ListView::getIndex(const Widget* item) const {
    const auto found = std::ranges::find_if(m_items, [item](const auto& own) { return own.get() == item; });
    return found != m_items.end() ? found - m_items.begin() : -1;
}

void ListView::setItemsMargin(float margin) {
    m_margin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    m_gravity = gravity;
    refreshView();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    refreshView();
}

// Works in two passes: the first adds up the items' lengths to size the inner container, the
// second places them within it. Two vertical items of heights 40 and 60 with a margin of 10 need
// 110; in an inner height of 110 their lower edges come to 70 and 0.
void ListView::refreshView() {
    const bool vertical = getDirection() != Direction::horizontal;
    const Size view = getContentSize();
    float total = 0;
    for (const auto& item : m_items) {
        const Size size = item->getContentSize();
        // A mirrored item has a negative scale but takes up as much room, hence the absolute
        // value.
        total += vertical ? size.height * std::abs(item->getScaleY()) : size.width * std::abs(item->getScaleX());
    }
    if (m_items.size() > 1) total += m_margin * static_cast<float>(m_items.size() - 1);
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    // Read back rather than taken from the total, so that items are placed by the size the
    // container really has.
    const Size inner = getInnerContainerSize();

    // Vertical lists run from the top down, horizontal ones from the left.
    float cursor = vertical ? inner.height : 0;
    for (const auto& item : m_items) {
        const Size size = item->getContentSize();
        const float width = size.width * std::abs(item->getScaleX());
        const float height = size.height * std::abs(item->getScaleY());
        const Vec2 anchor = item->isIgnoreAnchorPointForPosition() ? Vec2() : item->getAnchorPoint();
        Vec2 corner;
        if (vertical) {
            cursor -= height;
            // Centring is the fallback: a gravity meant for the other direction, such as top in a
            // vertical list, centres the item.
            float x = (inner.width - width) / 2;
            if (m_gravity == Gravity::left) x = 0;
            if (m_gravity == Gravity::right) x = inner.width - width;
            corner = {x, cursor};
            cursor -= m_margin;
        } else {
            float y = (inner.height - height) / 2;
            if (m_gravity == Gravity::bottom) y = 0;
            if (m_gravity == Gravity::top) y = inner.height - height;
            corner = {cursor, y};
            cursor += width + m_margin;
        }
        // The corner is the item's lower left; the anchor's share of the scaled size turns it into
        // the position the node expects.
        item->setPosition({corner.x + width * anchor.x, corner.y + height * anchor.y});
    }
}

void ListView::copySpecialProperties(const Widget& source) {
    const auto& list = static_cast<const ListView&>(source);
    m_model = list.m_model ? list.m_model->clone() : nullptr;
    m_margin = list.m_margin;
    m_gravity = list.m_gravity;
    ScrollView::copySpecialProperties(source);
}

}  // namespace engine
