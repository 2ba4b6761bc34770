// The blur programs of the game: an 8-tap box blur of a texture, in a plain variant and one whose alpha comes from
// a second texture (the packed alpha of ETC1 pictures). Kept in the engine's program cache under their names.
#pragma once

#include <string_view>

#include "base/Singleton.h"
#include "engine/base/Object.h"

namespace engine {
class Shader;
class Texture;
}  // namespace engine

class ShaderManager : public Singleton<ShaderManager> {
public:
    static constexpr std::string_view kScrub = "ShaderScrub";
    static constexpr std::string_view kScrubEtc1 = "ShaderScrubETC1";
    // The float uniform of the distance between the pixel and the eight samples around it.
    static constexpr std::string_view kOffsetUniform = "offset";
    // The program kinds that loadDefaultGLProgram knows.
    static constexpr int kTypeScrub = 3;
    static constexpr int kTypeScrubEtc1 = 4;

    // Builds both programs and adds them to the program cache.
    void loadGLPrograms();
    // Rebuilds the program (after a lost GL context) from the standard vertex shader and the blur of the kind,
    // under its own name; other kinds leave it untouched.
    void loadDefaultGLProgram(engine::Ref<engine::Shader>& program, int type);
    // Nothing to do: the programs carry their own state.
    void createProgramState(int type, engine::Texture* texture);

    static std::string_view fragmentSource(int type);
};
