// A linked GL program for the renderer's vertex layout: attributes a_position (design space), a_texCoord and
// a_color (straight alpha), uniforms u_projection (mat4) and u_texture. Extra float uniforms are kept here and
// set whenever the program is used.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"

namespace engine {

class Shader : public Object {
public:
    // Null, with a warning that names the shader and gives the compiler's log, when it does not compile or link.
    static Ref<Shader> create(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~Shader() override;

    const std::string& getName() const { return m_name; }
    unsigned getProgram() const { return m_program; }

    void setUniform(const std::string& name, float value);
    float getUniform(const std::string& name) const;

    // Makes the program current with the projection, the texture unit 0 and the stored uniforms.
    void use(const float (&projection)[16]) const;

    // The vertex shader that every built-in program shares; custom fragment shaders pair with it.
    static const char* standardVertexSource();

private:
    template <typename>
    friend class Ref;
    Shader() = default;

    std::string m_name;
    unsigned m_program = 0;
    int m_projection = -1;
    int m_texture = -1;
    std::map<std::string, float, std::less<>> m_uniforms;
};

}  // namespace engine
