/*
 * Shows a masked picture by building a new MaskedSprite for every change of picture or state and
 * swapping it in as the child. Names are kept in the node, so each rebuild starts from them.
 */
#include "core/widget/ClippedNode.h"

#include <utility>

engine::Ref<ClippedNode> ClippedNode::createWithFile(const std::string& picture, const std::string& mask) {
    engine::Ref<ClippedNode> node = engine::make<ClippedNode>();
    node->initWithFile(picture, mask);
    return node;
}

bool ClippedNode::initWithFile(const std::string& picture, const std::string& mask) {
    m_picture = picture;
    m_mask = mask;
    setCascadeOpacityEnabled(true);
    replaceSprite(createMaskedSprite());
    return m_sprite != nullptr;
}

void ClippedNode::loadTexture(const std::string& picture, engine::ImageSource) {
    m_picture = picture;
    replaceSprite(createMaskedSprite());
}

// The state is not stored: loadTexture builds a sprite without it, so set the state after changing
// the picture.
void ClippedNode::setState(int state) {
    engine::Ref<MaskedSprite> sprite = createMaskedSprite();
    if (sprite) sprite->setGrey(state == S_grey);
    replaceSprite(std::move(sprite));
}

engine::Ref<MaskedSprite> ClippedNode::createMaskedSprite() const {
    engine::Ref<MaskedSprite> sprite = MaskedSprite::create(m_picture, m_mask);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setCascadeOpacityEnabled(true);
    return sprite;
}

void ClippedNode::replaceSprite(engine::Ref<MaskedSprite> sprite) {
    // The old child goes first, also when the new sprite is null; the node then shows nothing and
    // keeps its former size.
    if (m_sprite) removeChild(m_sprite);
    m_sprite = std::move(sprite);
    if (!m_sprite) return;
    // Centred on the node's position, as the picture always was, with a box that callers can lay out.
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(m_sprite->getContentSize());
    // Uses the content size set just above, so the order matters.
    m_sprite->setPosition(getContentSize().center());
    addChild(m_sprite);
}
