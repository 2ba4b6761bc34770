// One frame of the client as the GL state and vertices of each batch its renderer sent, recorded once and replayed
// with plain GL calls and nothing of the engine: the bare cost of drawing that frame, which the client's whole
// frame is timed against. The replay uses the textures and programs that the client made, so it must run in the
// client's GL context while they live.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Renderer;
struct Image;
}  // namespace engine

namespace bench {

class GlFrame {
public:
    GlFrame();
    ~GlFrame();
    GlFrame(const GlFrame&) = delete;
    GlFrame& operator=(const GlFrame&) = delete;

    // Records the batches that `renderer` sends while `draw` draws one whole frame into the window, afresh.
    void record(engine::Renderer& renderer, const std::function<void()>& draw);
    // Clears the window as the frame began and draws every batch as it was recorded, in the window's back buffer.
    // Leaves the state that the renderer takes for granted at a frame's start as it found it.
    void replay();
    // Why the replay does not draw `frame` (the recorded frame, read back, rows from the top), or nothing when it
    // draws the same pixels. Replays once to see.
    std::optional<std::string> differsFrom(const engine::Image& frame);

    int batchCount() const { return static_cast<int>(m_batches.size()); }

private:
    struct Attribute {
        bool enabled = false;
        int size = 0;
        unsigned type = 0;
        bool normalized = false;
        int stride = 0;
        std::uintptr_t offset = 0;
        bool operator==(const Attribute&) const = default;
    };
    struct Uniform {
        int location = -1;
        unsigned type = 0;
        std::vector<float> floats;
        int integer = 0;
    };
    struct Batch {
        std::vector<std::uint8_t> vertices;
        int indices = 0;
        unsigned framebuffer = 0;
        int viewport[4] = {};
        unsigned program = 0;
        std::vector<Uniform> uniforms;
        unsigned texture = 0;
        bool blend = false;
        // Source and destination of colour, then of alpha.
        int blendFactors[4] = {};
        bool scissor = false;
        int scissorBox[4] = {};
        bool stencil = false;
        // Function, reference and value mask; the operations on failing, on passing without depth, on passing;
        // the write mask.
        int stencilState[7] = {};
        bool colorMask[4] = {};
        Attribute attributes[3];
    };

    // What GL holds for the batch about to be drawn.
    void capture(const std::uint8_t* vertices, std::size_t bytes, std::size_t vertexCount);
    static std::vector<Uniform> uniformsOf(unsigned program);

    std::vector<Batch> m_batches;
    float m_clearColor[4] = {};
    int m_windowViewport[4] = {};
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    int m_indexCapacity = 0;
};

}  // namespace bench
