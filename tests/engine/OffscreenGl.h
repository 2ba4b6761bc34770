// A hidden window with a GL ES 2 context and a stencil buffer, for tests that draw and read pixels back. Under
// SDL_VIDEODRIVER=offscreen no display is needed. Caches that hold GL objects are emptied before it goes.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlLibraries.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine::test {

class OffscreenGl : public ::testing::Test {
protected:
    void SetUp() override {
        // Video stays up for the whole run: quitting it unloads the GL libraries, which makes what they keep
        // unreadable to the leak checker's suppressions.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        m_window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_context = SDL_GL_CreateContext(m_window);
        ASSERT_NE(m_context, nullptr) << SDL_GetError();
        pinGlLibraries();
        renderer = std::make_unique<Renderer>();
    }

    void TearDown() override {
        renderer.reset();
        Font::releaseAtlases();
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        ShaderCache::shared().clear();
        if (m_context) SDL_GL_DeleteContext(m_context);
        if (m_window) SDL_DestroyWindow(m_window);
    }

    std::unique_ptr<Renderer> renderer;

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
};

// Warnings logged while it lives.
class WarningLog {
public:
    WarningLog()
        : m_subscription(observeLog([this](LogLevel level, const std::string& line) {
              if (level == LogLevel::warning) lines.push_back(line);
          })) {}
    std::vector<std::string> lines;

private:
    Subscription m_subscription;
};

}  // namespace engine::test
