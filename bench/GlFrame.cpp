/*
 * Takes one frame apart into batches and draws it again with GL calls alone. record() hangs an
 * observer on the renderer while the frame is drawn, and capture() answers each batch by copying
 * its vertices and querying GL for the state in force. record() then builds one index buffer that
 * serves every batch. replay() walks the batches in recorded order and sends only state that
 * changed, and differsFrom() checks its result pixel by pixel. Textures, programs and framebuffers
 * are kept as GL names, not copied, so replay() needs them alive in the current context.
 */
#include "GlFrame.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <span>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace bench {
namespace {

// The renderer draws each run of four vertices as two triangles.
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
// Corners 1 and 2 form the edge both triangles share, and both run in the same winding, so face
// culling would treat the two halves alike.
constexpr int kQuadCorners[kIndicesPerQuad] = {0, 1, 2, 2, 1, 3};
// Attribute locations 0 to 2 are captured and replayed. This must equal the length of
// Batch::attributes, which the loops index with it.
constexpr int kAttributes = 3;
// Channels may differ by this much between the recorded frame and its replay (none is expected).
constexpr int kChannelTolerance = 1;

// GL hands back enums and object names as GLint too, so callers cast the result to the type they
// store.
int integerOf(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Taking the arrays by reference keeps their length in the type, so arrays of different lengths do
// not compile.
template <typename T, std::size_t N>
bool same(const T (&one)[N], const T (&other)[N]) {
    return std::equal(std::begin(one), std::end(one), std::begin(other));
}

// The number of floats a uniform of that type holds, 0 for the integer types (samplers, ints, bools).
int floatsOf(GLenum type) {
    // The 0 sends uniformsOf() down its integer path. The switch in replay() lists the same float
    // types and must stay in step: a type added only here would be replayed through glUniform1i.
    switch (type) {
        case GL_FLOAT: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        case GL_FLOAT_MAT2: return 4;
        case GL_FLOAT_MAT3: return 9;
        case GL_FLOAT_MAT4: return 16;
        default: return 0;
    }
}

}  // namespace

// Only reserves the buffer names, which needs a current GL context. record() fills the index
// buffer and replay() the vertex buffer.
GlFrame::GlFrame() {
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
}

// The context that made the buffers must still be current here.
GlFrame::~GlFrame() {
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
}

// Reads the values the program holds now, in the order of GL's active uniform indices. That order
// is fixed for a linked program, so replay() can compare two captures of one program position by
// position.
std::vector<GlFrame::Uniform> GlFrame::uniformsOf(unsigned program) {
    std::vector<Uniform> uniforms;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char name[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(index), sizeof name, nullptr, &size, &type, name);
        Uniform uniform;
        uniform.location = glGetUniformLocation(program, name);
        uniform.type = type;
        // Built-in uniforms are listed as active but have no location, so they can be neither read
        // nor set this way.
        if (uniform.location < 0) continue;
        if (const int floats = floatsOf(type)) {
            uniform.floats.resize(static_cast<std::size_t>(floats));
            glGetUniformfv(program, uniform.location, uniform.floats.data());
        } else {
            glGetUniformiv(program, uniform.location, &uniform.integer);
        }
        uniforms.push_back(std::move(uniform));
    }
    return uniforms;
}

void GlFrame::capture(const std::uint8_t* vertices, std::size_t bytes, std::size_t vertexCount) {
    Batch& batch = m_batches.emplace_back();
    // The bytes are copied, so the replay does not depend on how long the renderer keeps its
    // vertices.
    batch.vertices.assign(vertices, vertices + bytes);
    // Dividing first counts whole quads only: 8 vertices give 2 quads and 12 indices, and 10
    // vertices give 12 as well.
    batch.indices = static_cast<int>(vertexCount / kVerticesPerQuad * kIndicesPerQuad);
    batch.framebuffer = static_cast<unsigned>(integerOf(GL_FRAMEBUFFER_BINDING));
    glGetIntegerv(GL_VIEWPORT, batch.viewport);
    batch.program = static_cast<unsigned>(integerOf(GL_CURRENT_PROGRAM));
    batch.uniforms = uniformsOf(batch.program);
    batch.texture = static_cast<unsigned>(integerOf(GL_TEXTURE_BINDING_2D));
    batch.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    batch.blendFactors[0] = integerOf(GL_BLEND_SRC_RGB);
    batch.blendFactors[1] = integerOf(GL_BLEND_DST_RGB);
    batch.blendFactors[2] = integerOf(GL_BLEND_SRC_ALPHA);
    batch.blendFactors[3] = integerOf(GL_BLEND_DST_ALPHA);
    batch.scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, batch.scissorBox);
    batch.stencil = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    batch.stencilState[0] = integerOf(GL_STENCIL_FUNC);
    batch.stencilState[1] = integerOf(GL_STENCIL_REF);
    batch.stencilState[2] = integerOf(GL_STENCIL_VALUE_MASK);
    batch.stencilState[3] = integerOf(GL_STENCIL_FAIL);
    batch.stencilState[4] = integerOf(GL_STENCIL_PASS_DEPTH_FAIL);
    batch.stencilState[5] = integerOf(GL_STENCIL_PASS_DEPTH_PASS);
    batch.stencilState[6] = integerOf(GL_STENCIL_WRITEMASK);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (int channel = 0; channel < 4; ++channel) batch.colorMask[channel] = mask[channel] == GL_TRUE;
    for (int index = 0; index < kAttributes; ++index) {
        Attribute& attribute = batch.attributes[index];
        const auto attributeValue = [index](GLenum name) {
            GLint value = 0;
            glGetVertexAttribiv(static_cast<GLuint>(index), name, &value);
            return value;
        };
        attribute.enabled = attributeValue(GL_VERTEX_ATTRIB_ARRAY_ENABLED) != 0;
        attribute.size = attributeValue(GL_VERTEX_ATTRIB_ARRAY_SIZE);
        attribute.type = static_cast<unsigned>(attributeValue(GL_VERTEX_ATTRIB_ARRAY_TYPE));
        attribute.normalized = attributeValue(GL_VERTEX_ATTRIB_ARRAY_NORMALIZED) != 0;
        attribute.stride = attributeValue(GL_VERTEX_ATTRIB_ARRAY_STRIDE);
        void* pointer = nullptr;
        glGetVertexAttribPointerv(static_cast<GLuint>(index), GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        // With a buffer bound to GL_ARRAY_BUFFER the attribute's pointer is a byte offset into it,
        // and the replay uses it as such on its own vertex buffer.
        attribute.offset = reinterpret_cast<std::uintptr_t>(pointer);
    }
    // This batch was already added above, so a size of 1 means the frame's first.
    if (m_batches.size() == 1) {
        // The frame began with a clear of the window to this colour.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, m_clearColor);
    }
}

void GlFrame::record(engine::Renderer& renderer, const std::function<void()>& draw) {
    m_batches.clear();
    // A fallback for a frame in which no batch goes to framebuffer 0.
    glGetIntegerv(GL_VIEWPORT, m_windowViewport);
    renderer.setBatchObserver([this](std::span<const engine::Vertex> vertices) {
        capture(reinterpret_cast<const std::uint8_t*>(vertices.data()), vertices.size_bytes(), vertices.size());
    });
    draw();
    // Without this, later drawing would keep adding batches to the recorded frame.
    renderer.setBatchObserver({});
    // The window's viewport as the frame set it.
    for (const Batch& batch : m_batches) {
        // Batches drawn into other framebuffers may have viewports of another size, so the first
        // one aimed at the window decides.
        if (batch.framebuffer == 0) {
            std::copy(std::begin(batch.viewport), std::end(batch.viewport), std::begin(m_windowViewport));
            break;
        }
    }

    // Each batch's vertices start at offset 0 of the vertex buffer, so an index list long enough
    // for the largest batch serves the smaller ones by its beginning.
    int most = 0;
    for (const Batch& batch : m_batches) most = std::max(most, batch.indices);
    std::vector<std::uint16_t> indices;
    indices.reserve(static_cast<std::size_t>(most));
    // For 12 indices this runs twice and yields 0 1 2 2 1 3, then 4 5 6 6 5 7.
    for (int quad = 0; static_cast<int>(indices.size()) < most; ++quad) {
        for (const int corner : kQuadCorners) {
            indices.push_back(static_cast<std::uint16_t>(quad * kVerticesPerQuad + corner));
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void GlFrame::replay() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(m_windowViewport[0], m_windowViewport[1], m_windowViewport[2], m_windowViewport[3]);
    // glClear obeys the scissor test, the colour mask and the stencil mask, so whatever was left
    // of them must be lifted before the window is cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);

    // Only what changes from one batch to the next is set, as a hand-written renderer would.
    const Batch* last = nullptr;
    // Uniform values stay with their program across glUseProgram, so each program is compared with
    // its own last batch, not with the batch before. In a run of programs 1, 2, 1 the third batch
    // is compared with the first. The map starts empty in each replay, so a program's first batch
    // sends all its uniforms.
    std::map<unsigned, const std::vector<Uniform>*> uniformsSet;
    for (const Batch& batch : m_batches) {
        // GL's state before the first batch is not known here, so that batch has nothing to be
        // compared with.
        const bool first = last == nullptr;
        if (first || batch.framebuffer != last->framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, batch.framebuffer);
        if (first || !same(batch.viewport, last->viewport)) {
            glViewport(batch.viewport[0], batch.viewport[1], batch.viewport[2], batch.viewport[3]);
        }
        if (first || batch.program != last->program) glUseProgram(batch.program);
        // A reference into the map, null at the program's first use; assigning it after the loop
        // updates the map.
        const std::vector<Uniform>*& set = uniformsSet[batch.program];
        for (std::size_t index = 0; index < batch.uniforms.size(); ++index) {
            const Uniform& uniform = batch.uniforms[index];
            const bool unchanged = set && index < set->size() && (*set)[index].floats == uniform.floats &&
                                   (*set)[index].integer == uniform.integer;
            if (unchanged) continue;
            const GLfloat* floats = uniform.floats.data();
            switch (uniform.type) {
                case GL_FLOAT: glUniform1fv(uniform.location, 1, floats); break;
                case GL_FLOAT_VEC2: glUniform2fv(uniform.location, 1, floats); break;
                case GL_FLOAT_VEC3: glUniform3fv(uniform.location, 1, floats); break;
                case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, floats); break;
                case GL_FLOAT_MAT2: glUniformMatrix2fv(uniform.location, 1, GL_FALSE, floats); break;
                case GL_FLOAT_MAT3: glUniformMatrix3fv(uniform.location, 1, GL_FALSE, floats); break;
                case GL_FLOAT_MAT4: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, floats); break;
                default: glUniform1i(uniform.location, uniform.integer); break;
            }
        }
        set = &batch.uniforms;
        if (first || batch.texture != last->texture) glBindTexture(GL_TEXTURE_2D, batch.texture);
        if (first || batch.blend != last->blend) (batch.blend ? glEnable : glDisable)(GL_BLEND);
        if (first || !same(batch.blendFactors, last->blendFactors)) {
            glBlendFuncSeparate(static_cast<GLenum>(batch.blendFactors[0]), static_cast<GLenum>(batch.blendFactors[1]),
                                static_cast<GLenum>(batch.blendFactors[2]), static_cast<GLenum>(batch.blendFactors[3]));
        }
        if (first || batch.scissor != last->scissor) (batch.scissor ? glEnable : glDisable)(GL_SCISSOR_TEST);
        if (batch.scissor && (first || !same(batch.scissorBox, last->scissorBox))) {
            glScissor(batch.scissorBox[0], batch.scissorBox[1], batch.scissorBox[2], batch.scissorBox[3]);
        }
        if (first || batch.stencil != last->stencil) (batch.stencil ? glEnable : glDisable)(GL_STENCIL_TEST);
        if (first || !same(batch.stencilState, last->stencilState)) {
            const int* stencil = batch.stencilState;
            glStencilFunc(static_cast<GLenum>(stencil[0]), stencil[1], static_cast<GLuint>(stencil[2]));
            glStencilOp(static_cast<GLenum>(stencil[3]), static_cast<GLenum>(stencil[4]),
                        static_cast<GLenum>(stencil[5]));
            glStencilMask(static_cast<GLuint>(stencil[6]));
        }
        if (first || !same(batch.colorMask, last->colorMask)) {
            glColorMask(batch.colorMask[0], batch.colorMask[1], batch.colorMask[2], batch.colorMask[3]);
        }
        for (int index = 0; index < kAttributes; ++index) {
            const Attribute& attribute = batch.attributes[index];
            const auto location = static_cast<GLuint>(index);
            // Attribute pointers refer to the vertex buffer itself, which stays bound throughout,
            // so an unchanged layout remains valid when new vertices are loaded into it.
            if (!first && attribute == last->attributes[index]) continue;
            if (!attribute.enabled) {
                glDisableVertexAttribArray(location);
                continue;
            }
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, attribute.size, static_cast<GLenum>(attribute.type),
                                  attribute.normalized ? GL_TRUE : GL_FALSE, attribute.stride,
                                  reinterpret_cast<const void*>(attribute.offset));
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size()), batch.vertices.data(),
                     GL_STREAM_DRAW);
        // The null pointer is offset 0 in the bound index buffer.
        glDrawElements(GL_TRIANGLES, batch.indices, GL_UNSIGNED_SHORT, nullptr);
        last = &batch;
    }
    // What the renderer takes for granted at a frame's start.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glEnable(GL_BLEND);
}

std::optional<std::string> GlFrame::differsFrom(const engine::Image& frame) {
    if (m_batches.empty()) return "no batch was recorded";
    replay();
    const int width = m_windowViewport[2];
    const int height = m_windowViewport[3];
    if (width != frame.width || height != frame.height) return "the replay's window is not the frame's size";
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    // The replay leaves the last batch's framebuffer bound, which need not be the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must come without padding to be rowBytes apart; an alignment of 8 would stretch a row
    // of 3 pixels from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        // GL's rows go upwards, the frame's downwards.
        const std::uint8_t* replayed = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        const std::uint8_t* recorded = frame.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const int offset = x * 4 + channel;
                // The bytes are widened to int before subtracting, so the difference may be
                // negative: 254 against 255 passes, 253 against 255 does not. The break counts a
                // pixel once however many channels differ.
                if (std::abs(replayed[offset] - recorded[offset]) > kChannelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    if (differing == 0) return std::nullopt;
    return "the replay differs from the frame in " + std::to_string(differing) + " of " +
           std::to_string(width * height) + " pixels";
}

}  // namespace bench
