// The application as the engine drives it: the launch sequence that ends with the first screen on display, and
// the move to the background and back, which the login state hears of. One lives for the whole run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"

class AppDelegate {
public:
    static constexpr std::string_view kViewName = "ProjectVaxel";
    static constexpr double kFrameInterval = 1.0 / 60;
    // The packaged resources, relative to the program's folder; the hot-update folder is searched ahead of it.
    static constexpr std::string_view kResourceFolder = "res";
    static constexpr std::string_view kGameStartEvent = "game_start";

    AppDelegate() = default;
    // Unwires the background callbacks of the director.
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The launch: opens the view when the director has none (named kViewName, with the window's size and mode),
    // reports the channel and version to the crash reports, paces the frames at 1/60 s, scales the content for a
    // narrow frame, puts the update folder ahead of "res" in the search path, loads the sound table, reports
    // "game_start", and runs the first scene with the first screen. False only when no view can be had.
    bool applicationDidFinishLaunching(const engine::WindowOptions& window);
    // The director has stopped the frames; the login state is told. And the reverse.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // ---- The rules of the launch ----
    // min(frame width / 640, frame height / 960) for a frame narrower than the design width, else nothing.
    static std::optional<float> contentScaleFor(engine::Size frame);
    // The loading screen with a channel id, else the developer login.
    static std::string_view firstScreenKey(unsigned channelId);
    // Appends the update folder and then "res" to the file search path.
    static void addSearchPaths(const std::string& updatePath);
};
