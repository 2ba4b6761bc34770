#include "app/ShaderManager.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderCache.h"

namespace {

// The eight neighbours at `offset` (left, right, down, up and the diagonals), the pixel itself left out, averaged
// and tinted by the vertex colour.
constexpr std::string_view kScrubFrag = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float offset;
varying vec2 v_texCoord;
varying vec4 v_color;

void main() {
    vec4 sum = texture2D(u_texture, v_texCoord + vec2(-offset, 0.0));
    sum += texture2D(u_texture, v_texCoord + vec2(offset, 0.0));
    sum += texture2D(u_texture, v_texCoord + vec2(0.0, -offset));
    sum += texture2D(u_texture, v_texCoord + vec2(0.0, offset));
    sum += texture2D(u_texture, v_texCoord + vec2(-offset, -offset));
    sum += texture2D(u_texture, v_texCoord + vec2(offset, -offset));
    sum += texture2D(u_texture, v_texCoord + vec2(-offset, offset));
    sum += texture2D(u_texture, v_texCoord + vec2(offset, offset));
    gl_FragColor = sum / 8.0 * v_color;
}
)";

// The same, each sample's colour from u_texture and its alpha from the red channel of alpha_texture.
constexpr std::string_view kScrubFragEtc1 = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D alpha_texture;
uniform float offset;
varying vec2 v_texCoord;
varying vec4 v_color;

vec4 tap(vec2 delta) {
    vec2 at = v_texCoord + delta;
    return vec4(texture2D(u_texture, at).rgb, texture2D(alpha_texture, at).r);
}

void main() {
    vec4 sum = tap(vec2(-offset, 0.0)) + tap(vec2(offset, 0.0));
    sum += tap(vec2(0.0, -offset)) + tap(vec2(0.0, offset));
    sum += tap(vec2(-offset, -offset)) + tap(vec2(offset, -offset));
    sum += tap(vec2(-offset, offset)) + tap(vec2(offset, offset));
    gl_FragColor = sum / 8.0 * v_color;
}
)";

}  // namespace

std::string_view ShaderManager::fragmentSource(int type) {
    if (type == kTypeScrub) return kScrubFrag;
    if (type == kTypeScrubEtc1) return kScrubFragEtc1;
    return {};
}

void ShaderManager::loadGLPrograms() {
    auto& cache = engine::ShaderCache::shared();
    cache.addFragment(kScrub, kScrubFrag);
    cache.addFragment(kScrubEtc1, kScrubFragEtc1);
}

void ShaderManager::loadDefaultGLProgram(engine::Ref<engine::Shader>& program, int type) {
    const std::string_view fragment = fragmentSource(type);
    if (fragment.empty() || !program) return;
    // A program that does not build leaves the old one in place (the warning names it).
    if (auto rebuilt = engine::Shader::create(program->getName(), engine::Shader::standardVertexSource(), fragment)) {
        program = std::move(rebuilt);
    }
}

void ShaderManager::createProgramState(int, engine::Texture*) {}
