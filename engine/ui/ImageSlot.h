// One picture that a widget draws: from a file or a sprite frame, stretched or cut in nine, flipped or grey.
// Widgets keep these outside their children, so that a layout's children are only what the layout made.
#pragma once

#include <string>

#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageSlot {
public:
    // An empty name clears the picture. False (with the renderer's warning) when the picture cannot be had; the
    // slot is then empty.
    bool load(const std::string& name, ImageSource source);
    bool hasImage() const { return m_sprite && m_sprite->getSpriteFrame() != nullptr; }
    const std::string& getName() const { return m_name; }
    ImageSource getSource() const { return m_source; }
    // The picture's own size; zero when empty.
    Size getImageSize() const { return m_imageSize; }

    void setNineSlice(bool enabled);
    bool isNineSlice() const { return m_nineSlice; }
    void setCapInsets(Insets insets);
    Insets getCapInsets() const { return m_insets; }
    void setFlipped(bool x, bool y);
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }
    void setGrey(bool grey);
    bool isGrey() const { return m_grey; }

    // Where it is drawn, in the owner's space: its lower left corner and its size.
    void place(const Rect& area);
    void setScale(float scale);
    void draw(Renderer& renderer, const DrawState& own) const;

    // The same picture and settings; used when widgets are cloned.
    void copyFrom(const ImageSlot& other);

private:
    void rebuild();

    Ref<Sprite> m_sprite;
    std::string m_name;
    ImageSource m_source = ImageSource::file;
    Size m_imageSize;
    bool m_nineSlice = false;
    Insets m_insets;
    bool m_flippedX = false;
    bool m_flippedY = false;
    bool m_grey = false;
    Rect m_area;
    float m_scale = 1;
};

}  // namespace engine
