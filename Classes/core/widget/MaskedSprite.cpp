#include "core/widget/MaskedSprite.h"

engine::Ref<MaskedSprite> MaskedSprite::create(std::string_view picture, std::string_view mask) {
    engine::Ref<engine::Sprite> shape = engine::Sprite::createWithSpriteFrameName(mask);
    if (!shape) return nullptr;
    engine::Ref<MaskedSprite> sprite = engine::make<MaskedSprite>();
    if (!sprite->setSpriteFrame(picture)) return nullptr;
    sprite->m_mask = shape;
    sprite->setContentSize(shape->getContentSize());
    return sprite;
}

void MaskedSprite::draw(engine::Renderer& renderer, const engine::DrawState& state) {
    if (!m_mask) return;
    renderer.beginMask(kMaskThreshold);
    m_mask->draw(renderer, state);
    renderer.endMask();
    engine::Sprite::draw(renderer, state);
    renderer.popMask();
}
