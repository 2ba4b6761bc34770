// One run of march arrows: a sprite whose picture (a frame of a sheet) repeats along its width, from the left, so
// that one node draws up to a strip's worth of arrows. The last copy is cut where the width ends. The quads share
// the sheet's texture, so a strip of such runs goes out as one batch.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"

class MarchArrowSprite : public engine::Sprite {
public:
    static engine::Ref<MarchArrowSprite> create(engine::SpriteFrame* frame);

    // The run's length in pixels; the height stays the picture's.
    void setRunWidth(float width);
    float getRunWidth() const { return getContentSize().width; }

    void draw(engine::Renderer& renderer, const engine::DrawState& state) override;

protected:
    template <typename>
    friend class engine::Ref;
    MarchArrowSprite() = default;

private:
    std::vector<engine::Quad> m_quads;
};
