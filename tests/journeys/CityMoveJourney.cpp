// The city move's placement frame beside the player's own city on the world map, against the local server, on three
// phones: wherever the frame stands round the city, the city's sign "My base" stays readable, nothing of the
// placement drawn over it, and the placement's popup shows whole, as the gank frame's does.
#include <cmath>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/CoverClearance.h"
#include "core/util/Popups.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "player/state/RoleProxy.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GankLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/TrasferCityConfimPopup.h"
#include "world/screens/TrasferCityLayer.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kTapWait = 0.6s;

std::string sizeName(engine::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

std::string nameOf(const testing::TestParamInfo<engine::Size>& info) {
    return sizeName(info.param);
}

class CityMove : public WorldJourney, public testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        reopenWindow(GetParam());
        if (HasFatalFailure()) return;
        // The game's hooks: the HUD's columns among them, which the placement's popup keeps clear of.
        plugHooks();
        openHud();
        enterWorldThroughHud();
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    }

    // The own city's sign on the map.
    BuildingSignLayer* ownSign() const {
        const engine::Rect home = RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect;
        const engine::Vec2 at = worldMap().getElementCenterPosition(home);
        for (const auto& child : worldMap().getTiledMap()->getChildren()) {
            auto* sign = dynamic_cast<BuildingSignLayer*>(child.get());
            if (sign && sign->getPosition().distance(at) < 1) return sign;
        }
        return nullptr;
    }

    // The city move's frame, opened at the tile last tapped, just east of the city.
    void openThePlacement() {
        const engine::Rect home = RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect;
        const engine::Rect start{home.origin + engine::Vec2(home.size.width + 1, 0), {1, 1}};
        worldMap().moveToPosition(start, false);
        advance(0.5s);
        tapAndWait(onScreen(start), kTapWait);
        tapAndWait(onScreen(start), kTapWait);
        Utils::sendLayerMessage("BigMapLayer", LayerMessage::MT_transfer_frame_add,
                                Param::createParam(static_cast<int>(TrasferCityLayer::U_city), 0));
        advance(0.5s);
    }

    // Drags a frame by its outline to just above the lowest place it may go, left of the skill button, where the
    // bottom bar lies below it and the gift column beside the place above it.
    template <typename Frame>
    void dragToTheLowerRight(Frame& frame) {
        const engine::Node* outline = frame.getRangeFrame();
        ASSERT_TRUE(outline);
        const engine::Vec2 from = outline->getParent()->convertToWorldSpace(outline->getPosition());
        const engine::Size window = director().getVisibleSize();
        const engine::Vec2 to{window.width - 210, 230};
        auto& touches = director().getTouchDispatcher();
        touches.touchBegan(kFingerId, from);
        frames(1);
        ASSERT_TRUE(frame.isDragging()) << "the finger caught the frame";
        for (int step = 1; step <= 10; ++step) {
            touches.touchMoved(kFingerId, from + (to - from) * (static_cast<float>(step) / 10));
            frames(1);
        }
        touches.touchEnded(kFingerId, to);
        advance(0.5s);
    }

    // The placement's popup shows whole, on the window and off the HUD, with room to spare at the HUD's edges.
    void expectPopupShowsWhole() const {
        expectShowsWhole(worldMap().getTrasferCityLayer()->getPopup()->getWorldBoundingBox());
    }
    void expectShowsWhole(const engine::Rect& popup) const {
        const engine::Size window = director().getVisibleSize();
        std::vector<engine::Rect> covers = UIManager::getInstance()->getMainHud()->drawnAreas();
        const auto bars = Utils::coveringAreas(*worldMap().findWidget<engine::Widget>("panel_top"));
        covers.insert(covers.end(), bars.begin(), bars.end());
        EXPECT_TRUE(popup.minX() >= 0 && popup.minY() >= 0 && popup.maxX() <= window.width &&
                    popup.maxY() <= window.height)
            << "the popup leaves the window";
        for (const engine::Rect& cover : covers) {
            const engine::Rect inside{cover.minX() + 1, cover.minY() + 1, cover.size.width - 2, cover.size.height - 2};
            EXPECT_FALSE(inside.intersectsRect(popup)) << "the popup lies under the HUD at " << cover.minX() << ","
                                                       << cover.minY() << " to " << cover.maxX() << "," << cover.maxY();
        }
    }
};

TEST_P(CityMove, TheOwnBasesSignStaysReadableBesideThePlacementFrame) {
    const engine::Rect home = RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect;
    openThePlacement();
    ASSERT_TRUE(worldMap().getTrasferCityLayer());
    for (const engine::Vec2 step :
         {engine::Vec2(2, 0), engine::Vec2(0, 2), engine::Vec2(-2, 0), engine::Vec2(0, -2), engine::Vec2(1, 1)}) {
        const engine::Vec2 tile = home.origin + step;
        SCOPED_TRACE("the frame at " + std::to_string(static_cast<int>(tile.x)) + "," +
                     std::to_string(static_cast<int>(tile.y)));
        dragFrameTo(tile);
        advance(0.5s);
        const BuildingSignLayer* sign = ownSign();
        ASSERT_NE(sign, nullptr);
        ASSERT_TRUE(sign->isVisible());
        // What the placement draws over the map: its confirmation panel and the city's picture it carries (the tile
        // outlines lie under the signs).
        const std::vector<engine::Rect> placement = Utils::coveringAreas(*worldMap().getTrasferCityLayer());
        for (const engine::Rect& drawn : Utils::coveringAreas(*sign)) {
            for (const engine::Rect& over : placement) {
                EXPECT_FALSE(drawn.intersectsRect(over))
                    << "the placement at " << over.minX() << "," << over.minY() << " to " << over.maxX() << ","
                    << over.maxY() << " lies over the sign's " << drawn.minX() << "," << drawn.minY() << " to "
                    << drawn.maxX() << "," << drawn.maxY();
            }
        }
        expectPopupShowsWhole();
        if (step == engine::Vec2(-2, 0)) {
            savePicture("journey-city-move-beside-the-base-" + sizeName(GetParam()) + ".png");
        }
    }
}

// Dragged into the window's lower right, where the bottom bar lies below the frame and the gift column beside the
// place above it, the popup still shows whole: above the frame, stepped aside off the column.
TEST_P(CityMove, ThePopupShowsWholeBesideTheHudsColumnsAndAboveTheBottomBar) {
    openThePlacement();
    TrasferCityLayer* frame = worldMap().getTrasferCityLayer();
    ASSERT_TRUE(frame);
    dragToTheLowerRight(*frame);
    if (HasFatalFailure()) return;
    expectPopupShowsWhole();
    savePicture("journey-city-move-by-the-columns-" + sizeName(GetParam()) + ".png");
}

// The gank frame's popup keeps the same rule, dragged to the same corner: the lowest place the frame may be dragged
// to would put the popup under the chat band and the gift column.
TEST_P(CityMove, TheGankPopupShowsWholeBesideTheHudsColumnsAndAboveTheBottomBar) {
    Utils::sendLayerMessage("BigMapLayer", LayerMessage::MT_gank_frame_add);
    advance(0.5s);
    GankLayer* frame = worldMap().getGankLayer();
    ASSERT_TRUE(frame);
    dragToTheLowerRight(*frame);
    if (HasFatalFailure()) return;
    const engine::Node* outline = frame->getRangeFrame();
    ASSERT_EQ(worldMap().getGankLayer(), frame) << "the frame stays after the drag";
    ASSERT_TRUE(frame->getPopup());
    const engine::Rect card = frame->getPopup()->getWorldBoundingBox();
    expectShowsWhole(card);
    // And it hangs from its outline, not from where the drag limits hold the finger's point.
    const engine::Vec2 centre = outline->getParent()->convertToWorldSpace(outline->getPosition());
    EXPECT_LE(std::abs(card.center().y - centre.y), GankLayer::kPopupDrop + 1)
        << "the card stands " << card.center().y - centre.y << " points off its outline";
    // Its hint is the gank's own.
    const auto* hint = dynamic_cast<const engine::Text*>(frame->getPopup()->findDescendant("word_hint"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->getString(), "Drag the frame onto an enemy base.");
    savePicture("journey-gank-by-the-columns-" + sizeName(GetParam()) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Phones, CityMove,
                         testing::Values(engine::Size{640, 960}, engine::Size{480, 800}, engine::Size{720, 1560}),
                         nameOf);

}  // namespace
