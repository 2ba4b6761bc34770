/*
 * Keeps linked programs by name and holds the fragment shaders of the built-in ones. The first
 * get() compiles the built-ins, which go through the same add() as custom programs. Callers
 * receive plain pointers while the map holds the references, so replacing a name or calling
 * clear() gives up the cache's hold on the program.
 */
#include "engine/render/ShaderCache.h"

namespace engine {
namespace {

// Textures and output are premultiplied; the vertex colour has straight alpha.
constexpr const char* kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

// The texel is premultiplied, so its weighted sum is too and alpha can stay as it is. The weights
// add up to 1: white stays white.
constexpr const char* kGreyFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(grey), texel.a) * vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

constexpr const char* kColorFragment = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

// With u_textured at 0 the texel counts as 1.0 and the vertex alpha alone decides; at 1 the
// texture's alpha multiplies it. An alpha equal to the threshold is discarded.
constexpr const char* kAlphaTestFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_threshold;
uniform float u_textured;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    float alpha = mix(1.0, texture2D(u_texture, v_texCoord).a, u_textured) * v_color.a;
    if (alpha <= u_threshold) discard;
    gl_FragColor = vec4(1.0);
}
)";

}  // namespace

ShaderCache& ShaderCache::shared() {
    [[clang::no_destroy]] static ShaderCache cache;
    return cache;
}

Shader* ShaderCache::add(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    Ref<Shader> shader = Shader::create(name, vertexSource, fragmentSource);
    if (!shader) return nullptr;
    // The slot is touched only after success, which is what keeps an older program in place on
    // failure.
    auto& slot = m_shaders[std::string(name)];
    slot = std::move(shader);
    return slot;
}

Shader* ShaderCache::addFragment(std::string_view name, std::string_view fragmentSource) {
    return add(name, Shader::standardVertexSource(), fragmentSource);
}

Shader* ShaderCache::get(std::string_view name) {
    if (!m_builtIns) addBuiltIns();
    const auto found = m_shaders.find(name);
    return found == m_shaders.end() ? nullptr : found->second.get();
}

void ShaderCache::clear() {
    m_shaders.clear();
    m_builtIns = false;
}

void ShaderCache::addBuiltIns() {
    // Set before compiling: a built-in that fails is not tried again until clear().
    m_builtIns = true;
    addFragment(kTextured, kTexturedFragment);
    addFragment(kGrey, kGreyFragment);
    addFragment(kColor, kColorFragment);
    addFragment(kAlphaTest, kAlphaTestFragment);
}

}  // namespace engine
