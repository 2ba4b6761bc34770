/*
 * Keeps nodes with percentage positions or sizes in step with their parents. addPlacement()
 * records each rule and applies it at once through place(). Later passes come from doLayout(),
 * which runs when the root is resized, and from visit(), which first compares parent sizes with
 * the ones last used. Both share m_placements, whose entries also remember what was last set.
 */
#include "engine/layout/LayoutRoot.h"

#include <algorithm>

#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutTimeline.h"

namespace engine {

Ref<LayoutRoot> LayoutRoot::create(std::string key, std::shared_ptr<const layout::LayoutDocument> document) {
    return make<LayoutRoot>(std::move(key), std::move(document));
}

LayoutRoot::LayoutRoot(std::string key, std::shared_ptr<const layout::LayoutDocument> document)
    : m_key(std::move(key)), m_document(std::move(document)) {
    setAnchorPoint({});
    if (m_document) setContentSize(m_document->size);
}

LayoutRoot::~LayoutRoot() = default;

// The new root shares the parsed document but starts without placements or a timeline of its own.
Ref<Widget> LayoutRoot::createCloneInstance() const {
    return LayoutRoot::create(m_key, m_document);
}

LayoutTimeline* LayoutRoot::getTimeline() {
    if (!m_timeline) m_timeline = LayoutTimeline::create(this, m_document);
    return m_timeline;
}

void LayoutRoot::addPlacement(Node* node, std::optional<layout::LengthPair> position,
                              std::optional<layout::LengthPair> size) {
    if (node == nullptr || (!position && !size)) return;
    Placement& placement = m_placements.emplace_back();
    placement.node = node;
    placement.position = position;
    placement.size = size;
    // Taking the present values as the last ones set keeps the first place() from mistaking them
    // for a change by hand.
    placement.placedAt = node->getPosition();
    placement.sizedTo = node->getContentSize();
    place(placement);
}

// A node without a parent keeps its rule and the parent size of -1, so visit() notices the
// mismatch once it has one. For example, a width of "100%-120" in a parent 960 wide gives 840; if
// code then sets 500, the next pass drops the size rule while the position still follows.
void LayoutRoot::place(Placement& placement) {
    Node* node = placement.node.get();
    if (node == nullptr) return;
    const Node* parent = node->getParent();
    if (parent == nullptr) return;
    const Size parentSize = parent->getContentSize();
    placement.parentSize = parentSize;
    // A change by hand wins over the layout from then on.
    if (placement.size && node->getContentSize() != placement.sizedTo) placement.size.reset();
    if (placement.position && node->getPosition() != placement.placedAt) placement.position.reset();
    if (placement.size) {
        node->setContentSize(
            {placement.size->x.resolve(parentSize.width), placement.size->y.resolve(parentSize.height)});
        // Read back from the node, so that a value the setter adjusts does not count as a change
        // by hand.
        placement.sizedTo = node->getContentSize();
    }
    if (placement.position) {
        node->setPosition(
            {placement.position->x.resolve(parentSize.width), placement.position->y.resolve(parentSize.height)});
        placement.placedAt = node->getPosition();
    }
}

void LayoutRoot::doLayout() {
    // Drops entries whose node is gone or whose rules were both given up.
    std::erase_if(m_placements, [](const Placement& placement) {
        return !placement.node || (!placement.position && !placement.size);
    });
    for (Placement& placement : m_placements) place(placement);
}

bool LayoutRoot::sizesAfterParent(const Node* node) const {
    return std::ranges::any_of(m_placements, [node](const Placement& placement) {
        return placement.node.get() == node && placement.size && placement.size->anyPercent();
    });
}

void LayoutRoot::onSizeChanged() {
    Widget::onSizeChanged();
    doLayout();
}

void LayoutRoot::visit(Renderer& renderer, const DrawState& parent) {
    for (const Placement& placement : m_placements) {
        const Node* node = placement.node.get();
        // One stale parent is enough, as doLayout() places everything. It may also erase entries,
        // so the loop must not go on after it.
        if (node && node->getParent() && node->getParent()->getContentSize() != placement.parentSize) {
            doLayout();
            break;
        }
    }
    Widget::visit(renderer, parent);
}

}  // namespace engine
