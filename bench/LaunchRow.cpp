/*
 * Starts a local server, points the client at it and runs the client headless frame by frame until
 * the home base shows. It then counts draw calls and lets the in-game measures add their rows
 * while client and server are still up. Teardown follows in a fixed order, on success and on a
 * failed launch alike. The helpers for finding a shown node and for handing the client a message
 * also serve the in-game rows.
 */
#include "LaunchRow.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "account/state/LoginEndpoints.h"
#include "app/AppDelegate.h"
#include "app/AppHooks.h"
#include "app/ScreenTable.h"
#include "base/ResourceNames.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "desktop/DesktopHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/channel/PlatformHost.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"
#include "net/connection/WireFrame.h"
#include "server/SampleServer.h"

namespace bench {
namespace {

// In frames: 330 at 60 a second is 5.5 seconds.
constexpr double kTarget = 330;
// A launch that takes longer than this has failed.
constexpr std::uint64_t kMostFrames = 60 * 60;
// Once the home base is shown: the frames that let its first animations end, and those whose draw calls count.
constexpr std::uint64_t kSettleFrames = 120;
constexpr int kCountedFrames = 30;
constexpr double kDrawCallTarget = 60;

// Borrowed from measureLaunch's stack, so it is set only around the in-game measures and must not
// be kept beyond them.
sample::SampleServer* runningServer = nullptr;

bool homeBaseShown() {
    const engine::Scene* scene = engine::Director::get().getRunningScene();
    return scene && showsNamed(*scene, Res::path_CastleLayer);
}

}  // namespace

bool showsNamed(const engine::Node& node, std::string_view name) {
    // A hidden node ends the search of its whole branch, so a visible match under a hidden parent
    // does not count. Parents above the starting node are not looked at.
    if (!node.isVisible()) return false;
    if (node.getName() == name) return true;
    for (const auto& child : node.getChildren()) {
        if (showsNamed(*child, name)) return true;
    }
    return false;
}

void deliverToClient(const google::protobuf::Message& message, std::uint16_t id) {
    const std::string body = message.SerializeAsString();
    // Lays the message out as the id followed by the serialized body. The length is passed on as
    // 16 bits, so the two together must stay within 65,535 bytes; senders of long lists split them
    // into pages.
    std::vector<unsigned char> bytes(WireFrame::kIdSize + body.size());
    WireFrame::writeU16(bytes.data(), id);
    std::copy(body.begin(), body.end(), bytes.begin() + WireFrame::kIdSize);
    MessageHandle::getInstance()->handSocketPacket(
        NetworkPacket(bytes.data(), static_cast<std::uint16_t>(bytes.size())));
}

sample::SampleServer* launchedServer() {
    return runningServer;
}

void measureLaunch(std::vector<Row>& rows, const std::string& res, const std::vector<InGameRows>& inGame) {
    const char* const kWhat = "frames from launch to the home base at 60 a second";
    sample::ServerOptions options;
    // Joined without a separator, so `res` has to end in a slash.
    options.tableFolder = res + "data";
    sample::SampleServer server(std::move(options));
    std::string error;
    // Nothing of the client has been set up yet, so this early return has nothing to tear down.
    if (!server.start(error)) {
        rows.push_back({kWhat, 0, kTarget, "", "the local server did not start: " + error, false});
        return;
    }
    // An empty folder, set as the writable path before the application exists, keeps files of an
    // earlier run out of the launch.
    const std::filesystem::path data = scratchFolder("vaxel-bench-launch");
    auto& files = engine::FileUtils::shared();
    files.setWritablePath(data.string() + "/");

    // What the desktop program does before its loop.
    LoginEndpoints::setLoginUrl(server.url(sample::Endpoint::login));
    LoginEndpoints::setDefaultDownloadUrl(server.url(sample::Endpoint::update));
    LoginEndpoints::setDefaultTranslateUrl(server.url(sample::Endpoint::translate));
    PlatformHost::install(std::make_unique<DesktopHost>(engine::Settings::shared()));
    plugHooks();
    registerScreenTable(*UIFactory::getInstance());

    auto& director = engine::Director::get();
    std::uint64_t frames = 0;
    bool reached = false;
    {
        AppDelegate application;
        engine::WindowOptions window;
        window.headless = true;
        if (application.applicationDidFinishLaunching(window)) {
            // The scene is checked before each further frame, so `frames` holds the number already
            // run when the home base is first seen. An ending director or the frame limit leaves
            // `reached` false.
            while (frames < kMostFrames && !director.isEnding() && !(reached = homeBaseShown())) {
                frames += director.runLoop(1);
            }
        }
        if (reached) {
            rows.push_back({kWhat, static_cast<double>(frames), kTarget, " frames", ""});
            director.runLoop(kSettleFrames);
            int drawCalls = 0;
            for (int frame = 0; frame < kCountedFrames; ++frame) {
                director.runLoop(1);
                if (const engine::Renderer* renderer = director.getRenderer()) {
                    // The highest count is kept, so one heavy frame among the 30 is enough to miss
                    // the target.
                    drawCalls = std::max(drawCalls, renderer->getDrawCalls());
                }
            }
            rows.push_back({"draw calls in the home-base frame", static_cast<double>(drawCalls), kDrawCallTarget, "",
                            "(the most in 30 frames, two seconds after it was shown)"});
            runningServer = &server;
            for (const InGameRows& measure : inGame) measure(rows);
            runningServer = nullptr;
        } else {
            rows.push_back({kWhat, 0, kTarget, "", "the home base was not shown within a minute", false});
            // Stands in for all the in-game rows; being unmeasured, it makes the report fail.
            rows.push_back({"the rows measured in the game", 0, 0, "", "the game did not start", false});
        }
        // Screens, scenes and window go while the application object still lives. The host is
        // removed after it, then the server stops, and the data folder goes last.
        UIManager::getInstance()->reset();
        while (director.getSceneDepth() > 0) director.popScene();
        director.closeWindow();
    }
    PlatformHost::install(nullptr);
    server.stop();
    std::filesystem::remove_all(data);
}

}  // namespace bench
