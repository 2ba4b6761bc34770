#include "ScreenVisits.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "LaunchRow.h"
#include "account/screens/LoadingLayer.h"
#include "account/screens/LoginLayer.h"
#include "account/screens/OpeningShowLayer.h"
#include "battle/screens/FightAniGuideLayer.h"
#include "core/EventManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/message/LayerPop.h"
#include "core/message/LayerPush.h"
#include "core/message/SceneTransfer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/TopAndBottomLayer.h"
#include "home/screens/TopBannerLayer.h"
#include "home/screens/TransferLayer.h"
#include "journeys/GallerySamples.h"
#include "net/connection/NetworkLoadingLayer.h"
#include "server/SampleServer.h"
#include "social/screens/ScrollingNoticeLayer.h"
#include "support/Journey.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BossLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/CampaignLineLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/screens/GroundManagementHUD.h"

namespace bench {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// A trip back to the home base that takes longer than this has failed.
constexpr int kMostHomeFrames = 60 * 10;
constexpr auto kQuiet = std::chrono::milliseconds(40);
constexpr auto kMostQuietWait = std::chrono::seconds(2);

using Keys = std::set<std::string, std::less<>>;

// The two scenes and what stands between them and frames them, which the trip between the scenes shows, and the
// screens that leave the game in play: the loading screen starts the game afresh, the login screen logs out.
const Keys& scenesAndExits() {
    static const Keys keys = {
        std::string(LoadingLayer::getKey()),  std::string(LoginLayer::getKey()),
        std::string(CastleLayer::getKey()),   std::string(BigMapLayer::getKey()),
        std::string(TransferLayer::getKey()), std::string(TopAndBottomLayer::getKey()),
    };
    return keys;
}

// Screens that take the whole window in a scene of their own, the opening show and the intro battle: no popups, but
// visited in the heap row's rounds like one, the home base shown again after them.
const Keys& ownScenes() {
    static const Keys keys = {std::string(OpeningShowLayer::getKey()), std::string(FightAniGuideLayer::getKey())};
    return keys;
}

// What frames every scene or hangs in one, and is no popup.
const Keys& sceneParts() {
    static const Keys keys = {
        std::string(TopBannerLayer::getKey()),
        std::string(NetworkLoadingLayer::getKey()),
        std::string(ScrollingNoticeLayer::getKey()),
        std::string(BuildBarLayout::getKey()),
        std::string(ArchitectureKeyHUD::getKey()),
        std::string(BuildingSignLayer::getKey()),
        std::string(BossLayer::getKey()),
        std::string(GroundManagementHUD::getKey()),
        std::string(CampaignLineLayer::getKey()),
        std::string(CampaignTimeLayer::getKey()),
    };
    return keys;
}

// The gallery's samples are handed the journey that opens them. None of them uses it, and the bench's client is
// launched and in the game already, so a fixture that was never set up stands in.
class SampleHost : public Journey {
    void TestBody() override {}
};

Journey& sampleHost() {
    static SampleHost host;
    return host;
}

const GallerySample* sampleOf(const std::string& key) {
    const auto& samples = GallerySample::all();
    const auto found = samples.find(key);
    return found == samples.end() ? nullptr : &found->second;
}

engine::Director& director() {
    return engine::Director::get();
}

void dispatchUi(BaseMessage& message) {
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, message);
}

std::vector<const engine::Node*> childrenOf(const engine::Node* node) {
    std::vector<const engine::Node*> children;
    if (!node) return children;
    for (const auto& child : node->getChildren()) children.push_back(child.get());
    return children;
}

// Takes away the children of the node that the mark did not see.
void removeAdded(engine::Node* node, const std::vector<const engine::Node*>& marked) {
    if (!node) return;
    std::vector<engine::Node*> added;
    for (const auto& child : node->getChildren()) {
        if (std::ranges::find(marked, child.get()) == marked.end()) added.push_back(child.get());
    }
    for (engine::Node* child : added) child->removeFromParent();
}

bool homeShown() {
    const engine::Scene* scene = director().getRunningScene();
    return scene && scene->getChildByName(CastleLayer::getKey()) != nullptr;
}

}  // namespace

std::vector<std::string> popupKeys() {
    std::vector<std::string> keys = UIFactory::getInstance()->getKeys();
    std::erase_if(keys, [](const std::string& key) {
        return scenesAndExits().contains(key) || ownScenes().contains(key) || sceneParts().contains(key);
    });
    return keys;
}

std::vector<std::string> overGameKeys() {
    std::vector<std::string> keys = UIFactory::getInstance()->getKeys();
    std::erase_if(keys, [](const std::string& key) { return scenesAndExits().contains(key); });
    return keys;
}

SceneMark markScene() {
    const engine::Scene* scene = director().getRunningScene();
    return {scene, director().getSceneDepth(), childrenOf(scene), childrenOf(UIManager::getInstance()->getTopLayer())};
}

void openScreen(const std::string& key) {
    if (const GallerySample* sample = sampleOf(key)) {
        sample->open(sampleHost());
        return;
    }
    LayerPush push(key);
    dispatchUi(push);
}

int openingFrames(const std::string& key) {
    const GallerySample* sample = sampleOf(key);
    const double seconds = sample ? sample->settle.count() : 1.0;
    return static_cast<int>(seconds / kFrameSeconds);
}

bool screenShown(const std::string& key) {
    const GallerySample* sample = sampleOf(key);
    const std::string& name = sample && !sample->shownAs.empty() ? sample->shownAs : key;
    const engine::Scene* scene = director().getRunningScene();
    return scene && showsNamed(*scene, name);
}

bool closeScreens(const SceneMark& mark) {
    LayerPop popups;
    popups.all = true;
    dispatchUi(popups);
    while (director().getSceneDepth() > mark.depth) {
        const std::size_t depth = director().getSceneDepth();
        LayerPop leave;
        leave.mode = LayerPop::M_leave_scene;
        dispatchUi(leave);
        if (director().getSceneDepth() == depth) break;
    }
    engine::Scene* scene = director().getRunningScene();
    if (scene == mark.scene) {
        removeAdded(UIManager::getInstance()->getTopLayer(), mark.topChildren);
        removeAdded(scene, mark.children);
        return true;
    }
    // The screen replaced the scene: the home base comes back as the HUD's base button brings it.
    removeAdded(UIManager::getInstance()->getTopLayer(), mark.topChildren);
    SceneTransfer home(CastleLayer::getKey());
    dispatchUi(home);
    for (int frame = 0; frame < kMostHomeFrames && !homeShown(); ++frame) director().stepFrame(kFrameSeconds, false);
    return homeShown();
}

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

}  // namespace bench
