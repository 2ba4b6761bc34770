// A node whose children show only where its stencil draws: the stencil may be any node (a sprite, a shape, a
// tree of them), drawn in this node's space into the renderer's mask and never onto the frame. Pixels of the
// stencil whose alpha exceeds the threshold let the children through; inverted, the others do. Without a
// stencil the children are drawn as they are.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static Ref<ClippingNode> create(Node* stencil = nullptr);

    // The stencil runs its actions while this node is on stage, as a child would.
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil; }
    // 0 (the default): any stencil pixel that is not fully clear lets the children through.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void visit(Renderer& renderer, const DrawState& parent) override;
    void onEnter() override;
    void onExit() override;

protected:
    template <typename>
    friend class Ref;
    ClippingNode() = default;

private:
    Ref<Node> m_stencil;
    float m_alphaThreshold = 0;
    bool m_inverted = false;
};

}  // namespace engine
