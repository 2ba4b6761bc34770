/*
 * Creates an offscreen framebuffer with a colour texture and a stencil buffer, and reads its
 * pixels back. create and readPixels each bind the framebuffer for their own work and then restore
 * the earlier binding, so drawing to another surface can carry on. The object owns its GL names
 * and deletes them in the destructor, which also cleans up after a failed create.
 */
#include "engine/render/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace engine {

Ref<RenderTarget> RenderTarget::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logWarning("a render target needs a size, not ", width, " x ", height);
        return nullptr;
    }
    Ref<RenderTarget> target = make<RenderTarget>();
    target->m_texture = Texture::createEmpty(width, height);
    GLint previous = 0;
    // Kept so that creating a target in the middle of a frame does not redirect the drawing that
    // follows.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &target->m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->m_texture->getName(), 0);
    // A stencil buffer of its own, so that clipping and masks work inside the target too.
    glGenRenderbuffers(1, &target->m_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target->m_stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->m_stencil);
    // The check applies to the bound framebuffer, so it must come before the old binding is
    // restored.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // New renderbuffer storage has undefined contents, so the stencil must be zeroed before a
        // test reads it.
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logWarning("no render target of ", width, " x ", height, ": framebuffer status ", status);
        return nullptr;
    }
    return target;
}

RenderTarget::~RenderTarget() {
    if (m_stencil) glDeleteRenderbuffers(1, &m_stencil);
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
}

Image RenderTarget::readPixels() const {
    Image image;
    image.width = getWidth();
    image.height = getHeight();
    // Four bytes a pixel: 64 by 32 needs 8192. The cast comes first so that the product is not
    // worked out in int.
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Rows must be tightly packed to fit the buffer; an alignment of 8 would pad a row of 3 pixels
    // from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The renderer draws targets upside down in GL terms, so GL's first row is the picture's top.
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

}  // namespace engine
