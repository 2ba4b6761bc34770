// Runs the game: the window, the frame loop, the stack of scenes, the clock and the frame's scheduler.
// The design size is 640 x 960 with the width fixed; the frame is the window's size in pixels.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Image.h"

namespace engine {

class Node;
class Renderer;
class Scheduler;
class EventBus;
class TouchDispatcher;
class Keyboard;

// A scene is a node that fills the design size and is pushed on the director's stack.
class Scene;

struct WindowOptions {
    std::string title = "Vaxel";
    Size frameSize{640, 960};
    // Without a window: draw into an offscreen surface (SDL's offscreen driver under Mesa).
    bool headless = false;
};

class Director {
public:
    static Director& get();

    // Opens the window and the GL context. False, with a warning, when neither can be had.
    bool openWindow(const WindowOptions& options);
    void closeWindow();
    bool hasWindow() const;

    // ---- Scenes ----
    // The scene below is known at once after a pop; a covered scene gets onExit and lives on. A scene can be
    // filled, and hear events, before it is shown. Changes take effect at once.
    void runWithScene(Ref<Scene> scene);
    void pushScene(Ref<Scene> scene);
    void popScene();
    void popToRootScene();
    void replaceScene(Ref<Scene> scene);
    Scene* getRunningScene() const;
    std::size_t getSceneDepth() const;
    // Ends the loop after the current frame.
    void end();
    bool isEnding() const;

    // ---- Sizes ----
    Size getDesignSize() const;
    Size getFrameSize() const;
    void setFrameSize(Size pixels);
    // The scale that the game sets for a frame narrower than the design width. Drawing does not apply it: the
    // fixed design width already fits the design to the frame, and a picture keeps one point per pixel, so points
    // on a tile map are its pictures' pixels at any factor.
    float getContentScaleFactor() const;
    void setContentScaleFactor(float factor);
    // The part of the design space that is visible (the fixed width, and the height that the frame gives).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // ---- The loop ----
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    // Runs frames until end(), or for `frames` frames when given. Returns the number of frames run.
    std::uint64_t runLoop(std::optional<std::uint64_t> frames = std::nullopt);
    // One frame: UI-thread tasks, input, scheduler with dt, drawing. Tests call it with a dt of their choice and
    // `draw` false, so that no time passes and nothing is drawn.
    void stepFrame(float dt, bool draw = true);
    std::uint64_t getFrameCount() const;
    // The running scene drawn afresh and read back, as RGBA rows from the top, and as a PNG file. Nothing (with a
    // warning) without a window.
    std::optional<Image> readFrame();
    bool saveScreenshot(const std::string& path);

    // ---- Background ----
    // While in the background no frames run; the first dt afterwards leaves out the time away.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const;
    // Called on entering and leaving the background, after the loop has paused or before it resumes.
    std::function<void()> onEnterBackground;
    std::function<void()> onEnterForeground;

    // ---- Services of the frame ----
    Scheduler& getScheduler();
    EventBus& getEventBus();
    TouchDispatcher& getTouchDispatcher();
    Keyboard& getKeyboard();
    // Null without a window.
    Renderer* getRenderer();

    // ---- Input from the window ----
    // The mouse is a finger (the left button), the wheel pinches, Escape is the back key, minimising is the
    // background. Called by every frame; tests feed the dispatcher and the keyboard directly instead.
    void pollEvents();
    // A point of the window (in its own coordinates, y downwards) in design space.
    Vec2 windowToDesign(Vec2 point) const;

private:
    Director();
    void drawScene();
    ~Director();
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
