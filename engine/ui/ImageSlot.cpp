/*
 * Keeps the settings of one picture apart from the sprite that draws it, so that the sprite can be
 * thrown away and built anew. Loading a picture or switching the nine-slice makes a new sprite,
 * and rebuild() puts the stored insets, flips, grey, area and scale back on it. Until the first
 * load or copy there may be no sprite, so the setters store their value and pass it on when there
 * is one.
 */
#include "engine/ui/ImageSlot.h"

namespace engine {

bool ImageSlot::load(const std::string& name, ImageSource source) {
    m_name = name;
    m_source = source;
    rebuild();
    return name.empty() || hasImage();
}

void ImageSlot::rebuild() {
    m_sprite = m_nineSlice ? Ref<Sprite>(NineSliceSprite::create()) : Sprite::create();
    m_imageSize = {};
    if (!m_name.empty()) {
        const bool loaded =
            m_source == ImageSource::file ? m_sprite->setTexture(m_name) : m_sprite->setSpriteFrame(m_name);
        // Read before place() below, which gives the sprite the area's size: a 64 by 32 picture
        // placed in 200 by 50 must still report 64 by 32.
        if (loaded) m_imageSize = m_sprite->getContentSize();
    }
    if (auto* sliced = dynamic_cast<NineSliceSprite*>(m_sprite.get())) sliced->setCapInsets(m_insets);
    m_sprite->setFlippedX(m_flippedX);
    m_sprite->setFlippedY(m_flippedY);
    m_sprite->setGrey(m_grey);
    place(m_area);
    setScale(m_scale);
}

void ImageSlot::setNineSlice(bool enabled) {
    // The two kinds of sprite are different classes, so a switch builds a new sprite and loads the
    // picture by name again; this check spares that work when nothing changes.
    if (m_nineSlice == enabled) return;
    m_nineSlice = enabled;
    rebuild();
}

void ImageSlot::setCapInsets(Insets insets) {
    m_insets = insets;
    // The cast gives null for a plain or absent sprite; the stored insets then wait for the next
    // nine-slice sprite.
    if (auto* sliced = dynamic_cast<NineSliceSprite*>(m_sprite.get())) sliced->setCapInsets(insets);
}

void ImageSlot::setFlipped(bool x, bool y) {
    m_flippedX = x;
    m_flippedY = y;
    if (m_sprite) {
        m_sprite->setFlippedX(x);
        m_sprite->setFlippedY(y);
    }
}

void ImageSlot::setGrey(bool grey) {
    m_grey = grey;
    if (m_sprite) m_sprite->setGrey(grey);
}

void ImageSlot::place(const Rect& area) {
    m_area = area;
    if (!m_sprite) return;
    // Centred on the area, so that a scale (a pressed button's zoom) grows it about its middle.
    m_sprite->setAnchorPoint({0.5f, 0.5f});
    m_sprite->setPosition(area.center());
    m_sprite->setContentSize(area.size);
}

void ImageSlot::setScale(float scale) {
    m_scale = scale;
    if (m_sprite) m_sprite->setScale(scale);
}

void ImageSlot::draw(Renderer& renderer, const DrawState& own) const {
    if (hasImage()) m_sprite->visit(renderer, own);
}

void ImageSlot::copyFrom(const ImageSlot& other) {
    m_name = other.m_name;
    m_source = other.m_source;
    m_nineSlice = other.m_nineSlice;
    m_insets = other.m_insets;
    m_flippedX = other.m_flippedX;
    m_flippedY = other.m_flippedY;
    m_grey = other.m_grey;
    m_area = other.m_area;
    m_scale = other.m_scale;
    // A clone shares the loaded frame; it needs no second load or warning.
    m_sprite = m_nineSlice ? Ref<Sprite>(NineSliceSprite::create()) : Sprite::create();
    if (other.m_sprite) m_sprite->setSpriteFrame(other.m_sprite->getSpriteFrame());
    m_imageSize = other.m_imageSize;
    if (auto* sliced = dynamic_cast<NineSliceSprite*>(m_sprite.get())) sliced->setCapInsets(m_insets);
    m_sprite->setFlippedX(m_flippedX);
    m_sprite->setFlippedY(m_flippedY);
    m_sprite->setGrey(m_grey);
    place(m_area);
    setScale(m_scale);
}

}  // namespace engine
