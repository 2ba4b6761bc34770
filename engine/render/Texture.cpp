/*
 * Makes GL textures from images or files and changes their pixels, wrapping and filtering. Files
 * are found, decoded and premultiplied, then go through create(), which allocates storage with
 * createEmpty() and fills it with update(). Making or changing a texture binds it and does not
 * restore the earlier binding, so code that relies on the current one must bind again afterwards.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/ResourcePath.h"

namespace engine {
namespace {

GLenum toGl(TextureWrap wrap) {
    switch (wrap) {
        case TextureWrap::repeat: return GL_REPEAT;
        case TextureWrap::mirroredRepeat: return GL_MIRRORED_REPEAT;
        case TextureWrap::clamp: break;
    }
    return GL_CLAMP_TO_EDGE;
}

}  // namespace

Ref<Texture> Texture::create(const Image& image, bool premultiplied) {
    if (premultiplied) {
        Ref<Texture> texture = createEmpty(image.width, image.height);
        texture->update(0, 0, image);
        return texture;
    }
    // Works on a copy so that the caller's image keeps its straight alpha; the second call then
    // takes the branch above.
    Image copy = image;
    copy.premultiply();
    return create(copy, true);
}

Ref<Texture> Texture::createEmpty(int width, int height) {
    Ref<Texture> texture = make<Texture>();
    texture->m_width = width;
    texture->m_height = height;
    glGenTextures(1, &texture->m_name);
    glBindTexture(GL_TEXTURE_2D, texture->m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Null reserves storage without filling it, so the pixels are undefined until something is
    // drawn or uploaded.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Just level 0 exists, and GL's default minifying filter wants mipmaps; without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

Ref<Texture> Texture::createFromFile(const std::string& name, std::string_view neededBy) {
    const std::string path = resolveResource(name);
    if (path.empty()) {
        logWarning("cannot find the picture ", name, neededBy.empty() ? "" : " for ", neededBy);
        return nullptr;
    }
    std::optional<Image> image = Image::load(path, neededBy);
    if (!image) return nullptr;
    // Done in place, which spares the copy that create() makes for straight alpha.
    image->premultiply();
    Ref<Texture> texture = create(*image, true);
    // The name as asked for, not the resolved path.
    texture->m_path = name;
    return texture;
}

Texture::~Texture() {
    if (m_name) glDeleteTextures(1, &m_name);
}

void Texture::setWrap(TextureWrap wrap) {
    m_wrap = wrap;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(toGl(wrap)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(toGl(wrap)));
}

void Texture::setSmooth(bool smooth) {
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

void Texture::update(int x, int y, const Image& pixels) {
    // An empty image uploads nothing and leaves the binding alone.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.pixels.data());
}

}  // namespace engine
