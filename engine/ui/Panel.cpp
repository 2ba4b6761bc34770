/*
 * Draws a background behind its children and, when asked, stacks them in a column or row. Changes
 * to the layout type, the children or the size just mark the layout as due, and visit() carries it
 * out before drawing, so many changes in a row cost one layout.
 */
#include "engine/ui/Panel.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

void Panel::setBackgroundImage(const std::string& name, ImageSource source) {
    m_background.load(name, source);
    m_background.place({{}, getContentSize()});
}

void Panel::setBackgroundImageNineSlice(bool enabled) {
    // The slot keeps its area when it rebuilds the sprite, so the background needs no new placing.
    m_background.setNineSlice(enabled);
}

void Panel::setLayoutType(LayoutType type) {
    m_layoutType = type;
    m_layoutDirty = true;
}

void Panel::addChild(Node* child, int z) {
    Widget::addChild(child, z);
    m_layoutDirty = true;
}

void Panel::onSizeChanged() {
    m_background.place({{}, getContentSize()});
    m_layoutDirty = true;
}

void Panel::doLayout() {
    m_layoutDirty = false;
    // Children stay where an earlier column or row put them when the type goes back to absolute.
    if (m_layoutType == LayoutType::absolute) return;
    const Size size = getContentSize();
    float cursor = m_layoutType == LayoutType::column ? size.height : 0;
    for (const auto& child : getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child.get());
        // Children that are not widgets keep their position and take up no room.
        if (widget == nullptr) continue;
        const Margin margin = widget->getLayoutMargin();
        const Size own = widget->getContentSize();
        const float width = own.width * std::abs(widget->getScaleX());
        const float height = own.height * std::abs(widget->getScaleY());
        const Vec2 anchor = widget->isIgnoreAnchorPointForPosition() ? Vec2() : widget->getAnchorPoint();
        if (m_layoutType == LayoutType::column) {
            // In a panel 200 high, a first child 50 high with margins of 10 above and 5 below and
            // a middle anchor has its top at 190 and its position at 165; the next starts from
            // 135. Margins of neighbours add up, and the right margin plays no part in a column.
            const float top = cursor - margin.top;
            widget->setPosition({margin.left + width * anchor.x, top - height + height * anchor.y});
            cursor = top - height - margin.bottom;
        } else {
            const float left = cursor + margin.left;
            widget->setPosition({left + width * anchor.x, size.height - margin.top - height + height * anchor.y});
            cursor = left + width + margin.right;
        }
    }
}

void Panel::visit(Renderer& renderer, const DrawState& parent) {
    // A hidden panel returns before the layout, which stays due until it is shown.
    if (!isVisible()) return;
    if (m_layoutDirty) doLayout();
    if (!m_clipping) {
        Widget::visit(renderer, parent);
        return;
    }
    const Size size = getContentSize();
    // The state passed in is the parent's, so the panel's own transform is joined to it here to
    // put the clip in the panel's space.
    renderer.pushClip({0, 0, size.width, size.height}, parent.toWorld * getNodeToParentTransform());
    Widget::visit(renderer, parent);
    renderer.popClip();
}

void Panel::draw(Renderer& renderer, const DrawState& state) {
    if (m_backgroundColor.a > 0) {
        Color color = m_backgroundColor * state.color.withAlpha(255);
        // The alpha is worked out apart from the tint, so that opacity counts once: 128 at an
        // opacity of 128 gives 64.
        color.a = static_cast<std::uint8_t>(m_backgroundColor.a * state.opacity / 255);
        const Size size = getContentSize();
        renderer.drawRect({0, 0, size.width, size.height}, state.toWorld, color);
    }
    m_background.draw(renderer, state);
}

void Panel::copySpecialProperties(const Widget& source) {
    const auto& panel = static_cast<const Panel&>(source);
    m_backgroundColor = panel.m_backgroundColor;
    m_background.copyFrom(panel.m_background);
    m_clipping = panel.m_clipping;
    m_layoutType = panel.m_layoutType;
    m_layoutDirty = true;
}

}  // namespace engine
