#include "engine/scene/Director.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/UiThread.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Font.h"
#include "engine/render/GlLibraries.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/EventBus.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
constexpr double kFrameInterval = 1.0 / 60;
// No frame is shorter than this: game code relies on time passing in every frame.
constexpr float kShortestFrame = 1e-4f;
// The mouse plays the first finger.
constexpr int kMouseTouchId = 0;
// One notch of the wheel zooms by this factor.
constexpr float kWheelZoomStep = 1.1f;
// How long the loop sleeps between looks at the window's events while in the background.
constexpr int kBackgroundWaitMilliseconds = 100;

// The window and its current GL context, or nulls with a warning.
std::pair<SDL_Window*, SDL_GLContext> openGlWindow(const WindowOptions& options) {
    // Loaded once for the process, beside the load of each window, so that closing a window keeps it.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!driverLoaded) logWarning("no GL driver: ", SDL_GetError());
    // Where the screen is smaller than the frame, the window shows the frame scaled down.
    Size windowSize = options.frameSize;
    SDL_Rect usable;
    if (!options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min({1.f, usable.w / windowSize.width, usable.h / windowSize.height});
        windowSize = windowSize * fit;
    }
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        static_cast<int>(std::lround(windowSize.width)), static_cast<int>(std::lround(windowSize.height)),
        SDL_WINDOW_OPENGL | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
    if (window == nullptr) {
        logWarning("no window: ", SDL_GetError());
        return {};
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        logWarning("no GL ES 2 context: ", SDL_GetError());
        SDL_DestroyWindow(window);
        return {};
    }
    SDL_GL_MakeCurrent(window, context);
    // The driver's libraries stay mapped whatever unloads them, so that what they keep stays theirs for the leak
    // checker.
    pinGlLibraries();
    return {window, context};
}

}  // namespace

struct Director::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;

    std::vector<Ref<Scene>> scenes;
    Scheduler scheduler;
    EventBus eventBus;
    TouchDispatcher touches;
    Keyboard keyboard;

    Size frameSize{kDesignWidth, kDesignHeight};
    float contentScale = 1;
    double interval = kFrameInterval;
    std::uint64_t frames = 0;
    bool ending = false;
    bool background = false;
    bool mouseDown = false;
    // When the last frame began, for the next frame's dt.
    double lastFrame = clock::now();

    Size designSize() const {
        if (frameSize.width <= 0 || frameSize.height <= 0) return {kDesignWidth, kDesignHeight};
        return {kDesignWidth, frameSize.height * kDesignWidth / frameSize.width};
    }
};

Director& Director::get() {
    // Never destroyed: nodes that outlive main still reach the scheduler from their destructors.
    [[clang::no_destroy]] static Director director;
    return director;
}

Director::Director() : m_state(std::make_unique<State>()) {}

Director::~Director() {
    closeWindow();
}

// ---- The window ----

bool Director::openWindow(const WindowOptions& options) {
    if (m_state->window != nullptr) return true;
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logWarning("no video: ", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    const auto [window, context] = openGlWindow(options);
    if (window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    m_state->window = window;
    m_state->context = context;
    // The loop paces itself; waiting for the display as well would halve the rate on a slow one.
    SDL_GL_SetSwapInterval(0);
    setFrameSize(options.frameSize);
    // Text input is on only while a text field has the focus.
    SDL_StopTextInput();
    m_state->keyboard.onTextInputChanged = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    m_state->renderer = std::make_unique<Renderer>();
    return true;
}

void Director::closeWindow() {
    m_state->keyboard.onTextInputChanged = nullptr;
    m_state->renderer.reset();
    // What lives in GL belongs to this context: a window opened later must make it again.
    TextureCache::shared().removeAllTextures();
    SpriteFrameCache::shared().removeSpriteFrames();
    ShaderCache::shared().clear();
    Font::releaseAtlases();
    // Bitmap fonts hold their page textures: kept, they would draw a later window's digits from dead textures.
    BitmapFont::removeAll();
    if (m_state->context != nullptr) SDL_GL_DeleteContext(std::exchange(m_state->context, nullptr));
    // The video subsystem and the GL driver stay loaded: unloaded, the driver's leftovers could no longer be told
    // from ours by the leak checker.
    if (m_state->window != nullptr) SDL_DestroyWindow(std::exchange(m_state->window, nullptr));
}

bool Director::hasWindow() const {
    return m_state->window != nullptr;
}

// ---- Scenes ----

void Director::runWithScene(Ref<Scene> scene) {
    if (m_state->scenes.empty()) {
        pushScene(std::move(scene));
    } else {
        replaceScene(std::move(scene));
    }
}

void Director::pushScene(Ref<Scene> scene) {
    if (scene == nullptr) return;
    m_state->ending = false;
    scene->setContentSize(getDesignSize());
    if (!m_state->scenes.empty()) m_state->scenes.back()->setRunning(false);
    m_state->scenes.push_back(scene);
    scene->setRunning(true);
}

void Director::popScene() {
    auto& scenes = m_state->scenes;
    if (scenes.empty()) return;
    const Ref<Scene> leaving = scenes.back();
    scenes.pop_back();
    leaving->setRunning(false);
    leaving->cleanup();
    if (scenes.empty()) {
        end();
        return;
    }
    scenes.back()->setContentSize(getDesignSize());
    scenes.back()->setRunning(true);
}

void Director::popToRootScene() {
    auto& scenes = m_state->scenes;
    if (scenes.size() < 2) return;
    const Ref<Scene> leaving = scenes.back();
    leaving->setRunning(false);
    // The covered ones have left already; they only need their clean-up.
    std::vector<Ref<Scene>> dropped(scenes.begin() + 1, scenes.end());
    scenes.resize(1);
    for (const auto& scene : dropped) scene->cleanup();
    scenes.back()->setContentSize(getDesignSize());
    scenes.back()->setRunning(true);
}

void Director::replaceScene(Ref<Scene> scene) {
    if (scene == nullptr) return;
    auto& scenes = m_state->scenes;
    if (scenes.empty()) return pushScene(std::move(scene));
    const Ref<Scene> leaving = scenes.back();
    scenes.back() = scene;
    leaving->setRunning(false);
    leaving->cleanup();
    scene->setContentSize(getDesignSize());
    if (scenes.back() == scene) scene->setRunning(true);
}

Scene* Director::getRunningScene() const {
    return m_state->scenes.empty() ? nullptr : m_state->scenes.back().get();
}

std::size_t Director::getSceneDepth() const {
    return m_state->scenes.size();
}

void Director::end() {
    m_state->ending = true;
}

bool Director::isEnding() const {
    return m_state->ending;
}

// ---- Sizes ----

Size Director::getDesignSize() const {
    return m_state->designSize();
}

Size Director::getFrameSize() const {
    return m_state->frameSize;
}

void Director::setFrameSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    m_state->frameSize = pixels;
    for (const auto& scene : m_state->scenes) scene->setContentSize(getDesignSize());
}

float Director::getContentScaleFactor() const {
    return m_state->contentScale;
}

void Director::setContentScaleFactor(float factor) {
    if (factor > 0) m_state->contentScale = factor;
}

Size Director::getVisibleSize() const {
    // The design height follows the frame, so all of the design space is visible.
    return getDesignSize();
}

Vec2 Director::getVisibleOrigin() const {
    return {0, 0};
}

// ---- The loop ----

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) m_state->interval = seconds;
}

double Director::getAnimationInterval() const {
    return m_state->interval;
}

std::uint64_t Director::runLoop(std::optional<std::uint64_t> frames) {
    State& state = *m_state;
    std::uint64_t run = 0;
    state.ending = false;
    while (!state.ending && (!frames || run < *frames)) {
        if (state.background) {
            // No frames in the background: only the window's events, which may bring the game back.
            if (state.window == nullptr) break;
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMilliseconds);
            pollEvents();
            continue;
        }
        const double due = state.lastFrame + state.interval;
        if (clock::isManual()) {
            // A test's clock: the loop moves it on by a frame in place of sleeping.
            if (clock::now() < due) clock::advance(due - clock::now());
        } else if (const double wait = due - clock::now(); wait > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        const double now = clock::now();
        const auto dt = static_cast<float>(now - state.lastFrame);
        state.lastFrame = now;
        stepFrame(dt, true);
        ++run;
    }
    return run;
}

void Director::stepFrame(float dt, bool draw) {
    State& state = *m_state;
    if (state.background) return;
    dt = std::max(dt, kShortestFrame);
    runUiThreadTasks();
    if (state.window != nullptr) pollEvents();
    if (state.background) return;
    state.scheduler.tick(dt);
    ++state.frames;
    if (draw && state.renderer != nullptr) {
        drawScene();
        state.renderer->endFrame();
        SDL_GL_SwapWindow(state.window);
    }
}

std::uint64_t Director::getFrameCount() const {
    return m_state->frames;
}

// Begins a frame and draws the running scene into it; the caller ends the frame.
void Director::drawScene() {
    State& state = *m_state;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(state.window, &width, &height);
    state.renderer->beginFrame(getDesignSize(), Size(width, height));
    if (const Ref<Scene> scene = getRunningScene()) scene->visit(*state.renderer, {});
}

std::optional<Image> Director::readFrame() {
    State& state = *m_state;
    if (state.renderer == nullptr) {
        logWarning("no frame to read: there is no window");
        return std::nullopt;
    }
    // Drawn again and read before any swap, since the back buffer is undefined after one.
    drawScene();
    Image image = state.renderer->readFramebuffer();
    state.renderer->endFrame();
    return image;
}

bool Director::saveScreenshot(const std::string& path) {
    const auto image = readFrame();
    return image && image->savePng(path);
}

// ---- Background ----

void Director::enterBackground() {
    if (m_state->background) return;
    m_state->background = true;
    m_state->touches.cancelAllTouches();
    m_state->mouseDown = false;
    if (onEnterBackground) {
        const CallbackScope scope;
        onEnterBackground();
    }
}

void Director::enterForeground() {
    if (!m_state->background) return;
    m_state->background = false;
    // The time away is left out of the next frame's dt.
    m_state->lastFrame = clock::now();
    if (onEnterForeground) {
        const CallbackScope scope;
        onEnterForeground();
    }
}

bool Director::isInBackground() const {
    return m_state->background;
}

// ---- Services ----

Scheduler& Director::getScheduler() {
    return m_state->scheduler;
}

EventBus& Director::getEventBus() {
    return m_state->eventBus;
}

TouchDispatcher& Director::getTouchDispatcher() {
    return m_state->touches;
}

Keyboard& Director::getKeyboard() {
    return m_state->keyboard;
}

Renderer* Director::getRenderer() {
    return m_state->renderer.get();
}

// ---- Input from the window ----

Vec2 Director::windowToDesign(Vec2 point) const {
    int width = 0;
    int height = 0;
    if (m_state->window != nullptr) SDL_GetWindowSize(m_state->window, &width, &height);
    if (width <= 0 || height <= 0) return point;
    const float scale = static_cast<float>(width) / getDesignSize().width;
    return {point.x / scale, (static_cast<float>(height) - point.y) / scale};
}

void Director::pollEvents() {
    State& state = *m_state;
    if (state.window == nullptr) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT: end(); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    state.mouseDown = true;
                    state.touches.touchBegan(kMouseTouchId, windowToDesign({event.button.x, event.button.y}));
                }
                break;
            case SDL_MOUSEMOTION:
                if (state.mouseDown) {
                    state.touches.touchMoved(kMouseTouchId, windowToDesign({event.motion.x, event.motion.y}));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && state.mouseDown) {
                    state.mouseDown = false;
                    state.touches.touchEnded(kMouseTouchId, windowToDesign({event.button.x, event.button.y}));
                }
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                const float notches = event.wheel.preciseY;
                if (notches != 0) state.touches.pinch(windowToDesign({x, y}), std::pow(kWheelZoomStep, notches));
                break;
            }
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    state.keyboard.keyReleased(Key::back);
                }
                break;
            case SDL_KEYDOWN: {
                const auto key = [](SDL_Keycode code) -> std::optional<EditKey> {
                    switch (code) {
                        case SDLK_BACKSPACE: return EditKey::backspace;
                        case SDLK_DELETE: return EditKey::deleteForward;
                        case SDLK_LEFT: return EditKey::left;
                        case SDLK_RIGHT: return EditKey::right;
                        case SDLK_HOME: return EditKey::home;
                        case SDLK_END: return EditKey::end;
                        case SDLK_RETURN:
                        case SDLK_KP_ENTER: return EditKey::enter;
                        default: return std::nullopt;
                    }
                }(event.key.keysym.sym);
                if (key) state.keyboard.editKey(*key);
                break;
            }
            case SDL_TEXTINPUT: state.keyboard.insertText(event.text.text); break;
            default: break;
        }
    }
}

}  // namespace engine
