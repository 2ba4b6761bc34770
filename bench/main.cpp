// vaxel-bench: times the client's own code against small cases of itself and prints one line per target, with the
// figure, the target and "ok" or "MISSED". Exits non-zero when a target is missed or a row could not be measured.
// Run it from anywhere: it finds the res/ built beside it and draws offscreen, so it needs no display.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ChatLineRows.h"
#include "ConfigRows.h"
#include "EngineRows.h"
#include "FrameRows.h"
#include "LaunchRow.h"
#include "ListRows.h"
#include "Measure.h"
#include "PopupRows.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Font.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

int main(int, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vaxel-bench: no video: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("vaxel-bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "vaxel-bench: no GL context: %s\n", SDL_GetError());
        return 2;
    }
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    const std::filesystem::path res = program.parent_path() / "res";
    if (!std::filesystem::is_directory(res)) {
        std::fprintf(stderr, "vaxel-bench: no res/ beside %s (build the release preset's res target)\n", argv[0]);
        return 2;
    }
    engine::FileUtils::shared().setSearchPaths({res.string() + "/"});

    std::vector<bench::Row> rows;
    bench::measureTileMap(rows);
    bench::measureTableLoading(rows);
    bench::measureTableView(rows);
    // The client opens a window of its own: what the engine rows left in the caches goes with this context.
    engine::Font::releaseAtlases();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::ShaderCache::shared().clear();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    bench::measureLaunch(
        rows, res.string() + "/",
        {bench::measureFrames, bench::measureLongLists, bench::measureChatLines, bench::measurePopups});
    const int result = bench::report(rows);
    SDL_Quit();
    return result;
}
