#include "PopupRows.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "HeapCount.h"
#include "LaunchRow.h"
#include "account/screens/LoadingLayer.h"
#include "account/screens/LoginLayer.h"
#include "account/screens/OpeningShowLayer.h"
#include "core/EventManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/message/LayerPop.h"
#include "core/message/LayerPush.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/TopAndBottomLayer.h"
#include "home/screens/TopBannerLayer.h"
#include "home/screens/TransferLayer.h"
#include "net/connection/NetworkLoadingLayer.h"
#include "server/SampleServer.h"
#include "social/screens/ScrollingNoticeLayer.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BossLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/CampaignLineLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/screens/GroundManagementHUD.h"

namespace bench {
namespace {

constexpr double kOpeningTarget = 3;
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
// Frames after a popup closes, so that its closing effects end before the next one opens.
constexpr int kCloseFrames = 2;
// What a reading of the heap waits for: scheduled work of the game's time, then a quiet server.
constexpr int kSettleFrames = 180;
constexpr auto kQuiet = std::chrono::milliseconds(40);
constexpr auto kMostQuietWait = std::chrono::seconds(2);
constexpr int kFingerId = 0;

// Screens of the table that are no popups: the scenes and what stands in between them, the HUD and the banner
// that frame every scene, the overlay and strip that float above them, and the parts that a scene hangs on itself.
const std::set<std::string, std::less<>>& notPopups() {
    static const std::set<std::string, std::less<>> keys = {
        std::string(LoadingLayer::getKey()),        std::string(LoginLayer::getKey()),
        std::string(OpeningShowLayer::getKey()),    std::string(CastleLayer::getKey()),
        std::string(BigMapLayer::getKey()),         std::string(TransferLayer::getKey()),
        std::string(TopAndBottomLayer::getKey()),   std::string(TopBannerLayer::getKey()),
        std::string(NetworkLoadingLayer::getKey()), std::string(ScrollingNoticeLayer::getKey()),
        std::string(BuildBarLayout::getKey()),      std::string(ArchitectureKeyHUD::getKey()),
        std::string(BuildingSignLayer::getKey()),   std::string(BossLayer::getKey()),
        std::string(GroundManagementHUD::getKey()), std::string(CampaignLineLayer::getKey()),
        std::string(CampaignTimeLayer::getKey()),
    };
    return keys;
}

std::vector<std::string> popupKeys() {
    std::vector<std::string> keys = UIFactory::getInstance()->getKeys();
    std::erase_if(keys, [](const std::string& key) { return notPopups().contains(key); });
    return keys;
}

engine::Director& director() {
    return engine::Director::get();
}

void frames(int count, bool draw = true) {
    for (int frame = 0; frame < count; ++frame) director().stepFrame(kFrameSeconds, draw);
}

void dispatchUi(BaseMessage& message) {
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, message);
}

void openPopup(const std::string& key) {
    LayerPush push(key);
    dispatchUi(push);
}

void closePopups() {
    LayerPop pop;
    pop.all = true;
    dispatchUi(pop);
}

bool isOpen(std::string_view key) {
    const auto popups = UIManager::getInstance()->getPopups();
    return std::ranges::any_of(popups, [key](const BaseLayer* popup) { return popup->getLayerKey() == key; });
}

// Waits (drawing nothing) until the local server has neither received nor sent anything for a moment, so that
// what the client asked has been answered and the answers handed over.
void untilServerQuiet() {
    const sample::SampleServer* server = launchedServer();
    if (!server) return;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < kMostQuietWait) {
        if (std::chrono::steady_clock::now() - std::max(start, server->lastActivity()) >= kQuiet) return;
        director().stepFrame(kFrameSeconds, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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
bool switchTo(std::string_view button, std::string_view key) {
    if (!tapHud(button)) return false;
    for (int frame = 0; frame < kMostSwitchFrames; ++frame) {
        frames(1, false);
        if (arrivedAt(key)) return true;
    }
    return false;
}

// Every popup opened and closed, then the world map and back. Nothing is drawn: the GL driver here draws in
// software, and one drawn frame would cost it about as much as the client's work of the whole round; the drawing of
// every popup is the other row's.
bool playRound(const std::vector<std::string>& popups) {
    for (const std::string& key : popups) {
        openPopup(key);
        frames(1, false);
        closePopups();
        frames(kCloseFrames, false);
    }
    return switchTo("btn_world", BigMapLayer::getKey()) && switchTo("btn_city", CastleLayer::getKey());
}

// One frame of the client, drawn and finished: the GL driver draws behind the program, so an unfinished frame
// would leave its drawing to be paid by a later one.
void finishedFrame() {
    director().stepFrame(kFrameSeconds);
    glFinish();
}

// A popup's key and the median times of its second opening and of a home-base frame beside it, in seconds.
struct Timed {
    std::string key;
    std::pair<double, double> times;
};

std::pair<double, double> timeOpening(const std::string& key, int samples) {
    const Case opening{[&key] {
                           openPopup(key);
                           finishedFrame();
                       },
                       [] {
                           closePopups();
                           frames(kCloseFrames, false);
                       }};
    return medianSecondsOfBoth(samples, opening, {finishedFrame, {}});
}

void measureSecondOpening(std::vector<Row>& rows, const std::vector<std::string>& popups) {
    const char* const kWhat = "opening the slowest popup the second time against one home-base frame";
    std::vector<std::string> opened;
    // The first opening loads the layout and the pictures; a screen that does not open by its key alone (one that
    // needs a parameter chain) is left out.
    for (const std::string& key : popups) {
        openPopup(key);
        frames(1);
        if (isOpen(key)) opened.push_back(key);
        closePopups();
        frames(kCloseFrames, false);
    }
    if (opened.empty()) {
        rows.push_back({kWhat, 0, kOpeningTarget, "x", "no popup opened", false});
        return;
    }
    // Every popup is timed briefly, and the few slowest again at length: the slowest of those is the row.
    std::vector<Timed> timed;
    for (const std::string& key : opened) timed.push_back({key, timeOpening(key, kScreeningSamples)});
    const std::size_t finalists = std::min(kFinalists, timed.size());
    std::ranges::partial_sort(timed, timed.begin() + static_cast<std::ptrdiff_t>(finalists), std::greater{},
                              [](const Timed& entry) { return entry.times.first; });
    timed.resize(finalists);
    for (Timed& entry : timed) entry.times = timeOpening(entry.key, kFinalSamples);
    const Timed& slowest = *std::ranges::max_element(timed, {}, [](const Timed& entry) { return entry.times.first; });
    closePopups();
    frames(kCloseFrames);
    const auto [openingSeconds, frameSeconds] = slowest.times;
    char detail[256];
    std::snprintf(detail, sizeof detail, "(%s: %.2f ms against %.2f ms; %zu of %zu popups open by their key alone)",
                  slowest.key.c_str(), openingSeconds * 1e3, frameSeconds * 1e3, opened.size(), popups.size());
    rows.push_back({kWhat, openingSeconds / frameSeconds, kOpeningTarget, "x", detail});
}

void measureHeapGrowth(std::vector<Row>& rows, const std::vector<std::string>& popups) {
    const char* const kWhat = "heap growth over 200 rounds of every popup and scene, after the first";
    if (!playRound(popups)) {
        rows.push_back({kWhat, 0, kGrowthTarget, "%", "the trip to the world map and back did not end", false});
        return;
    }
    const std::size_t first = settledHeap();
    for (int round = 0; round < kRounds; ++round) {
        if (!playRound(popups)) {
            rows.push_back({kWhat, 0, kGrowthTarget, "%", "a trip to the world map and back did not end", false});
            return;
        }
        emptyServerLog();
    }
    const std::size_t last = settledHeap();
    const double growth = (static_cast<double>(last) - static_cast<double>(first)) / static_cast<double>(first) * 100;
    char detail[160];
    std::snprintf(detail, sizeof detail, "(%.2f MB after round 1, %.2f MB after round %d)", first / 1e6, last / 1e6,
                  kRounds + 1);
    rows.push_back({kWhat, growth, kGrowthTarget, "%", detail});
}

}  // namespace

void measurePopups(std::vector<Row>& rows) {
    const std::vector<std::string> popups = popupKeys();
    measureSecondOpening(rows, popups);
    measureHeapGrowth(rows, popups);
}

}  // namespace bench
