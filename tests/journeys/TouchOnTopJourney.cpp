// Every screen of the screen table, opened as the gallery opens it over a screen whose button lies under each of
// its points, is touched on a grid of points inside its bounds: no touch may reach the button under it. A screen
// that opens a scene of its own leaves the screen under it out of the running scene, where no touch reaches it.
// The few screens that let touches through on purpose are listed with their reason.
//
// A touch reaches a listener when it begins, so each touch of the grid begins and is then cancelled: it sets off no
// button of the screen, and one opening of the screen serves the whole grid. A screen that closes on a touch beside
// its widgets is walked as every other: it takes that touch itself, and closes only when the touch ends. The table is
// walked in a few shards, each a test of its own, so that ctest runs them side by side.
#include <algorithm>
#include <climits>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "account/screens/LoadingLayer.h"
#include "base/ResourceNames.h"
#include "core/BaseLayer.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "journeys/GallerySamples.h"
#include "support/Journey.h"

namespace {

constexpr int kShards = 3;
// The grid is this many points across and down.
constexpr int kGrid = 5;

// The screens that let touches through on purpose, each with its reason; every other screen takes each touch
// inside its bounds.
const std::map<std::string, std::string>& seeThrough() {
    static const std::map<std::string, std::string> reasons = {
        {std::string(Res::path_TopAndBottomLayer),
         "the main HUD frames every scene: its middle leaves the home base or the world map under it to the finger "
         "(HudTouch sweeps its groups and walks what it draws, which take every touch)"},
        {std::string(Res::path_PromptLayer), "a passing message that goes by itself: the player taps on meanwhile"},
        {std::string(Res::path_ItemUseLayer), "the goods granted fly out for a moment: the player taps on meanwhile"},
        // Drawn in the home base or on the world map, as parts of the scene rather than screens over it.
        {std::string(Res::path_ArchitectureKeyLayer),
         "the ring round a building: between its buttons the city takes the tap, which closes the ring"},
        {std::string(Res::path_GroundManagementHUD),
         "the ring round a tile: between its buttons the map takes the tap, which closes the ring"},
        {std::string(Res::path_BuildingBarLayer), "the gauge over a building: the building under it takes the tap"},
        {std::string(Res::path_BuildingSignLayer), "the sign over a map element: the element under it takes the tap"},
        {std::string(Res::path_BossPanelLayer), "the world boss's marker: the boss's tile under it takes the tap"},
        {std::string(Res::path_CampaignLine), "a march's line across the map: the tiles under it take the tap"},
    };
    return reasons;
}

class TouchOnTop : public Journey, public ::testing::WithParamInterface<int> {
protected:
    static void freshScene() {
        UIManager::getInstance()->reset();
        while (director().getSceneDepth() > 0) director().popScene();
        UIManager::getInstance()->startGame(engine::Scene::create());
    }

    // The screen under: one button the size of the window, behind all that the scene shows.
    engine::Ref<engine::Panel> screenUnder() {
        auto under = engine::Panel::create();
        under->setAnchorPoint({0, 0});
        under->setPosition({0, 0});
        under->setContentSize(director().getVisibleSize());
        under->setTouchEnabled(true);
        under->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::began) ++m_reached;
        });
        director().getRunningScene()->addChild(under, INT_MIN);
        return under;
    }

    // The bounds of the screen on the window: those of its root panel, else those of its layout.
    static engine::Rect boundsOf(const engine::Node& shown) {
        const engine::Node* node = &shown;
        while (node && !dynamic_cast<const BaseLayer*>(node)) node = node->getParent();
        const auto* layer = dynamic_cast<const BaseLayer*>(node);
        const engine::Node* area = &shown;
        if (layer && layer->getRootPanel()) {
            area = layer->getRootPanel();
        } else if (layer && layer->getRootNode()) {
            area = layer->getRootNode();
        }
        const engine::Rect box = area->getWorldBoundingBox();
        const engine::Size window = director().getVisibleSize();
        const float left = std::max(box.minX(), 0.f);
        const float bottom = std::max(box.minY(), 0.f);
        const float right = std::min(box.maxX(), window.width);
        const float top = std::min(box.maxY(), window.height);
        if (right <= left || top <= bottom) return {};
        return {left, bottom, right - left, top - bottom};
    }

    void touchEveryPointOf(const std::string& key);

    int m_reached = 0;
};

void TouchOnTop::touchEveryPointOf(const std::string& key) {
    freshScene();
    const engine::Ref<engine::Panel> under = screenUnder();
    const engine::Scene* sceneUnder = director().getRunningScene();
    const auto sample = GallerySample::all().find(key);
    const GallerySample* given = sample != GallerySample::all().end() ? &sample->second : nullptr;
    if (given) {
        given->open(*this);
    } else {
        open(key);
    }
    advance(given ? given->settle : std::chrono::duration<double>(1));
    const std::string shownAs = given && !given->shownAs.empty() ? given->shownAs : key;
    const engine::Node* shown = find(shownAs);
    if (!shown) {
        ADD_FAILURE() << "the screen did not open";
        return;
    }
    if (director().getRunningScene() != sceneUnder) {
        // A scene of its own: the screen under is out of the running scene, and the dispatcher serves only that.
        return;
    }
    const engine::Rect bounds = boundsOf(*shown);
    if (bounds.size.width <= 0 || bounds.size.height <= 0) {
        ADD_FAILURE() << "the screen has no bounds on the window";
        return;
    }
    auto& dispatcher = director().getTouchDispatcher();
    std::ostringstream through;
    int passed = 0;
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            const engine::Vec2 point(bounds.minX() + bounds.size.width * (column + 0.5f) / kGrid,
                                     bounds.minY() + bounds.size.height * (row + 0.5f) / kGrid);
            const int before = m_reached;
            dispatcher.touchBegan(kFingerId, point);
            dispatcher.touchCancelled(kFingerId);
            if (m_reached > before) {
                ++passed;
                through << " (" << point.x << ", " << point.y << ")";
            }
        }
    }
    EXPECT_EQ(passed, 0) << "touches inside the screen reached the screen under it at" << through.str();
}

TEST_P(TouchOnTop, EveryScreenTakesEachTouchInsideItsBounds) {
    const auto keys = UIFactory::getInstance()->getKeys();
    ASSERT_FALSE(keys.empty());
    for (std::size_t index = static_cast<std::size_t>(GetParam()); index < keys.size(); index += kShards) {
        const std::string& key = keys[index];
        SCOPED_TRACE("screen \"" + key + "\"");
        // Listed with its reason, never passed over in silence.
        if (const auto reason = seeThrough().find(key); reason != seeThrough().end()) {
            std::cout << "touches pass \"" << key << "\" on purpose: " << reason->second << std::endl;
            continue;
        }
        touchEveryPointOf(key);
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, TouchOnTop, testing::Range(0, kShards));

}  // namespace
