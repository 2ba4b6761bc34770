// The home base under the main HUD as a player reaches it: every building's ring buttons can be dragged into the
// part of the screen that the HUD leaves open, and a finger put down there lands on the button, not on the HUD; and
// a ring opened by a tap near any edge of that part stands clear of the HUD at once, the city moving as needed.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "config/ItemManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/ZoomScrollView.h"
#include "home/screens/CastleLayer.h"
#include "support/HomeBaseSeed.h"
#include "support/WorldJourney.h"

using namespace std::chrono_literals;

namespace {

constexpr int kSlotCount = 41;
// What the main HUD leaves open over the city on the 640 x 960 screen (its layout and the home base's own rows):
// the middle, above the bottom bar, the chat strip and the task panel, below the builder rows, between the left
// column of queue buttons and the right column of gift icons; and the pocket right of the builder rows, below the
// top bar.
const engine::Rect kOpenMiddle({76, 216}, {474, 444});
const engine::Rect kOpenPocket({368, 660}, {184, 192});
// Where the finger takes hold of the city to bring a building into the middle.
const engine::Vec2 kHold(315, 440);
// Where a player taps a building: near each corner of the open middle, next to the builder rows, the queue
// buttons, the gift icons and the bottom bars.
const engine::Vec2 kTapPoints[] = {{110, 630}, {520, 630}, {110, 250}, {520, 250}};

struct Box {
    engine::Vec2 low;
    engine::Vec2 high;
    engine::Vec2 centre() const { return (low + high) * 0.5f; }
    bool inside(const engine::Rect& area) const {
        constexpr float kSlack = 0.5f;
        return low.x >= area.minX() - kSlack && low.y >= area.minY() - kSlack && high.x <= area.maxX() + kSlack &&
               high.y <= area.maxY() + kSlack;
    }
};

// Where a box must move to lie inside the area, by the shortest way.
engine::Vec2 nearestInside(const Box& box, const engine::Rect& area) {
    const engine::Vec2 half = (box.high - box.low) * 0.5f;
    const engine::Vec2 at = box.centre();
    return {std::clamp(at.x, area.minX() + half.x, area.maxX() - half.x),
            std::clamp(at.y, area.minY() + half.y, area.maxY() - half.y)};
}

class HomeReach : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        home_test::buildEverySlot();
        openHud();
        transferUnderHud(CastleLayer::getKey());
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }

    CastleLayer& castle() const { return *dynamic_cast<CastleLayer*>(require(CastleLayer::getKey())); }

    // The upright box around a node, turned or not.
    static Box boxOf(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        Box box{node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({0, 0})};
        for (const engine::Vec2 corner :
             {engine::Vec2(size.width, 0), engine::Vec2(0, size.height), engine::Vec2(size.width, size.height)}) {
            const engine::Vec2 at = node.convertToWorldSpace(corner);
            box.low = {std::min(box.low.x, at.x), std::min(box.low.y, at.y)};
            box.high = {std::max(box.high.x, at.x), std::max(box.high.y, at.y)};
        }
        return box;
    }

    // A slow drag from `from` that moves the city by `delta`, held still before the finger lifts, so that the
    // city does not glide on. The view takes the finger only past a few points, and does not make that way up:
    // the first move only crosses that threshold.
    void dragCity(engine::Vec2 from, engine::Vec2 delta) {
        pressAt(from);
        moveFinger({0, engine::ScrollMotion::kDragThreshold + 1});
        for (int step = 0; step < kDragSteps; ++step) moveFinger(delta * (1.0f / kDragSteps));
        advance(0.3s);
        release();
        advance(0.2s);
    }

    static void collect(engine::Node& node, std::vector<engine::Node*>& found) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (child->getName() == "panel_touch") found.push_back(child.get());
            collect(*child, found);
        }
    }

    // The touch areas of the open ring's buttons.
    std::vector<engine::Node*> ringButtons() const {
        std::vector<engine::Node*> found;
        if (engine::Node* ring = castle().getArchHud()) collect(*ring, found);
        return found;
    }

    // A finger put down on the ring button is taken by it (its hover shows); it slides off before it lifts.
    bool takesTheFinger(std::size_t index) {
        engine::Node& touch = *ringButtons()[index];
        pressAt(boxOf(touch).centre());
        const bool taken = touch.getParent()->getChildByName("img_itemBg_hover")->isVisible();
        moveFinger({0, -200});
        release();
        advance(0.3s);
        return taken;
    }

    // Drags the city, holding it by the building, until the ring button lies in the open middle or the pocket.
    bool bringIntoTheOpen(const engine::Node& building, std::size_t index) {
        for (const engine::Rect* area : {&kOpenMiddle, &kOpenPocket}) {
            const Box box = boxOf(*ringButtons()[index]);
            if (box.inside(*area)) return true;
            dragCity(boxOf(building).centre(), nearestInside(box, *area) - box.centre());
            if (boxOf(*ringButtons()[index]).inside(*area)) return true;
        }
        return false;
    }
};

TEST_F(HomeReach, EveryRingButtonCanBeDraggedIntoTheOpenAndTouched) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string name = "building_" + std::to_string(slot);
        SCOPED_TRACE(name);
        const engine::Node& building = *require(name);
        castle().removeArchitectureKeyHUD();
        dragCity(kHold, kHold - boxOf(building).centre());
        // A first tap on a producer may collect what it holds; the next one opens the ring.
        for (int tap = 0; tap < 2 && castle().getRingMenuType() == 0; ++tap) {
            tapAt(boxOf(building).centre());
            advance(0.6s);
        }
        const int ring = castle().getRingMenuType();
        ASSERT_EQ(ring, building.getTag())
            << "the ring opens; the building is at " << boxOf(building).low.x << "," << boxOf(building).low.y;
        const std::size_t count = ringButtons().size();
        ASSERT_GT(count, 0u);
        for (std::size_t index = 0; index < count; ++index) {
            SCOPED_TRACE("button " + std::to_string(index));
            if (!bringIntoTheOpen(building, index)) {
                const Box box = boxOf(*ringButtons()[index]);
                ADD_FAILURE() << "out of reach: it stays at " << box.low.x << "," << box.low.y << " to " << box.high.x
                              << "," << box.high.y;
                continue;
            }
            // The finger lands on the button itself, not on the HUD over it.
            EXPECT_TRUE(takesTheFinger(index));
            ASSERT_EQ(castle().getRingMenuType(), ring);
        }
    }
}

TEST_F(HomeReach, ARingOpenedNearTheHudStandsClearOfItAtOnce) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string name = "building_" + std::to_string(slot);
        const engine::Vec2 point = kTapPoints[slot % std::size(kTapPoints)];
        SCOPED_TRACE(name + " tapped near " + std::to_string(static_cast<int>(point.x)) + "," +
                     std::to_string(static_cast<int>(point.y)));
        const engine::Node& building = *require(name);
        castle().removeArchitectureKeyHUD();
        dragCity(kHold, point - boxOf(building).centre());
        // A building at the city's edge may not come that far: it is tapped where it stands in the open.
        engine::Vec2 at = boxOf(building).centre();
        if (!kOpenMiddle.containsPoint(at)) {
            dragCity(kHold, kHold - at);
            at = boxOf(building).centre();
        }
        for (int tap = 0; tap < 2 && castle().getRingMenuType() == 0; ++tap) {
            tapAt(at);
            advance(0.6s);
        }
        ASSERT_EQ(castle().getRingMenuType(), building.getTag());
        const std::size_t count = ringButtons().size();
        ASSERT_GT(count, 0u);
        for (std::size_t index = 0; index < count; ++index) {
            const Box box = boxOf(*ringButtons()[index]);
            EXPECT_TRUE(takesTheFinger(index)) << "button " << index << " at " << box.low.x << "," << box.low.y;
            ASSERT_EQ(castle().getRingMenuType(), building.getTag());
        }
    }
}

}  // namespace
