/*
 * Darkens the screen around a hole by drawing a hole sprite into a render target and showing that
 * target as a picture. setMaskPos and setMaskSize only change the sprite and set dirty;
 * forceUpdate then passes the request to MaskNode, which redraws the target on its next visible
 * visit. Both objects use the sprite, but the controller owns it.
 */
#include "progress/screens/FocusClipCtl.h"

#include <algorithm>

#include "core/util/NodeLayout.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

constexpr unsigned kZero = 0;
constexpr unsigned kOneMinusSourceAlpha = 0x0303;

// Shows the render target, and draws the hole into it first when asked to: drawing into a texture needs the
// renderer, which only a frame being drawn has.
class MaskNode : public engine::Node {
public:
    static engine::Ref<MaskNode> create(engine::Ref<engine::RenderTarget> target, engine::Sprite* hole) {
        engine::Ref<MaskNode> node = engine::make<MaskNode>();
        node->m_target = std::move(target);
        node->m_hole = hole;
        node->m_picture = engine::Sprite::createWithTexture(node->m_target->getTexture());
        node->m_picture->setAnchorPoint({0, 0});
        const engine::Size size(static_cast<float>(node->m_target->getWidth()),
                                static_cast<float>(node->m_target->getHeight()));
        node->setContentSize(size);
        node->m_picture->setContentSize(size);
        node->addChild(node->m_picture);
        return node;
    }

    void requestRedraw() { m_redraw = true; }

    void visit(engine::Renderer& renderer, const engine::DrawState& parent) override {
        // A request made while the node is hidden stays pending until it shows. The target is
        // drawn before the base visit, so the picture has the new hole in the same frame.
        if (m_redraw && isVisible()) {
            m_redraw = false;
            renderer.beginTarget(*m_target, engine::colors::kBlack.withAlpha(FocusClipCtl::kMaskAlpha));
            m_hole->visit(renderer, {});
            renderer.endTarget();
        }
        engine::Node::visit(renderer, parent);
    }

private:
    template <typename>
    friend class engine::Ref;
    MaskNode() = default;

    engine::Ref<engine::RenderTarget> m_target;
    engine::Ref<engine::Sprite> m_picture;
    engine::Sprite* m_hole = nullptr;
    bool m_redraw = true;
};

}  // namespace

float FocusClipCtl::holeSide(const engine::Size& size) {
    const float side = std::max(size.width, size.height);
    // A 240 by 80 target gives 240, and a 60 by 40 one gives the minimum of 100.
    return side > kMinHoleSide ? side : kMinHoleSide;
}

engine::Ref<FocusClipCtl> FocusClipCtl::create(const std::string& spriteFrameName) {
    engine::Ref<engine::Sprite> hole = engine::Sprite::createWithSpriteFrameName(spriteFrameName);
    if (!hole) return nullptr;
    const engine::Size visible = engine::Director::get().getVisibleSize();
    engine::Ref<engine::RenderTarget> target =
        engine::RenderTarget::create(static_cast<int>(visible.width), static_cast<int>(visible.height));
    if (!target) return nullptr;
    engine::Ref<FocusClipCtl> ctl = engine::make<FocusClipCtl>();
    ctl->visibleSize = visible;
    hole->setAnchorPoint({0.5f, 0.5f});
    // The sprite's own colour adds nothing: what the target holds is multiplied by one minus the
    // sprite's alpha. Under an opaque pixel the mask's 128 falls to 0, under a half-opaque one to
    // about 64.
    hole->setBlendFunc({kZero, kOneMinusSourceAlpha});
    ctl->holeSprite = hole;
    engine::Ref<MaskNode> mask = MaskNode::create(std::move(target), hole.get());
    mask->setAnchorPoint({0.5f, 0.5f});
    mask->setPosition({visible.width / 2, visible.height / 2});
    ctl->maskTexture = mask;
    return ctl;
}

FocusClipCtl::~FocusClipCtl() {
    // A parent could keep the mask node alive longer than this object, and its m_hole is a plain
    // pointer to the sprite released here.
    if (maskTexture) maskTexture->removeFromParent();
}

void FocusClipCtl::setMaskPos(engine::Vec2 pos) {
    if (holeSprite->getPosition() == pos) return;
    holeSprite->setPosition(pos);
    dirty = true;
}

void FocusClipCtl::setMaskSize(const engine::Size& size) {
    const float width = holeSprite->getContentSize().width;
    // Guards the division below; a frame 50 wide and a side of 240 give a scale of 4.8 on both
    // axes.
    if (width <= 0) return;
    const float scale = holeSide(size) / width;
    if (scale == holeSprite->getScaleX() && scale == holeSprite->getScaleY()) return;
    holeSprite->setScale(scale);
    dirty = true;
}

void FocusClipCtl::forceUpdate() {
    // While the mask is hidden, dirty stays set, so a later call can still apply the change once
    // it shows.
    if (!maskTexture->isVisible() || !dirty) return;
    static_cast<MaskNode*>(maskTexture.get())->requestRedraw();
    const engine::Vec2 hole = holeSprite->getPosition();
    Utils::convertAnchorPoint(maskTexture.get(), {hole.x / visibleSize.width, hole.y / visibleSize.height});
    dirty = false;
}
