#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

Ref<ClippingNode> ClippingNode::create(Node* stencil) {
    Ref<ClippingNode> node = make<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil) return;
    if (m_stencil && isRunning()) m_stencil->onExit();
    m_stencil = stencil;
    if (m_stencil && isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const DrawState& parent) {
    if (!isVisible()) return;
    if (!m_stencil) {
        Node::visit(renderer, parent);
        return;
    }
    // The stencil stands where a child would, so it moves, turns and scales with this node; a fade or tint of
    // this node changes what shows, not the shape it shows through.
    DrawState stencilState = childState(parent);
    stencilState.opacity = 255;
    stencilState.color = colors::kWhite;
    renderer.beginMask(m_alphaThreshold, m_inverted);
    m_stencil->visit(renderer, stencilState);
    renderer.endMask();
    Node::visit(renderer, parent);
    renderer.popMask();
}

}  // namespace engine
