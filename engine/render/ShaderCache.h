// Linked GL programs by name. The built-in ones exist from the first use: kTextured, kGrey (grey scale of the
// texture), kColor (plain colour) and kAlphaTest (for masks: keeps pixels whose alpha passes u_threshold).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/render/Shader.h"

namespace engine {

class ShaderCache {
public:
    static constexpr std::string_view kTextured = "engine.textured";
    static constexpr std::string_view kGrey = "engine.grey";
    static constexpr std::string_view kColor = "engine.color";
    static constexpr std::string_view kAlphaTest = "engine.alphaTest";

    static ShaderCache& shared();

    // Compiles and links, and keeps the program under the name (replacing one of that name). Null, with a
    // warning, when it fails; an older program of that name then stays.
    Shader* add(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    // With the standard vertex shader.
    Shader* addFragment(std::string_view name, std::string_view fragmentSource);
    // Null when there is none of that name.
    Shader* get(std::string_view name);

    // Drops every program; the GL context must still be current. The built-in ones are made again on demand.
    void clear();

private:
    void addBuiltIns();

    std::map<std::string, Ref<Shader>, std::less<>> m_shaders;
    bool m_builtIns = false;
};

}  // namespace engine
