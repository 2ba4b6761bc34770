/*
 * Takes the program from launch to its first screen, then passes the director's background and
 * foreground events on to LoginProxy. The window comes first, because the content scale is worked
 * out from the director's frame size. The search paths are set before the sound table is loaded
 * and the first screen is made. One channel id, read once, serves both the crash reports and the
 * choice of screen.
 */
#include "app/AppDelegate.h"

#include <algorithm>

#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "core/SoundManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "net/channel/ChannelManager.h"
#include "net/channel/CrashReport.h"
#include "net/update/ConfigManager.h"

#ifndef VAXEL_CRASH_REPORT_ID
#error "the build sets the crash-report identifier (VAXEL_CRASH_REPORT_ID)"
#endif

namespace {

// The crash reports of a release build are not in debug mode.
constexpr bool kCrashReportDebug = false;

engine::Director& director() {
    return engine::Director::get();
}

}  // namespace

AppDelegate::~AppDelegate() {
    // Both callbacks capture this delegate by pointer, so they have to be cleared before it is
    // gone.
    director().onEnterBackground = nullptr;
    director().onEnterForeground = nullptr;
}

std::optional<float> AppDelegate::contentScaleFor(engine::Size frame) {
    constexpr auto width = static_cast<float>(Res::designWidth);
    constexpr auto height = static_cast<float>(Res::designHeight);
    // A frame of 640 or wider gets no scale, however short it is. A 480 x 800 frame gives
    // min(0.75, 0.83) = 0.75. An empty frame also gives nothing, which keeps a zero scale from the
    // director.
    if (frame.width >= width || frame.width <= 0 || frame.height <= 0) return std::nullopt;
    return std::min(frame.width / width, frame.height / height);
}

std::string_view AppDelegate::firstScreenKey(unsigned channelId) {
    return channelId != 0 ? Res::path_Loading : Res::path_LoginLayer;
}

void AppDelegate::addSearchPaths(const std::string& updatePath) {
    auto& files = engine::FileUtils::shared();
    files.addSearchPath(updatePath);
    files.addSearchPath(kResourceFolder);
}

bool AppDelegate::applicationDidFinishLaunching(const engine::WindowOptions& window) {
    // A window the director already has is kept as it is; the window argument is then not read.
    if (!director().hasWindow()) {
        engine::WindowOptions view = window;
        view.title = std::string(kViewName);
        // Leaving here means no callback has been set and no crash report started.
        if (!director().openWindow(view)) return false;
    }
    director().onEnterBackground = [this] { applicationDidEnterBackground(); };
    director().onEnterForeground = [this] { applicationWillEnterForeground(); };

    const unsigned channelId = ChannelManager::getChannelId();
    CrashReport::setAppChannel(std::to_string(channelId));
    CrashReport::setAppVersion(ConfigManager::getInstance()->getVersion());
    CrashReport::initCrashReport(VAXEL_CRASH_REPORT_ID, kCrashReportDebug);

    // The design resolution (640 x 960, the width fixed) is the director's own.
    director().setAnimationInterval(kFrameInterval);
    if (const auto scale = contentScaleFor(director().getFrameSize())) director().setContentScaleFactor(*scale);

    addSearchPaths(ConfigManager::getUpdatePath());
    SoundManager::getInstance()->loadData();
    ChannelManager::getInstance()->registerGameEvent(std::string(kGameStartEvent));

    const auto scene = engine::Scene::create();
    const std::string_view key = firstScreenKey(channelId);
    // Without a screen for the key the scene starts empty and the game goes on.
    if (const auto layer = UIFactory::getInstance()->createLayer(key)) scene->addChild(layer.get(), 0, key);
    UIManager::getInstance()->startGame(scene);
    return true;
}

// The director has already stopped the frame loop, and starts it again before the return is reported.
void AppDelegate::applicationDidEnterBackground() {
    LoginProxy::getInstance()->enterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    LoginProxy::getInstance()->enterForeground();
}
