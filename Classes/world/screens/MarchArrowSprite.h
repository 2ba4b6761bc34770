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
    // The ancestor widget whose clipping rectangle cuts the run (the line's panel): arrows that lie wholly outside it
    // are not drawn at all, since the clip would hide every pixel of them. None (the default), or a box that does not
    // clip: every arrow is drawn.
    void setClipBox(const engine::Node* box) { m_clipBox = box; }

    void draw(engine::Renderer& renderer, const engine::DrawState& state) override;

protected:
    template <typename>
    friend class engine::Ref;
    MarchArrowSprite() = default;

private:
    // The clip box's rectangle in the run's own space; false unless the box is a clipping ancestor.
    bool clipInRunSpace(engine::Rect& clip) const;

    std::vector<engine::Quad> m_quads;
    // Compared with the ancestors only, never followed: the box may have gone.
    const engine::Node* m_clipBox = nullptr;
};
