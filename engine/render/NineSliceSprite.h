// A sprite for panels and buttons: its picture is cut into nine parts by cap insets; the corners keep their
// size, the edges stretch along one axis and the middle along both. A trimmed frame counts as its trimmed part.
#pragma once

#include "engine/render/Sprite.h"

namespace engine {

// Widths of the picture's borders, in its pixels.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool operator==(const Insets&) const = default;
};

class NineSliceSprite : public Sprite {
public:
    static Ref<NineSliceSprite> create();
    // Null, with a warning that names the file or frame, when it cannot be had.
    static Ref<NineSliceSprite> create(const std::string& file, Insets insets = {});
    static Ref<NineSliceSprite> createWithSpriteFrameName(std::string_view name, Insets insets = {});

    // Without insets (all zero) the picture is cut in thirds.
    void setCapInsets(Insets insets) { m_insets = insets; }
    // The centre part as a rectangle of the picture, from its top left.
    void setCapInsets(const Rect& center);
    Insets getCapInsets() const { return m_insets; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    NineSliceSprite() = default;
    template <typename>
    friend class Ref;

private:
    Insets m_insets;
};

}  // namespace engine
