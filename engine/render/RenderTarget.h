// A texture that can be drawn into (between Renderer::beginTarget and endTarget) and read back. Its design
// space is its pixel space, origin bottom left; its texture holds the picture upright like a loaded one.
#pragma once

#include "engine/base/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTarget : public Object {
public:
    // Null, with a warning, when the GL cannot give a complete framebuffer of that size.
    static Ref<RenderTarget> create(int width, int height);
    ~RenderTarget() override;

    Texture* getTexture() const { return m_texture; }
    int getWidth() const { return m_texture->getPixelsWide(); }
    int getHeight() const { return m_texture->getPixelsHigh(); }
    unsigned getFramebuffer() const { return m_framebuffer; }

    // The pixels with premultiplied alpha, rows from the top. Flushes nothing: call Renderer::flush first
    // when drawing into it is under way.
    Image readPixels() const;

private:
    template <typename>
    friend class Ref;
    RenderTarget() = default;

    Ref<Texture> m_texture;
    unsigned m_framebuffer = 0;
    unsigned m_stencil = 0;
};

}  // namespace engine
