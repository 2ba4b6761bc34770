// The tile menu on the world map against the local server: a tap on an enemy's city opens the menu over it with
// what the player may do there, attack opens the army selection over the map, and a tap beside the menu closes it;
// a menu opened next to the HUD stands clear of it, the map moving as needed, and the back key closes it. A tall
// picture takes the taps over the tiles behind it.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/popup/AlertLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawProbe.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ImageView.h"
#include "player/state/CastleInfo.h"
#include "support/RingNames.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/state/BigMapProxy.h"

using namespace std::chrono_literals;

namespace {

// The enemy's city of the local server's neighbourhood, beside the player's at (600, 600).
const engine::Rect kEnemyCity{607, 597, 2, 2};
// A tap on the map opens or closes the menu by then.
constexpr auto kMenuWait = 0.6s;

class TileMenuOnline : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        transferUnderHud(std::string(Res::path_BigMapLayer));
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    }

    void tapTiles(const engine::Rect& tiles) { tapAndWait(onScreen(tiles), kMenuWait); }
    // The enemy's city stands off the screen, to the right of the own: the view moves there.
    void lookAtTheEnemy() {
        worldMap().moveToPosition(kEnemyCity, false);
        advance(1s);
    }
    // The ring button of that tag.
    void tapButton(int tag) {
        const engine::Node* button = menuButton(tag);
        ASSERT_TRUE(button) << "no ring button " << tag;
        const engine::Node* touch = button->getChildByName("panel_touch");
        ASSERT_TRUE(touch);
        const engine::Size size = touch->getContentSize();
        tapAndWait(touch->convertToWorldSpace({size.width / 2, size.height / 2}), kMenuWait);
    }
};

TEST_F(TileMenuOnline, TappingAnEnemyCityAndAttackOpensTheArmySelection) {
    lookAtTheEnemy();
    ASSERT_TRUE(BigMapProxy::getInstance()->getMapElement<DataStruct::CastleInfo>(kEnemyCity.origin))
        << "the enemy's city is in the server's first window";
    tapTiles(kEnemyCity);
    ASSERT_TRUE(tileMenu());
    EXPECT_EQ(tileMenu()->getTile(), kEnemyCity.origin);
    const auto& buttons = tileMenu()->getButtons();
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.back().tag, DataStruct::TT_ATTACK);
    // "Commander" among them, in the type of Attack and Scout.
    for (const std::string& name : namesNotShownWhole(*tileMenu())) ADD_FAILURE() << "a name shrinks: " << name;

    tapButton(DataStruct::TT_ATTACK);
    EXPECT_TRUE(isShown("csd/ArmyAttackLayer.csb"));
    EXPECT_FALSE(tileMenu());
    // Over the map, not instead of it: the map is still there when the selection closes.
    EXPECT_TRUE(isShown(BigMapLayer::getKey()));
}

// The back key over the tile menu closes the menu; only over the bare map does it ask to leave.
TEST_F(TileMenuOnline, TheBackKeyClosesTheMenuBeforeItAsksToLeave) {
    lookAtTheEnemy();
    tapTiles(kEnemyCity);
    ASSERT_TRUE(tileMenu());
    back();
    advance(kMenuWait);
    EXPECT_FALSE(tileMenu());
    EXPECT_EQ(countShown(AlertLayer::getKey()), 0) << "nothing asks while a menu was open";
    back();
    advance(kMenuWait);
    ASSERT_EQ(countShown(AlertLayer::getKey()), 1);
    EXPECT_EQ(textOf("word_content"), Localization::getInstance()->getLocalization("confirmexit.exit"));
    tap("btn_exit");
    advance(kMenuWait);
    EXPECT_TRUE(isShown(BigMapLayer::getKey()));
}

// The order a frame draws the nodes of those names in.
struct DrawOrder : engine::DrawProbe {
    std::vector<const engine::Node*> drawn;
    void enter(const engine::Node& node, const engine::DrawState&, engine::Renderer&) override {
        drawn.push_back(&node);
    }
    void leave(const engine::Node&, engine::Renderer&) override {}
    std::ptrdiff_t indexOf(const engine::Node* node) const {
        const auto found = std::ranges::find(drawn, node);
        return found == drawn.end() ? -1 : found - drawn.begin();
    }
};

TEST_F(TileMenuOnline, TheGlowOverATappedCityLiesUnderItsName) {
    lookAtTheEnemy();
    tapTiles(kEnemyCity);
    ASSERT_TRUE(tileMenu());
    const BuildingSignLayer* sign = worldMap().getBuildingSignByRange(kEnemyCity);
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->isVisible()) << "the tapped city keeps its sign";
    // The glow round the tapped tile, wherever it is drawn from.
    std::vector<const engine::Node*> glows;
    const std::function<void(const engine::Node&)> collect = [&](const engine::Node& node) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (child->getName() == "img_bg" && child->getWorldBoundingBox().containsPoint(onScreen(kEnemyCity))) {
                glows.push_back(child.get());
            }
            collect(*child);
        }
    };
    collect(*worldMap().getTiledMap());
    ASSERT_FALSE(glows.empty()) << "the tapped tile glows";
    DrawOrder order;
    {
        const engine::DrawProbe::Scope watching(order);
        director().readFrame();
    }
    ASSERT_GE(order.indexOf(sign), 0);
    for (const engine::Node* glow : glows) {
        EXPECT_LT(order.indexOf(glow), order.indexOf(sign)) << "the glow is drawn over the city's name";
    }
    savePicture("journey-tile-menu-on-a-city.png");

    // And it goes with the menu.
    tapTiles({609, 599, 1, 1});
    ASSERT_FALSE(tileMenu());
    glows.clear();
    collect(*worldMap().getTiledMap());
    EXPECT_TRUE(glows.empty()) << "the glow stays after the menu closed";
}

TEST_F(TileMenuOnline, ATapBesideTheOpenMenuOnlyClosesIt) {
    lookAtTheEnemy();
    tapTiles(kEnemyCity);
    ASSERT_TRUE(tileMenu());
    tapTiles({609, 599, 1, 1});
    EXPECT_FALSE(tileMenu());
    tapTiles({609, 599, 1, 1});
    ASSERT_TRUE(tileMenu());
    EXPECT_EQ(tileMenu()->getTile(), engine::Vec2(609, 599));
}

// Under the HUD's world face, with its map tools under the top bar.
class TileMenuUnderHud : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        openHud();
        enterWorldThroughHud();
        ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    }

    // A finger put down on the menu's button is taken by it (its hover shows); it slides off before it lifts.
    bool takesTheFinger(const engine::Node& touch) {
        const engine::Size size = touch.getContentSize();
        pressAt(touch.convertToWorldSpace({size.width / 2, size.height / 2}));
        const bool taken = touch.getParent()->getChildByName("img_itemBg_hover")->isVisible();
        moveFinger({0, -200});
        release();
        advance(0.3s);
        return taken;
    }
};

TEST_F(TileMenuUnderHud, AMenuOpenedNextToTheHudStandsClearOfIt) {
    // Open land away from the neighbourhood, tapped under the map tools, beside the gift icons and above the bars.
    worldMap().moveToPosition({640, 640, 1, 1}, false);
    advance(1s);
    const engine::Vec2 points[] = {{110, 760}, {520, 640}, {320, 190}, {110, 190}};
    for (const engine::Vec2& point : points) {
        SCOPED_TRACE(std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y)));
        if (tileMenu()) tapAndWait({320, 480}, kMenuWait);
        ASSERT_FALSE(tileMenu());
        tapAndWait(point, 1s);
        ASSERT_TRUE(tileMenu());
        const engine::Node* ring = tileMenu()->findDescendant("panel_ring");
        ASSERT_TRUE(ring);
        int buttons = 0;
        for (const auto& child : ring->getChildren()) {
            // A greyed button takes no touch anywhere.
            const auto* touch = dynamic_cast<const engine::Widget*>(child->getChildByName("panel_touch"));
            if (!touch || !touch->isTouchEnabled()) continue;
            ++buttons;
            EXPECT_TRUE(takesTheFinger(*touch)) << "button " << child->getTag();
            ASSERT_TRUE(tileMenu());
        }
        EXPECT_GT(buttons, 0);
    }
}

TEST_F(TileMenuOnline, AMinesTallPictureTakesTheTapOverTheTileBehindIt) {
    // The local server's iron deposit stands at the corner of the king's castle; its peak rises over the castle's
    // tile behind it.
    const engine::Rect mine{597, 597, 1, 1};
    worldMap().moveToPosition(mine, false);
    advance(1s);
    auto* picture = dynamic_cast<engine::SkeletonAnimation*>(worldMap().getMapNodeAnimationByRange(mine));
    ASSERT_TRUE(picture) << "the mine is drawn";
    // Just under the peak of the mine's picture.
    const engine::Vec2 peak = worldMap().getElementCenterPosition(mine) + engine::Vec2(24, 140);
    ASSERT_TRUE(picture->getNodeToParentTransform().bounds(picture->getSkeletonBounds()).containsPoint(peak));
    engine::Rect behind;
    BigMapProxy::getInstance()->findRange(worldMap().getTilePositionAt(peak), behind);
    ASSERT_EQ(behind.origin, engine::Vec2(593, 594)) << "the point lies over a tile of the king's castle";

    tapAndWait(worldMap().getTiledMap()->convertToWorldSpace(peak), kMenuWait);
    EXPECT_FALSE(isShown(Res::path_CapitalPopup));
    ASSERT_TRUE(tileMenu());
    EXPECT_EQ(tileMenu()->getTile(), mine.origin);

    // The clear top of the picture's box shows what lies behind it.
    tapAndWait(onScreen(mine), kMenuWait);
    EXPECT_FALSE(tileMenu()) << "the tap beside the menu closed it";
    const engine::Vec2 clear = worldMap().getElementCenterPosition(mine) + engine::Vec2(0, 200);
    ASSERT_TRUE(picture->getNodeToParentTransform().bounds(picture->getSkeletonBounds()).containsPoint(clear));
    engine::Rect under;
    BigMapProxy::getInstance()->findRange(worldMap().getTilePositionAt(clear), under);
    ASSERT_EQ(under.origin, behind.origin) << "the point lies over a tile of the king's castle";
    tapAndWait(worldMap().getTiledMap()->convertToWorldSpace(clear), kMenuWait);
    EXPECT_FALSE(tileMenu()) << "the clear part of the mine's picture took the tap";
    ASSERT_TRUE(isShown(Res::path_CapitalPopup));
    tap(std::string(Res::path_CapitalPopup) + ">btn_exit");
    advance(1s);
    ASSERT_FALSE(isShown(Res::path_CapitalPopup));

    // The castle's own picture still opens the castle.
    tapAndWait(onScreen(behind), kMenuWait);
    EXPECT_TRUE(isShown(Res::path_CapitalPopup));
}

}  // namespace

namespace {

// The mean colour of the inked pixels of a packed picture, as its sheet holds it.
engine::Color inkOf(const std::string& frameName) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!frame || !frame->getTexture()) return {};
    const auto sheet =
        engine::Image::load(engine::FileUtils::shared().fullPathForFilename(frame->getTexture()->getPath()));
    if (!sheet) return {};
    const engine::Rect rect = frame->getRect();
    long sums[3] = {0, 0, 0};
    long count = 0;
    for (int y = static_cast<int>(rect.minY()); y < static_cast<int>(rect.maxY()); ++y) {
        for (int x = static_cast<int>(rect.minX()); x < static_cast<int>(rect.maxX()); ++x) {
            const engine::Color pixel = sheet->at(x, y);
            if (pixel.a < 128) continue;
            sums[0] += pixel.r;
            sums[1] += pixel.g;
            sums[2] += pixel.b;
            ++count;
        }
    }
    if (count == 0) return {};
    return {static_cast<std::uint8_t>(sums[0] / count), static_cast<std::uint8_t>(sums[1] / count),
            static_cast<std::uint8_t>(sums[2] / count), 255};
}

int distance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

// The panel of a resource field shows its resource in the colour that the HUD gives it: of the HUD's three
// resources, the field's own is the nearest in colour.
TEST_F(TileMenuOnline, AFieldsPictureWearsTheColourOfItsResourceOnTheHud) {
    const std::string hud[] = {"normal/icon_res_food.png", "normal/icon_res_iron.png", "normal/icon_res_crystal.png"};
    // The local server's food field, iron deposit and crystal field round the player's city.
    const engine::Rect fields[] = {{603, 596, 1, 1}, {597, 597, 1, 1}, {604, 604, 1, 1}};
    for (std::size_t kind = 0; kind < std::size(fields); ++kind) {
        SCOPED_TRACE(hud[kind]);
        worldMap().moveToPosition(fields[kind], false);
        advance(1s);
        tapTiles(fields[kind]);
        ASSERT_TRUE(tileMenu());
        const auto* logo = dynamic_cast<const engine::ImageView*>(require("resources_display>anime_logo"));
        ASSERT_TRUE(logo);
        const engine::Color shown = inkOf(logo->getImageName());
        std::size_t nearest = 0;
        for (std::size_t other = 1; other < std::size(hud); ++other) {
            if (distance(shown, inkOf(hud[other])) < distance(shown, inkOf(hud[nearest]))) nearest = other;
        }
        EXPECT_EQ(hud[nearest], hud[kind]) << logo->getImageName();
        tapTiles(fields[kind]);
    }
}
