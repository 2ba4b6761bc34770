#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// 16-bit indices reach 65536 vertices, four to a quad.
constexpr std::size_t kMaxQuadsPerBatch = 65536 / 4;
// How far back a quad may look for a waiting batch of its material, and the size of batch above which only the
// batch's outline is tested against the quad: both keep the search cheap, and stopping early is always safe.
constexpr std::size_t kLookBack = 8;
constexpr std::size_t kQuadsTestedOneByOne = 32;
constexpr unsigned kStencilMask = 0xFF;
// Below this a transform's shear or rotation part counts as none, for choosing the scissor.
constexpr float kAxisTolerance = 1e-4f;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    PixelRect intersect(const PixelRect& other) const {
        const int left = std::max(x, other.x), bottom = std::max(y, other.y);
        const int right = std::min(x + width, other.x + other.width);
        const int top = std::min(y + height, other.y + other.height);
        return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
    }
};

enum class ClipKind { scissor, stencil };

struct Clip {
    ClipKind kind = ClipKind::scissor;
    std::optional<PixelRect> previousScissor;
};

// The framebuffer being drawn into, with its own clips: the window's, or a render target's.
struct Surface {
    GLuint framebuffer = 0;
    Size design;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    bool flipped = false;  // render targets: design top goes to GL's first row
    std::vector<Clip> clips;
    std::optional<PixelRect> scissor;
    unsigned stencilLevel = 0;

    void projection(float (&matrix)[16]) const {
        const float sign = flipped ? -1.f : 1.f;
        const float values[16] = {
            2 / design.width, 0, 0, 0, 0, sign * 2 / design.height, 0, 0, 0, 0, 1, 0, -1, -sign, 0, 1};
        std::copy(std::begin(values), std::end(values), std::begin(matrix));
    }
    Vec2 toPixels(Vec2 point) const {
        const float x = point.x / design.width * static_cast<float>(pixelsWide);
        const float up = point.y / design.height;
        return {x, (flipped ? 1 - up : up) * static_cast<float>(pixelsHigh)};
    }
};

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool isAxisAligned(const Transform& transform) {
    const bool upright = std::abs(transform.b) < kAxisTolerance && std::abs(transform.c) < kAxisTolerance;
    const bool quarterTurn = std::abs(transform.a) < kAxisTolerance && std::abs(transform.d) < kAxisTolerance;
    return upright || quarterTurn;
}

// A quad's extent in design space. Quads whose extents only touch share no pixel: the rasteriser gives a pixel on
// a shared edge to one side only, and snapping vertices to its grid keeps them in order.
struct Extent {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    // A quad with a corner at no finite place is taken to cover everything, so that it never moves.
    static Extent of(const Quad& quad) {
        const Vec2 first = quad.corners[0].position;
        Extent extent{first.x, first.y, first.x, first.y};
        for (const Vertex& corner : quad.corners) {
            if (!std::isfinite(corner.position.x) || !std::isfinite(corner.position.y)) return everywhere();
            extent.add(corner.position);
        }
        return extent;
    }
    static Extent everywhere() {
        constexpr float kFar = std::numeric_limits<float>::infinity();
        return {-kFar, -kFar, kFar, kFar};
    }
    void add(Vec2 point) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    void add(const Extent& other) {
        add(Vec2(other.minX, other.minY));
        add(Vec2(other.maxX, other.maxY));
    }
    bool overlaps(const Extent& other) const {
        return !(maxX <= other.minX || other.maxX <= minX || maxY <= other.minY || other.maxY <= minY);
    }
};

// Quads of one material waiting to be sent, with where each one lies.
struct Batch {
    Material material;
    std::vector<Vertex> vertices;
    std::vector<Extent> extents;
    Extent outline;

    std::size_t quads() const { return extents.size(); }
    void add(const Quad& quad, const Extent& extent) {
        if (extents.empty()) outline = extent;
        outline.add(extent);
        extents.push_back(extent);
        vertices.insert(vertices.end(), quad.corners.begin(), quad.corners.end());
    }
    bool overlaps(const Extent& extent) const {
        if (!outline.overlaps(extent)) return false;
        if (quads() > kQuadsTestedOneByOne) return true;
        return std::any_of(extents.begin(), extents.end(), [&](const Extent& one) { return one.overlaps(extent); });
    }
};

Quad quadOf(const Rect& rect, const Transform& toWorld, Color color) {
    Quad quad;
    const Vec2 corners[4] = {
        rect.origin, {rect.maxX(), rect.minY()}, {rect.minX(), rect.maxY()}, {rect.maxX(), rect.maxY()}};
    for (int i = 0; i < 4; ++i) quad.corners[i] = {toWorld.apply(corners[i]), {}, color};
    return quad;
}

}  // namespace

struct Renderer::State {
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // The batches not sent yet, in the order they will be drawn: waiting[0, open). Those beyond keep their memory
    // for the next ones.
    std::vector<Batch> waiting;
    std::size_t open = 0;
    int drawCalls = 0;
    Color clearColor = colors::kBlack;
    Renderer::BatchObserver batchObserver;

    std::vector<Surface> surfaces;
    // While a mask is being drawn: its threshold, and whether the quads clear the stencil (inverted masks).
    bool maskWriting = false;
    bool muted = false;
    bool maskInverted = false;
    float maskThreshold = 0;

    Surface& surface() { return surfaces.back(); }

    void applyScissor() {
        const Surface& current = surface();
        if (!current.scissor) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(current.scissor->x, current.scissor->y, current.scissor->width, current.scissor->height);
    }

    // Content passes where the stencil holds the current level.
    void applyStencil() {
        const unsigned level = surface().stencilLevel;
        if (level == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(level), kStencilMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    void bindSurface() {
        const Surface& current = surface();
        glBindFramebuffer(GL_FRAMEBUFFER, current.framebuffer);
        glViewport(0, 0, current.pixelsWide, current.pixelsHigh);
        applyScissor();
        applyStencil();
    }

    void pointAttributes() {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
    }

    void drawVertices(const std::vector<Vertex>& batch) {
        pointAttributes();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Vertex)), batch.data(),
                     GL_STREAM_DRAW);
        if (batchObserver) batchObserver(batch);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls;
    }

    // Where a quad of this material goes. A quad may join a waiting batch only if nothing drawn after that batch
    // overlaps it: quads that overlap keep their order, and those that don't look the same in any order. It joins
    // the earliest batch it may, which leaves the later ones clear for the quads that follow.
    // A program of the caller's own reads its uniforms when its batch is sent, and the caller may change them
    // between two draws: its quads join only the last batch, and its batch is sent as soon as another material
    // follows, as when every change of material sent a batch.
    Batch& batchFor(const Material& material, const Extent& extent) {
        if (open > 0 && waiting[open - 1].material.shader && !(waiting[open - 1].material == material)) flush();
        Batch* earliest = nullptr;
        const std::size_t lookBack = material.shader ? 1 : kLookBack;
        for (std::size_t index = open; index > 0 && open - index < lookBack; --index) {
            Batch& batch = waiting[index - 1];
            if (batch.material == material && batch.quads() < kMaxQuadsPerBatch) earliest = &batch;
            if (batch.overlaps(extent)) break;
        }
        if (earliest) return *earliest;
        if (open == waiting.size()) waiting.emplace_back();
        Batch& batch = waiting[open++];
        batch.material = material;
        batch.vertices.clear();
        batch.extents.clear();
        return batch;
    }

    // Sends every waiting batch, in order.
    void flush() {
        for (std::size_t index = 0; index < open; ++index) submit(waiting[index]);
        open = 0;
    }

    // The one place where a finished batch goes to GL.
    void submit(const Batch& batch) {
        const Material& material = batch.material;
        const std::vector<Vertex>& vertices = batch.vertices;
        if (vertices.empty()) return;
        float projection[16];
        surface().projection(projection);
        ShaderCache& cache = ShaderCache::shared();
        Shader* shader = nullptr;
        if (maskWriting) {
            shader = cache.get(ShaderCache::kAlphaTest);
            shader->setUniform("u_threshold", maskThreshold);
            shader->setUniform("u_textured", material.texture ? 1.f : 0.f);
        } else if (material.shader) {
            shader = material.shader;
        } else if (!material.texture) {
            shader = cache.get(ShaderCache::kColor);
        } else {
            shader = cache.get(material.grey ? ShaderCache::kGrey : ShaderCache::kTextured);
        }
        if (!shader) return;
        shader->use(projection);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, material.texture ? material.texture->getName() : 0);
        glBlendFunc(material.blend.source, material.blend.destination);
        if (maskWriting) {
            const unsigned level = surface().stencilLevel;
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glEnable(GL_STENCIL_TEST);
            // Plain masks raise the pixels they cover to the next level; inverted ones lower them back.
            glStencilFunc(GL_EQUAL, static_cast<GLint>(maskInverted ? level + 1 : level), kStencilMask);
            glStencilOp(GL_KEEP, GL_KEEP, maskInverted ? GL_DECR : GL_INCR);
            drawVertices(vertices);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            applyStencil();
        } else {
            drawVertices(vertices);
        }
    }

    // Changes the stencil inside the current scissor without drawing colour: `function` against `reference`,
    // and `operation` where it passes. Corners in clip space when `projection` is the identity.
    void stencilPass(const Quad& quad, const float (&projection)[16], GLenum function, unsigned reference,
                     GLenum operation) {
        Shader* shader = ShaderCache::shared().get(ShaderCache::kColor);
        if (!shader) return;
        shader->use(projection);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(function, static_cast<GLint>(reference), kStencilMask);
        glStencilOp(GL_KEEP, GL_KEEP, operation);
        drawVertices({quad.corners.begin(), quad.corners.end()});
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    static Quad wholeSurface() { return quadOf({-1, -1, 2, 2}, {}, colors::kWhite); }

    // Lowers every pixel above the level back to it, which undoes the last stencil clip or mask.
    void lowerStencil() {
        Surface& current = surface();
        if (current.stencilLevel == 0) return;
        --current.stencilLevel;
        stencilPass(wholeSurface(), kIdentity, GL_LESS, current.stencilLevel, GL_REPLACE);
        applyStencil();
    }
};

Renderer::Renderer() : m_state(std::make_unique<State>()) {
    glGenBuffers(1, &m_state->vertexBuffer);
    glGenBuffers(1, &m_state->indexBuffer);
    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuadsPerBatch * 6);
    for (std::size_t quad = 0; quad < kMaxQuadsPerBatch; ++quad) {
        const auto first = static_cast<std::uint16_t>(quad * 4);
        for (const int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_state->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    m_state->surfaces.push_back({});
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &m_state->vertexBuffer);
    glDeleteBuffers(1, &m_state->indexBuffer);
}

void Renderer::setClearColor(Color color) {
    m_state->clearColor = color;
}

void Renderer::beginFrame(Size design, Size framePixels) {
    State& state = *m_state;
    state.open = 0;
    state.drawCalls = 0;
    state.maskWriting = false;
    state.surfaces.clear();
    Surface window;
    window.design = design;
    window.pixelsWide = static_cast<int>(framePixels.width);
    window.pixelsHigh = static_cast<int>(framePixels.height);
    state.surfaces.push_back(window);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    state.bindSurface();
    const Color clear = state.clearColor;
    glClearColor(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
    glClearStencil(0);
    glStencilMask(kStencilMask);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::endFrame() {
    State& state = *m_state;
    state.flush();
    if (state.surfaces.size() > 1 || !state.surface().clips.empty() || state.maskWriting) {
        logWarning("a frame ended with ", state.surface().clips.size(), " clips and ", state.surfaces.size() - 1,
                   " render targets still open");
    }
    state.surfaces.resize(1);
    state.surface().clips.clear();
    state.surface().scissor.reset();
    state.surface().stencilLevel = 0;
    state.maskWriting = false;
    state.bindSurface();
}

void Renderer::drawQuads(const Material& material, std::span<const Quad> quads) {
    State& state = *m_state;
    if (state.muted && !state.maskWriting) return;
    for (const Quad& quad : quads) {
        const Extent extent = Extent::of(quad);
        state.batchFor(material, extent).add(quad, extent);
    }
}

void Renderer::drawRect(const Rect& rect, const Transform& toWorld, Color color) {
    drawQuad(Material{}, quadOf(rect, toWorld, color));
}

void Renderer::pushClip(const Rect& rect, const Transform& toWorld) {
    State& state = *m_state;
    state.flush();
    Surface& surface = state.surface();
    Clip clip;
    clip.previousScissor = surface.scissor;
    if (isAxisAligned(toWorld)) {
        // Upright in window space: the scissor does it without touching the stencil.
        const Rect world = toWorld.bounds(rect);
        const Vec2 one = surface.toPixels(world.origin);
        const Vec2 other = surface.toPixels({world.maxX(), world.maxY()});
        const int left = static_cast<int>(std::lround(std::min(one.x, other.x)));
        const int bottom = static_cast<int>(std::lround(std::min(one.y, other.y)));
        const int right = static_cast<int>(std::lround(std::max(one.x, other.x)));
        const int top = static_cast<int>(std::lround(std::max(one.y, other.y)));
        PixelRect pixels{left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
        if (surface.scissor) pixels = pixels.intersect(*surface.scissor);
        surface.scissor = pixels;
        clip.kind = ClipKind::scissor;
        state.applyScissor();
    } else {
        clip.kind = ClipKind::stencil;
        float projection[16];
        surface.projection(projection);
        state.stencilPass(quadOf(rect, toWorld, colors::kWhite), projection, GL_EQUAL, surface.stencilLevel, GL_INCR);
        ++surface.stencilLevel;
        state.applyStencil();
    }
    surface.clips.push_back(clip);
}

void Renderer::popClip() {
    State& state = *m_state;
    state.flush();
    Surface& surface = state.surface();
    if (surface.clips.empty()) {
        logWarning("popClip without a clip");
        return;
    }
    const Clip clip = surface.clips.back();
    surface.clips.pop_back();
    if (clip.kind == ClipKind::stencil) state.lowerStencil();
    surface.scissor = clip.previousScissor;
    state.applyScissor();
}

void Renderer::beginMask(float alphaThreshold, bool inverted) {
    State& state = *m_state;
    state.flush();
    Surface& surface = state.surface();
    if (inverted) {
        // Everything inside the clips goes up a level first; the mask's pixels then come back down.
        state.stencilPass(State::wholeSurface(), kIdentity, GL_EQUAL, surface.stencilLevel, GL_INCR);
    }
    state.maskWriting = true;
    state.maskInverted = inverted;
    state.maskThreshold = alphaThreshold;
}

void Renderer::endMask() {
    State& state = *m_state;
    state.flush();
    state.maskWriting = false;
    Surface& surface = state.surface();
    ++surface.stencilLevel;
    surface.clips.push_back({ClipKind::stencil, surface.scissor});
    state.applyStencil();
}

void Renderer::popMask() {
    popClip();
}

void Renderer::beginTarget(RenderTarget& target) {
    State& state = *m_state;
    state.flush();
    Surface surface;
    surface.framebuffer = target.getFramebuffer();
    surface.pixelsWide = target.getWidth();
    surface.pixelsHigh = target.getHeight();
    surface.design = {surface.pixelsWide, surface.pixelsHigh};
    surface.flipped = true;
    state.surfaces.push_back(surface);
    state.bindSurface();
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void Renderer::beginTarget(RenderTarget& target, Color clearColor) {
    beginTarget(target);
    glClearColor(clearColor.r / 255.f, clearColor.g / 255.f, clearColor.b / 255.f, clearColor.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::endTarget() {
    State& state = *m_state;
    state.flush();
    if (state.surfaces.size() < 2) {
        logWarning("endTarget without a render target");
        return;
    }
    state.surfaces.pop_back();
    state.bindSurface();
}

void Renderer::flush() {
    m_state->flush();
}

Rect Renderer::getSurfaceRect() const {
    return {{0, 0}, m_state->surfaces.back().design};
}

void Renderer::setMuted(bool muted) {
    m_state->muted = muted;
}

bool Renderer::isMuted() const {
    return m_state->muted;
}

Rect Renderer::getClipRect() const {
    const Surface& surface = m_state->surfaces.back();
    if (!surface.scissor || surface.pixelsWide == 0 || surface.pixelsHigh == 0) return {{0, 0}, surface.design};
    const float wide = surface.design.width / static_cast<float>(surface.pixelsWide);
    const float high = surface.design.height / static_cast<float>(surface.pixelsHigh);
    const PixelRect& pixels = *surface.scissor;
    const float bottom = surface.flipped ? static_cast<float>(surface.pixelsHigh - pixels.y - pixels.height)
                                         : static_cast<float>(pixels.y);
    return {static_cast<float>(pixels.x) * wide, bottom * high, static_cast<float>(pixels.width) * wide,
            static_cast<float>(pixels.height) * high};
}

int Renderer::getDrawCalls() const {
    return m_state->drawCalls;
}

void Renderer::setBatchObserver(BatchObserver observer) {
    m_state->batchObserver = std::move(observer);
}

Image Renderer::readFramebuffer() {
    State& state = *m_state;
    state.flush();
    const Surface& surface = state.surface();
    Image image;
    image.width = surface.pixelsWide;
    image.height = surface.pixelsHigh;
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> rows(rowBytes * image.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (surface.flipped) {
        image.pixels = std::move(rows);
        return image;
    }
    image.pixels.resize(rows.size());
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(rows.data() + (image.height - 1 - y) * rowBytes, rowBytes, image.pixels.data() + y * rowBytes);
    }
    return image;
}

}  // namespace engine
