// A picture cut to the shape of a mask picture, drawn through the stencil buffer in the frame itself: no
// off-screen pass, so the many list rows that show one cost no extra targets. The picture is stretched to the
// mask's size; where the mask is at least half opaque, the picture shows.
#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

class MaskedSprite : public engine::Sprite {
public:
    // Both are sprite-frame names. Null, with a warning that names the frame, when either is missing.
    static engine::Ref<MaskedSprite> create(std::string_view picture, std::string_view mask);

    engine::Sprite* getMask() const { return m_mask; }
    void draw(engine::Renderer& renderer, const engine::DrawState& state) override;

    // The mask's alpha from which the picture shows: its anti-aliased edge keeps the shape where it is drawn.
    static constexpr float kMaskThreshold = 0.5f;

protected:
    template <typename>
    friend class engine::Ref;
    MaskedSprite() = default;

private:
    engine::Ref<engine::Sprite> m_mask;
};
