#include "PopupRows.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "HeapCount.h"
#include "LaunchRow.h"
#include "ScreenVisits.h"
#include "core/UIManager.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/TopAndBottomLayer.h"
#include "server/SampleServer.h"
#include "world/screens/BigMapLayer.h"

namespace bench {
namespace {

constexpr double kOpeningTarget = 2;
constexpr double kGrowthTarget = 1;  // per cent
constexpr float kFrameSeconds = 1.0f / 60;
// Second openings timed per popup, each beside a sample of the home-base frame: a few of every popup, then more of
// the slowest few.
constexpr int kScreeningSamples = 2;
constexpr std::size_t kFinalists = 4;
constexpr int kFinalSamples = 9;
constexpr int kRounds = 200;
// A trip through the curtain that takes longer than this has failed.
constexpr int kMostSwitchFrames = 60 * 10;
// An answer that takes longer than this to take the network-loading overlay away has not come.
constexpr auto kMostOverlayWait = std::chrono::seconds(2);
// Frames after a popup closes, so that its closing effects end before the next one opens.
constexpr int kCloseFrames = 2;
// What a reading of the heap waits for: scheduled work of the game's time, then a quiet server.
constexpr int kSettleFrames = 180;
constexpr int kFingerId = 0;

engine::Director& director() {
    return engine::Director::get();
}

void frames(int count, bool draw = true) {
    for (int frame = 0; frame < count; ++frame) director().stepFrame(kFrameSeconds, draw);
}

// The local server runs in this process and logs every request it receives, a tool of the tests that is none of
// the client's memory. Emptied after every round, the log never holds more than the launch left in it; let grow,
// it would be all the growth measured.
void emptyServerLog() {
    if (sample::SampleServer* server = launchedServer()) server->clearReceived();
}

// The heap once timers, effects and the frame's deferred work have run and the server has answered.
std::size_t settledHeap() {
    frames(kSettleFrames, false);
    untilServerQuiet();
    frames(2);
    emptyServerLog();
    return heapBytes();
}

TopAndBottomLayer* hud() {
    return dynamic_cast<TopAndBottomLayer*>(UIManager::getInstance()->getMainHud());
}

// A tap on the HUD's button through the touch path, as a finger gives it.
bool tapHud(std::string_view name) {
    TopAndBottomLayer* layer = hud();
    const engine::Node* button = layer ? layer->findDescendant(name) : nullptr;
    if (!button) return false;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre = button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    director().getTouchDispatcher().touchBegan(kFingerId, centre);
    frames(1, false);
    director().getTouchDispatcher().touchEnded(kFingerId, centre);
    frames(1, false);
    return true;
}

bool sceneShows(std::string_view key) {
    const engine::Scene* scene = director().getRunningScene();
    return scene && scene->getChildByName(key);
}

// The scene of the key is shown, its curtain opening, and touches reach it again.
bool arrivedAt(std::string_view key) {
    const TopAndBottomLayer* layer = hud();
    return sceneShows(key) && layer && layer->getTransferState() == TopAndBottomLayer::TS_opening &&
           !UIManager::getInstance()->IsSomeLayerOpen(UIManager::kTouchBlockerName);
}

// Through the curtain to the scene of the key, with the button that leads there; false when it never arrives.
// The network-loading overlay, up while a request that asked for it waits for its answer, takes every touch.
bool overlayUp() {
    const BaseLayer* overlay = UIManager::getInstance()->getNetworkLoading();
    return overlay && overlay->getParent();
}

// Through the curtain to the scene of the key, with the button that leads there, once the answers the last screens
// waited for have come; false when it never arrives.
bool switchTo(std::string_view button, std::string_view key) {
    const auto start = std::chrono::steady_clock::now();
    while (overlayUp() && std::chrono::steady_clock::now() - start < kMostOverlayWait) {
        frames(1, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!tapHud(button)) return false;
    for (int frame = 0; frame < kMostSwitchFrames; ++frame) {
        frames(1, false);
        if (arrivedAt(key)) return true;
    }
    return false;
}

// Every screen that opens over the game opened and closed, then the world map and back. Nothing is drawn: the GL
// driver here draws in software, and one drawn frame would cost it about as much as the client's work of the whole
// round; the drawing of every popup is the other row's.
// Gives what went wrong, or nothing.
std::string playRound(const std::vector<std::string>& screens) {
    for (const std::string& key : screens) {
        const SceneMark mark = markScene();
        openScreen(key);
        frames(1, false);
        if (!closeScreens(mark)) return key + " did not give the home base back";
        frames(kCloseFrames, false);
    }
    if (!switchTo("btn_world", BigMapLayer::getKey())) return "the trip to the world map did not end";
    if (!switchTo("btn_city", CastleLayer::getKey())) return "the trip back to the home base did not end";
    return {};
}

// One frame of the client, drawn and finished: the GL driver draws behind the program, so an unfinished frame
// would leave its drawing to be paid by a later one.
void finishedFrame() {
    director().stepFrame(kFrameSeconds);
    glFinish();
}

// A popup's key, and its second opening set against a home-base frame beside it.
struct Timed {
    std::string key;
    Comparison times;
};

// The opening and the frame are taken in pairs of turning order, on the wall clock, since the GL driver draws on
// threads of its own. The popup that the last opening left closes, untimed, before each sample, so that an opening
// is of the popup over the home base and a frame of the home base alone, whichever came before; and after the last.
Comparison timeOpening(const std::string& key, int samples) {
    SceneMark mark;
    bool open = false;
    const auto closeOpened = [&mark, &open] {
        if (!open) return;
        closeScreens(mark);
        frames(kCloseFrames, false);
        open = false;
    };
    const Case opening{[&key, &open] {
                           openScreen(key);
                           open = true;
                           finishedFrame();
                       },
                       [&mark, &closeOpened] {
                           closeOpened();
                           mark = markScene();
                       }};
    const Case homeFrame{finishedFrame, closeOpened};
    const Comparison times = compareCasesInTurn(samples, opening, homeFrame, wallSeconds);
    closeOpened();
    return times;
}

void measureSecondOpening(std::vector<Row>& rows, const std::vector<std::string>& popups) {
    const char* const kWhat = "opening the slowest popup the second time against one home-base frame";
    // The first opening loads the layout and the pictures, and shows whether the popup opens at all.
    std::vector<std::string> opened;
    std::string closed;
    for (const std::string& key : popups) {
        const SceneMark mark = markScene();
        openScreen(key);
        frames(openingFrames(key), false);
        frames(1);
        if (screenShown(key)) {
            opened.push_back(key);
        } else {
            closed += (closed.empty() ? "" : ", ") + key;
        }
        if (!closeScreens(mark)) {
            rows.push_back({kWhat, 0, kOpeningTarget, "x", key + " did not give the home base back", false});
            return;
        }
        frames(kCloseFrames, false);
    }
    if (opened.empty()) {
        rows.push_back({kWhat, 0, kOpeningTarget, "x", "no popup opened", false});
        return;
    }
    // Every popup is timed briefly, and the few slowest again at length: the slowest of those is the row. Slowest is
    // by the ratio to the frame beside it, which a change in the machine's load moves less than the opening's time.
    std::vector<Timed> timed;
    for (const std::string& key : opened) timed.push_back({key, timeOpening(key, kScreeningSamples)});
    const std::size_t finalists = std::min(kFinalists, timed.size());
    std::ranges::partial_sort(timed, timed.begin() + static_cast<std::ptrdiff_t>(finalists), std::greater{},
                              [](const Timed& entry) { return entry.times.ratio; });
    timed.resize(finalists);
    for (Timed& entry : timed) entry.times = timeOpening(entry.key, kFinalSamples);
    const Timed& slowest = *std::ranges::max_element(timed, {}, [](const Timed& entry) { return entry.times.ratio; });
    frames(kCloseFrames);
    char detail[256];
    std::snprintf(detail, sizeof detail, "(%s: %.2f ms against %.2f ms; %zu of %zu popups open)", slowest.key.c_str(),
                  slowest.times.first * 1e3, slowest.times.second * 1e3, opened.size(), popups.size());
    Row row{kWhat, slowest.times.ratio, kOpeningTarget, "x", detail};
    // Every popup of the table must open for the row to count.
    if (!closed.empty()) {
        row.measured = false;
        row.detail += "; not opened: " + closed;
    }
    rows.push_back(row);
}

void measureHeapGrowth(std::vector<Row>& rows, const std::vector<std::string>& screens) {
    const char* const kWhat = "heap growth over 200 rounds of every screen and both scenes, after the first";
    if (const std::string failed = playRound(screens); !failed.empty()) {
        rows.push_back({kWhat, 0, kGrowthTarget, "%", "in the first round, " + failed, false});
        return;
    }
    const std::size_t first = settledHeap();
    for (int round = 0; round < kRounds; ++round) {
        if (const std::string failed = playRound(screens); !failed.empty()) {
            rows.push_back(
                {kWhat, 0, kGrowthTarget, "%", "in round " + std::to_string(round + 2) + ", " + failed, false});
            return;
        }
        emptyServerLog();
    }
    const std::size_t last = settledHeap();
    const double growth = (static_cast<double>(last) - static_cast<double>(first)) / static_cast<double>(first) * 100;
    char detail[160];
    std::snprintf(detail, sizeof detail, "(%zu screens a round; %.2f MB after round 1, %.2f MB after round %d)",
                  screens.size(), first / 1e6, last / 1e6, kRounds + 1);
    rows.push_back({kWhat, growth, kGrowthTarget, "%", detail});
}

}  // namespace

void measurePopups(std::vector<Row>& rows) {
    measureSecondOpening(rows, popupKeys());
    measureHeapGrowth(rows, overGameKeys());
}

}  // namespace bench
