/*
 * Compiles a vertex and a fragment shader, links them into a GL program and wraps it in an object
 * that deletes the program when destroyed. Float uniforms set by name only go into a map; use()
 * sends them to GL, so a change shows from the next use() on. Creation, use and destruction all
 * call GL and need its context current.
 */
#include "engine/render/Shader.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

constexpr const char* kStandardVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

GLuint compile(GLenum kind, std::string_view source, std::string_view name) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length goes along with the text because a string_view need not end in a zero byte.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint done = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (done) return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    logWarning("shader ", name, " does not compile: ", message);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

const char* Shader::standardVertexSource() {
    return kStandardVertex;
}

Ref<Shader> Shader::create(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    // Both are compiled before either is checked, so one attempt logs the errors of both.
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vertex || !fragment) {
        // GL ignores the name 0, so whichever shader did compile is freed without asking which.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Fixed locations, so that one vertex layout serves every program.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    // Attribute locations take effect only at linking, so they must be bound before this call.
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion; GL frees them with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        logWarning("shader ", name, " does not link: ", message);
        glDeleteProgram(program);
        return nullptr;
    }
    Ref<Shader> shader = make<Shader>();
    shader->m_name = name;
    shader->m_program = program;
    // A location is -1 when the linked program does not use the uniform; use() then skips it.
    shader->m_projection = glGetUniformLocation(program, "u_projection");
    shader->m_texture = glGetUniformLocation(program, "u_texture");
    return shader;
}

Shader::~Shader() {
    if (m_program) glDeleteProgram(m_program);
}

void Shader::setUniform(const std::string& name, float value) {
    m_uniforms[name] = value;
}

float Shader::getUniform(const std::string& name) const {
    const auto found = m_uniforms.find(name);
    return found == m_uniforms.end() ? 0.f : found->second;
}

void Shader::use(const float (&projection)[16]) const {
    // The glUniform calls below act on the current program, so this must come first.
    glUseProgram(m_program);
    if (m_projection >= 0) glUniformMatrix4fv(m_projection, 1, GL_FALSE, projection);
    if (m_texture >= 0) glUniform1i(m_texture, 0);
    for (const auto& [name, value] : m_uniforms) {
        const GLint location = glGetUniformLocation(m_program, name.c_str());
        if (location >= 0) glUniform1f(location, value);
    }
}

}  // namespace engine
