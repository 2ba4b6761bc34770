// Collects what nodes draw, as textured quads in design space, and sends it to GL in as few calls as it can:
// quads that share texture, shader, blending and clip go out as one batch. A quad may join a batch begun before
// quads of another material when it overlaps none of them, so what overlaps is always drawn in the order given.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class Texture;
class Shader;
class RenderTarget;

// GL blend factors, as their GL numbers; the default suits textures with premultiplied alpha.
struct BlendFunc {
    unsigned source = 1;            // GL_ONE
    unsigned destination = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const BlendFunc&) const = default;
    static BlendFunc premultiplied() { return {}; }
    static BlendFunc straight() { return {0x0302, 0x0303}; }  // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    static BlendFunc additive() { return {0x0302, 1}; }       // GL_SRC_ALPHA, GL_ONE
};

struct Vertex {
    Vec2 position;  // design space
    Vec2 uv;        // texture space, 0 to 1 (beyond 1 for repeating textures)
    Color color = colors::kWhite;
};

// Corners in the order bottom left, bottom right, top left, top right.
struct Quad {
    std::array<Vertex, 4> corners;
};

// How a batch is drawn besides its texture.
struct Material {
    Texture* texture = nullptr;  // null draws plain colour
    Shader* shader = nullptr;    // null: the default textured shader
    BlendFunc blend;
    bool grey = false;  // drawn in grey scale
    bool operator==(const Material&) const = default;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The design rectangle (0, 0, design) fills the frame. beginFrame clears to the clear colour.
    void beginFrame(Size design, Size framePixels);
    void endFrame();
    void setClearColor(Color color);

    void drawQuads(const Material& material, std::span<const Quad> quads);
    void drawQuad(const Material& material, const Quad& quad) { drawQuads(material, {&quad, 1}); }
    // A rectangle of plain colour in a node's space.
    void drawRect(const Rect& rect, const Transform& toWorld, Color color);
    // While muted, nothing drawn reaches the colours of the frame; clips and masks still take their shapes. For tools
    // that draw a frame with some of its nodes left out.
    void setMuted(bool muted);
    bool isMuted() const;

    // Clipping to a rectangle in a node's space; it holds under rotation and nests (the intersection counts).
    void pushClip(const Rect& rect, const Transform& toWorld);
    void popClip();
    // Clipping to the shape of what is drawn between beginMask and endMask: pixels whose alpha exceeds
    // `alphaThreshold` let the content through (inverted: the others do). Then draw the content, then popMask.
    void beginMask(float alphaThreshold = 0.05f, bool inverted = false);
    void endMask();
    void popMask();

    // Draws into a texture until the matching endTarget; inside, design space is the target's pixel space.
    // Targets nest. The first form keeps what the target holds, the second clears it first.
    void beginTarget(RenderTarget& target);
    void beginTarget(RenderTarget& target, Color clearColor);
    void endTarget();

    // Sends what is collected so far; needed before reading pixels back. Clips, masks and render targets do it too,
    // so no batch reaches across one.
    void flush();
    // The design rectangle of what is drawn into now (the frame, or the innermost render target): nothing that lies
    // wholly outside it can show.
    Rect getSurfaceRect() const;
    // The part of the surface rectangle that the upright clips now let through (all of it when there are none).
    // Clips under rotation and masks cut by shape and are not counted.
    Rect getClipRect() const;
    // GL draw calls since beginFrame.
    int getDrawCalls() const;
    // Called with the vertices of each batch (four to a quad, drawn as two triangles each) just before its GL draw
    // call, while everything it is drawn with is bound; for tools that record a frame. None by default; an empty
    // observer ends it.
    using BatchObserver = std::function<void(std::span<const Vertex> vertices)>;
    void setBatchObserver(BatchObserver observer);
    // The frame as drawn so far, rows from the top (flushes first).
    Image readFramebuffer();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
