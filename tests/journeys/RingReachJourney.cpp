// The ring menus at the ends of their scroll, on three phones, against the local server: with the home base held at
// each of its four scroll limits, every building in the open is tapped, and every button of the ring it opens takes
// the finger, none of them under the HUD (where the city cannot move further, the fan opens to the clear side), and
// the name of a building at work stands off its gauge; and
// the same for the tile menus of tiles tapped near the edges of the open middle with the world map at its limits,
// whose bookmark star shows whole beside the fan.
#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "config/ItemManager.h"
#include "core/Param.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/util/CoverClearance.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawProbe.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ZoomScrollView.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/BuildUpgradeLayer.h"
#include "home/screens/CastleLayer.h"
#include "player/state/RoleProxy.h"
#include "support/HomeBaseSeed.h"
#include "support/LayoutCheck.h"
#include "support/RingNames.h"
#include "support/WorldJourney.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/GroundManagementHUD.h"

using namespace std::chrono_literals;

namespace {

constexpr int kSlotCount = 41;
// A ring opens, and the view moves it clear, by then.
constexpr auto kRingWait = 0.6s;
// The tap points on a building: a grid of this many across and down over its slot.
constexpr int kGrid = 5;
// More than any producer's storage holds.
constexpr std::uint32_t kFullStock = 1000000;
// The first technology, which the Research Lab researches at its level.
constexpr int kAgriculture = 1;

std::string nameOf(const testing::TestParamInfo<engine::Size>& info) {
    std::ostringstream name;
    name << info.param.width << "x" << info.param.height;
    return name.str();
}

// Boxes that only touch do not overlap.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 0.5f;
    return a.minX() < b.maxX() - kSlack && b.minX() < a.maxX() - kSlack && a.minY() < b.maxY() - kSlack &&
           b.minY() < a.maxY() - kSlack;
}

// Whether a box of that size finds a place clear of the covers somewhere with its middle in `middles` (sought
// point by point).
bool roomFor(const engine::Size size, const engine::Rect& middles, const std::vector<engine::Rect>& covers) {
    for (float y = middles.minY(); y <= middles.maxY(); y += 1) {
        for (float x = middles.minX(); x <= middles.maxX(); x += 1) {
            const engine::Rect box(x - size.width / 2, y - size.height / 2, size.width, size.height);
            if (std::ranges::none_of(covers, [&box](const engine::Rect& cover) { return overlaps(box, cover); })) {
                return true;
            }
        }
    }
    return false;
}

bool inside(const engine::Vec2 point, const std::vector<engine::Rect>& areas) {
    return std::ranges::any_of(areas, [point](const engine::Rect& area) { return area.containsPoint(point); });
}

class RingReach : public WorldJourney, public testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        home_test::buildEverySlot();
        reopenWindow(GetParam());
        if (HasFatalFailure()) return;
        // The game's hooks: the HUD's gift column among them, which the rings keep clear of.
        plugHooks();
        openHud();
    }

    static const BaseLayer& hud() { return *UIManager::getInstance()->getMainHud(); }
    CastleLayer& castle() const { return *dynamic_cast<CastleLayer*>(require(CastleLayer::getKey())); }

    // The four ends of a view's scroll: its offsets at the corners of what it allows.
    static std::vector<engine::Vec2> endsOf(const engine::ZoomScrollView& view) {
        const engine::Vec2 low = view.minContainerOffset();
        const engine::Vec2 high = view.maxContainerOffset();
        return {{low.x, low.y}, {high.x, low.y}, {low.x, high.y}, {high.x, high.y}};
    }

    static void collectTouches(engine::Node& node, std::vector<engine::Widget*>& found) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            auto* widget = dynamic_cast<engine::Widget*>(child.get());
            if (widget && widget->isTouchEnabled() &&
                (child->getName() == "panel_touch" || child->getName() == "btn_record_1")) {
                found.push_back(widget);
            }
            collectTouches(*child, found);
        }
    }

    // Each button of a tile menu's fan: its icon and its name plate.
    static std::vector<std::pair<engine::Rect, engine::Rect>> fanOf(const engine::Node& node) {
        std::vector<std::pair<engine::Rect, engine::Rect>> found;
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            const engine::Node* icon = child->getChildByName("panel_iconRotation");
            const engine::Node* plate = child->getChildByName("img_nameRotation");
            if (icon && plate) {
                found.emplace_back(icon->getWorldBoundingBox(), plate->getWorldBoundingBox());
            } else {
                const auto deeper = fanOf(*child);
                found.insert(found.end(), deeper.begin(), deeper.end());
            }
        }
        return found;
    }

    // A finger put down on the button is taken by it (it lights, or its hover shows); it slides off before it
    // lifts, so that nothing opens.
    bool takesTheFinger(engine::Widget& button) {
        const engine::Rect box = button.getWorldBoundingBox();
        pressAt({box.minX() + box.size.width / 2, box.minY() + box.size.height / 2});
        const engine::Node* hover = button.getParent()->getChildByName("img_itemBg_hover");
        const bool taken = hover ? hover->isVisible() : button.isHighlighted();
        moveFinger({0, -200});
        release();
        advance(0.3s);
        return taken;
    }

    // What the HUD and the base's own rows draw over the city.
    std::vector<engine::Rect> coversOfTheCity() const {
        std::vector<engine::Rect> covers = hud().drawnAreas();
        for (const char* fixed : {"panel_top", "panel_quest", "panel_online_reward"}) {
            if (const engine::Node* panel = castle().findWidget<engine::Widget>(fixed)) {
                const auto found = Utils::coveringAreas(*panel);
                covers.insert(covers.end(), found.begin(), found.end());
            }
        }
        return covers;
    }

    // What the HUD and the map's own bars draw over the map.
    std::vector<engine::Rect> coversOfTheMap() const {
        std::vector<engine::Rect> covers = hud().drawnAreas();
        if (const engine::Node* bars = worldMap().findWidget<engine::Widget>("panel_top")) {
            const auto found = Utils::coveringAreas(*bars);
            covers.insert(covers.end(), found.begin(), found.end());
        }
        return covers;
    }

    // Whether the box lies on the window, off every cover of the city (touching edges are off).
    bool clearOfCovers(const engine::Rect& box) const { return clearOfCovers(box, coversOfTheCity()); }
    bool clearOfCovers(const engine::Rect& box, const std::vector<engine::Rect>& covers) const {
        constexpr float kSlack = 0.5f;
        const engine::Size window = director().getVisibleSize();
        if (box.minX() < -kSlack || box.minY() < -kSlack || box.maxX() > window.width + kSlack ||
            box.maxY() > window.height + kSlack)
            return false;
        return std::ranges::none_of(covers, [&box](const engine::Rect& cover) {
            return box.minX() < cover.maxX() - kSlack && cover.minX() < box.maxX() - kSlack &&
                   box.minY() < cover.maxY() - kSlack && cover.minY() < box.maxY() - kSlack;
        });
    }

    // A point of the building's slot that is on the window and that neither the HUD nor the base's own rows
    // cover; none when the building is out of the open.
    std::optional<engine::Vec2> openPointOf(const engine::Node& slot) const {
        const std::vector<engine::Rect> covers = coversOfTheCity();
        const engine::Rect box = slot.getWorldBoundingBox();
        const engine::Rect window({0, 0}, director().getVisibleSize());
        for (int row = 0; row < kGrid; ++row) {
            for (int column = 0; column < kGrid; ++column) {
                const engine::Vec2 point(box.minX() + box.size.width * (column + 0.5f) / kGrid,
                                         box.minY() + box.size.height * (row + 0.5f) / kGrid);
                if (window.containsPoint(point) && !inside(point, covers)) return point;
            }
        }
        return std::nullopt;
    }
};

// The texts of the frame drawn now that the text floor finds too small, outside the HUD's own layers: the scene's.
std::vector<std::string> tooSmallInTheScene() {
    LayoutCheck check;
    {
        const engine::DrawProbe::Scope watching(check);
        engine::Director::get().readFrame();
    }
    std::vector<std::string> found;
    for (const LayoutFinding& finding : check.findings({})) {
        if (finding.rule == LayoutRule::tooSmallToRead) found.push_back("\"" + finding.text + "\" at " + finding.where);
    }
    return found;
}

// What the city and the map write on their scenes is read at the text floor: the timers on buildings and the
// labels of a ring on the city, the signs of the map at the zoom it opens at and the labels of a tile's menu.
TEST_P(RingReach, TheCityAndTheMapWriteNothingUnderTheTextFloor) {
    transferUnderHud(CastleLayer::getKey());
    ASSERT_TRUE(isShown(CastleLayer::getKey()));
    // A building at work, whose gauge counts down, and the ring of another one.
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(DataStruct::BuildInfo::kMainBase), true));
    advance(1s);
    tap("btn_train");
    advance(1s);
    ASSERT_TRUE(isShown("txt_fun_time")) << "the main base's upgrade counts down";
    for (int slot = 1; slot <= kSlotCount && castle().getRingMenuType() == 0; ++slot) {
        const std::optional<engine::Vec2> point = openPointOf(*require("building_" + std::to_string(slot)));
        if (!point) continue;
        for (int tap = 0; tap < 3 && castle().getRingMenuType() == 0; ++tap) {
            tapAt(*point);
            advance(kRingWait);
        }
    }
    ASSERT_NE(castle().getRingMenuType(), 0) << "a ring opened";
    for (const std::string& text : tooSmallInTheScene()) ADD_FAILURE() << "on the city: " << text;

    enterWorldThroughHud();
    ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    advance(1s);
    for (const std::string& text : tooSmallInTheScene()) ADD_FAILURE() << "on the map: " << text;
    const engine::Size window = director().getVisibleSize();
    tapAt({window.width / 2 + 60, window.height / 2});
    advance(kRingWait);
    ASSERT_NE(tileMenu(), nullptr) << "a tile's menu opened";
    for (const std::string& text : tooSmallInTheScene()) ADD_FAILURE() << "with a tile's menu: " << text;
}

// The free finish of each building, offered once its upgrade is within the free time, stands clear of the HUD's
// columns and bands and of the base's rows at each end of the city's scroll where the middle of its building is in
// the open.
TEST_P(RingReach, TheFreeFinishStandsClearOfTheHudAtTheEndsOfTheCity) {
    transferUnderHud(CastleLayer::getKey());
    ASSERT_TRUE(isShown(CastleLayer::getKey()));
    // Every building's upgrade a minute from its end: within the free time.
    std::vector<BuildComponent*> offering;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        BuildComponent* component =
            castle().findBuildComponentByBuildType(require("building_" + std::to_string(slot))->getTag());
        if (!component || component->isLocked()) continue;
        const int type = component->getBuildType();
        RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds.at(type).m_state = DataStruct::BuildInfo::S_update;
        DataStruct::TimerItem timer;
        timer.m_total = 600;
        timer.m_time = 60;
        timer.m_lastSecond = 61;
        TimerManager::getInstance()->addTimer(TimerKeys::of(TK_build, type), timer);
        component->updateBuildInfo();
        offering.push_back(component);
    }
    advance(1.5s);
    engine::ZoomScrollView& view = *castle().getScrollView();
    const engine::Rect window({0, 0}, director().getVisibleSize());
    int checked = 0;
    for (const engine::Vec2 end : endsOf(view)) {
        view.setContentOffset(end);
        advance(0.3s);
        for (const BuildComponent* component : offering) {
            if (!component->canAccFreeTime()) continue;
            const engine::Rect slot = component->getSlot()->getWorldBoundingBox();
            if (!window.containsPoint(slot.center()) || inside(slot.center(), coversOfTheCity())) continue;
            ++checked;
            const engine::Rect bubble = component->getBar()->getFreeButton().getWorldBoundingBox();
            EXPECT_TRUE(clearOfCovers(bubble))
                << "building type " << component->getBuildType() << " with the city at " << end.x << "," << end.y
                << ": its free finish lies at " << bubble.minX() << "," << bubble.minY() << " to " << bubble.maxX()
                << "," << bubble.maxY() << ", the building at " << slot.minX() << "," << slot.minY() << " to "
                << slot.maxX() << "," << slot.maxY();
        }
    }
    EXPECT_GT(checked, 10) << "free finishes offered on buildings in the open";
}

// The collect icon of each full producer stands clear of the HUD's columns and bands and of the base's rows at each
// end of the city's scroll and where the city opens, where the middle of its building is in the open.
TEST_P(RingReach, TheCollectIconsStandClearOfTheHudAtTheEndsOfTheCity) {
    for (int type = home_test::kFirstBuildingType; type <= home_test::kLastBuildingType; ++type) {
        if (DataStruct::BuildInfo::isProducer(type) && home_test::city().m_builds.contains(type)) {
            home_test::seedProduction(type, true, kFullStock);
        }
    }
    transferUnderHud(CastleLayer::getKey());
    ASSERT_TRUE(isShown(CastleLayer::getKey()));
    std::vector<const BuildComponent*> full;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const BuildComponent* component =
            castle().findBuildComponentByBuildType(require("building_" + std::to_string(slot))->getTag());
        if (component && component->isSuggestPickUp()) full.push_back(component);
    }
    ASSERT_GT(full.size(), 10u) << "full producers offer their collect";
    engine::ZoomScrollView& view = *castle().getScrollView();
    const engine::Rect window({0, 0}, director().getVisibleSize());
    // And last where the city opens.
    std::vector<engine::Vec2> places = endsOf(view);
    places.push_back(view.getContentOffset());
    int checked = 0;
    for (const engine::Vec2 end : places) {
        view.setContentOffset(end);
        advance(0.3s);
        for (const BuildComponent* component : full) {
            const engine::Rect slot = component->getSlot()->getWorldBoundingBox();
            if (!window.containsPoint(slot.center()) || inside(slot.center(), coversOfTheCity())) continue;
            ++checked;
            const engine::Rect icon = component->getProductIcon()->getWorldBoundingBox();
            EXPECT_TRUE(clearOfCovers(icon))
                << "building type " << component->getBuildType() << " with the city at " << end.x << "," << end.y
                << ": its collect icon lies at " << icon.minX() << "," << icon.minY() << " to " << icon.maxX() << ","
                << icon.maxY() << ", the building at " << slot.minX() << "," << slot.minY() << " to " << slot.maxX()
                << "," << slot.maxY();
        }
    }
    EXPECT_GT(checked, 10) << "collect icons offered on buildings in the open";
}

TEST_P(RingReach, EveryRingAtTheEndsOfTheCityOpensWhereEachButtonTakesTheFinger) {
    transferUnderHud(CastleLayer::getKey());
    ASSERT_TRUE(isShown(CastleLayer::getKey()));
    engine::ZoomScrollView& view = *castle().getScrollView();
    for (const engine::Vec2 end : endsOf(view)) {
        int rings = 0;
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            const std::string name = "building_" + std::to_string(slot);
            SCOPED_TRACE(name + " with the city at " + std::to_string(static_cast<int>(end.x)) + "," +
                         std::to_string(static_cast<int>(end.y)));
            castle().removeArchitectureKeyHUD();
            view.setContentOffset(end);
            advance(0.3s);
            const std::optional<engine::Vec2> point = openPointOf(*require(name));
            if (!point) continue;
            // A first tap on a producer may collect what it holds, or what the one beside it holds; a later one
            // opens the ring.
            for (int tap = 0; tap < 3 && castle().getRingMenuType() == 0; ++tap) {
                tapAt(*point);
                advance(kRingWait);
            }
            // Where slots overlap, the front one takes the tap: its ring is as good a case.
            if (castle().getRingMenuType() == 0) {
                ADD_FAILURE() << "no ring opened at " << point->x << "," << point->y;
                continue;
            }
            ++rings;
            // The ring's name stands on its own building.
            const BuildComponent* opened = castle().findBuildComponentByBuildType(castle().getRingMenuType());
            ASSERT_NE(opened, nullptr);
            const engine::Rect plate = castle().getArchHud()->findDescendant("img_namebg")->getWorldBoundingBox();
            const engine::Vec2 plateCentre(plate.minX() + plate.size.width / 2, plate.minY() + plate.size.height / 2);
            EXPECT_TRUE(opened->getSlot()->getWorldBoundingBox().containsPoint(plateCentre))
                << "the name stands at " << plateCentre.x << "," << plateCentre.y;
            // And shows whole: on the window, under nothing that the HUD or the base's own rows draw.
            EXPECT_TRUE(clearOfCovers(plate))
                << "the name's plate lies under the HUD or off the window at " << plate.minX() << "," << plate.minY()
                << " to " << plate.maxX() << "," << plate.maxY();
            // Each button's name in the type of the others, and whole.
            for (const std::string& shrunk : namesNotShownWhole(*castle().getArchHud()))
                ADD_FAILURE() << "a name shrinks: " << shrunk;
            std::vector<engine::Widget*> buttons;
            collectTouches(*castle().getArchHud(), buttons);
            ASSERT_FALSE(buttons.empty());
            for (std::size_t index = 0; index < buttons.size(); ++index) {
                buttons.clear();
                collectTouches(*castle().getArchHud(), buttons);
                const engine::Rect box = buttons[index]->getWorldBoundingBox();
                EXPECT_TRUE(clearOfCovers(box))
                    << "button " << index << " lies under the HUD or off the window at " << box.minX() << ","
                    << box.minY() << " to " << box.maxX() << "," << box.maxY();
                EXPECT_TRUE(takesTheFinger(*buttons[index])) << "button " << index << " at " << box.minX() << ","
                                                             << box.minY() << " to " << box.maxX() << "," << box.maxY();
                ASSERT_NE(castle().getArchHud(), nullptr) << "the ring stays open";
            }
        }
        EXPECT_GT(rings, 0) << "buildings in the open at this end";
    }
}

// The name of a building at work stands clear of its own gauge, which is drawn over the ring and grows to its full
// size while the ring is open: the Research Lab with a research running (its gauge on the building's right), the
// Command Centre upgrading (on its left) and the Shield Wall upgrading, which lies along the city's foot, where the
// HUD's bottom bands and gift column meet it at the ends of the scroll. Where the city opens and at each end of its
// scroll where the building is in the open, the name stays on its building (over it, or hung right under its
// gauge where that reaches below the building), off its neighbours and off the HUD, and off the gauge wherever its
// building leaves a place for that.
TEST_P(RingReach, TheNameOfABuildingAtWorkStandsClearOfItsGauge) {
    using Build = DataStruct::BuildInfo;
    MsgProto::MsgC2STechLvUp research;
    research.set_m_tech_type(kAgriculture);
    sendRequest(std::move(research));
    ASSERT_TRUE(server().settle());
    transferUnderHud(CastleLayer::getKey());
    ASSERT_TRUE(isShown(CastleLayer::getKey()));
    open(BuildUpgradeLayer::getKey(), Param::createParam(static_cast<int>(Build::kMainBase), true));
    advance(1s);
    tap("btn_train");
    advance(1s);
    // The wall's upgrade as the second builder would run it: ten hours, far from the free finish.
    {
        home_test::city().m_builds.at(Build::kWall).m_state = Build::S_update;
        DataStruct::TimerItem timer;
        timer.m_total = timer.m_time = 36000;
        timer.m_lastSecond = 36001;
        TimerManager::getInstance()->addTimer(TimerKeys::of(TK_build, Build::kWall), timer);
        castle().findBuildComponentByBuildType(Build::kWall)->updateBuildInfo();
        advance(1s);
    }
    std::vector<const engine::Node*> slots;
    for (int slot = 1; slot <= kSlotCount; ++slot) slots.push_back(require("building_" + std::to_string(slot)));
    engine::ZoomScrollView& view = *castle().getScrollView();
    std::vector<engine::Vec2> places{view.getContentOffset()};
    for (const engine::Vec2 end : endsOf(view)) places.push_back(end);
    for (const int type : {Build::kScience, Build::kMainBase, Build::kWall}) {
        const BuildComponent* building = castle().findBuildComponentByBuildType(type);
        ASSERT_NE(building, nullptr);
        ASSERT_NE(building->getBar(), nullptr) << "building type " << type << " shows its gauge";
        int rings = 0;
        int placed = 0;
        for (const engine::Vec2 place : places) {
            SCOPED_TRACE("building type " + std::to_string(type) + " with the city at " +
                         std::to_string(static_cast<int>(place.x)) + "," + std::to_string(static_cast<int>(place.y)));
            castle().removeArchitectureKeyHUD();
            view.setContentOffset(place);
            advance(0.3s);
            const std::optional<engine::Vec2> point = openPointOf(*building->getSlot());
            if (!point) continue;
            for (int tap = 0; tap < 3 && castle().getRingMenuType() != type; ++tap) {
                tapAt(*point);
                advance(kRingWait);
            }
            ASSERT_EQ(castle().getRingMenuType(), type) << "its ring opened from " << point->x << "," << point->y;
            ++rings;
            const engine::Rect plate = dynamic_cast<const ArchitectureKeyHUD&>(*castle().getArchHud()).namePlateArea();
            const std::string plateAt = std::to_string(plate.minX()) + "," + std::to_string(plate.minY()) + " to " +
                                        std::to_string(plate.maxX()) + "," + std::to_string(plate.maxY());
            const std::vector<engine::Rect> gauge = Utils::coveringAreas(*building->getBar());
            ASSERT_FALSE(gauge.empty());
            // Its middle over the building, or below its foot as far as takes the plate under the gauge.
            const engine::Rect own = building->getSlot()->getWorldBoundingBox();
            const float half = plate.size.height / 2;
            float lowest = own.minY();
            for (const engine::Rect& drawn : gauge) lowest = std::min(lowest, drawn.minY() - half);
            const engine::Vec2 middle = plate.center();
            EXPECT_TRUE(middle.x >= own.minX() && middle.x <= own.maxX() && middle.y >= lowest - 1 &&
                        middle.y <= own.maxY())
                << "the name's plate at " << plateAt << " is off its building at " << own.minX() << "," << own.minY()
                << " to " << own.maxX() << "," << own.maxY();
            for (const engine::Node* other : slots) {
                if (other == building->getSlot()) continue;
                const engine::Rect box = other->getWorldBoundingBox();
                EXPECT_FALSE(overlaps(plate, box)) << "the name's plate at " << plateAt << " lies over "
                                                   << other->getName() << " at " << box.minX() << "," << box.minY();
            }
            EXPECT_TRUE(clearOfCovers(plate)) << "the name's plate at " << plateAt << " lies under the HUD";
            // Off the gauge wherever the building, its foot and the window leave it a place off the HUD and the
            // gauge, which is everywhere but at the one end where the wall lies under the bottom bands by the
            // gift column.
            std::vector<engine::Rect> blocked = coversOfTheCity();
            blocked.insert(blocked.end(), gauge.begin(), gauge.end());
            const engine::Size window = director().getVisibleSize();
            const float left = std::max(own.minX(), plate.size.width / 2);
            const float right = std::min(own.maxX(), window.width - plate.size.width / 2);
            const float bottom = std::max(lowest, half);
            const float top = std::min(own.maxY(), window.height - half);
            const engine::Rect middles(left, bottom, right - left, top - bottom);
            const bool room = roomFor(plate.size, middles, blocked);
            EXPECT_TRUE(room || type == Build::kWall) << "the building leaves its name a place";
            if (!room) continue;
            ++placed;
            for (const engine::Rect& drawn : gauge) {
                EXPECT_FALSE(overlaps(plate, drawn))
                    << "the name's plate at " << plateAt << " lies under its gauge at " << drawn.minX() << ","
                    << drawn.minY() << " to " << drawn.maxX() << "," << drawn.maxY();
            }
        }
        // On the tall phone the wall stays under the bottom bands at every end of the city.
        EXPECT_TRUE(placed > 0 || (type == Build::kWall && rings == 0))
            << "the ring of building type " << type << " opened " << rings << " times, " << placed
            << " of them with room for its name";
    }
}

TEST_P(RingReach, TileMenusAtTheEndsOfTheMapOpenWhereEachButtonTakesTheFinger) {
    enterWorldThroughHud();
    ASSERT_TRUE(isShown(BigMapLayer::getKey()));
    engine::ZoomScrollView& view = *worldMap().getScrollView();
    const engine::Size window = director().getVisibleSize();
    // Near the corners and the sides of the open middle: next to the left column, the gift column, the bottom bars
    // and the top bars with the map's tools.
    const std::vector<engine::Vec2> taps = {{110, 200},
                                            {530, 200},
                                            {110, window.height / 2},
                                            {530, window.height / 2},
                                            {320, window.height / 2},
                                            {110, window.height - 250},
                                            {530, window.height - 250},
                                            // And down the gift column's left side, where the star comes
                                            // next to the column.
                                            {490, 300},
                                            {490, 450},
                                            {490, 600}};
    // The map is a diamond in its scroll: its ends are the middles of the scroll's edges.
    const engine::Vec2 low = view.minContainerOffset();
    const engine::Vec2 high = view.maxContainerOffset();
    const engine::Vec2 middle = (low + high) * 0.5f;
    // And last where the map opens, round the own city, among its neighbours and their signs.
    const engine::Vec2 home = view.getContentOffset();
    for (const engine::Vec2 end : {engine::Vec2(low.x, middle.y), engine::Vec2(high.x, middle.y),
                                   engine::Vec2(middle.x, low.y), engine::Vec2(middle.x, high.y), home}) {
        int menus = 0;
        for (const engine::Vec2 point : taps) {
            SCOPED_TRACE("tapped at " + std::to_string(static_cast<int>(point.x)) + "," +
                         std::to_string(static_cast<int>(point.y)) + " with the map at " +
                         std::to_string(static_cast<int>(end.x)) + "," + std::to_string(static_cast<int>(end.y)));
            // The map closes its menu so when another tap comes.
            if (GroundManagementHUD* open = tileMenu()) open->removeFromParent();
            view.stopScrolling();
            view.setContentOffset(end);
            advance(0.3s);
            tapAt(point);
            advance(kRingWait);
            GroundManagementHUD* menu = tileMenu();
            if (!menu) continue;  // beyond the map's edge, or a tile whose menu is empty
            ++menus;
            for (const std::string& shrunk : namesNotShownWhole(*menu)) ADD_FAILURE() << "a name shrinks: " << shrunk;
            // Its names and plates run into no other element's sign, and no name lies over another button.
            const std::vector<engine::Rect> labels = menu->labelAreas();
            const auto fan = fanOf(*menu);
            for (std::size_t named = 0; named < fan.size(); ++named) {
                for (std::size_t other = 0; other < fan.size(); ++other) {
                    EXPECT_TRUE(other == named || !fan[named].second.intersectsRect(fan[other].first))
                        << "the name of button " << named << " lies over button " << other;
                }
            }
            for (const auto& child : worldMap().getTiledMap()->getChildren()) {
                const auto* sign = dynamic_cast<const BuildingSignLayer*>(child.get());
                if (!sign || !sign->isVisible()) continue;
                for (const engine::Rect& drawn : Utils::coveringAreas(*sign)) {
                    EXPECT_FALSE(std::ranges::any_of(
                        labels, [&drawn](const engine::Rect& label) { return label.intersectsRect(drawn); }))
                        << "a sign at " << drawn.minX() << "," << drawn.minY() << " lies under the menu's names";
                }
            }
            // The bookmark star, mirrored with the fan's turn, lies whole on the window, off the HUD and the map's
            // bars, and on none of the fan's buttons.
            const engine::Node* star = menu->findDescendant("btn_record_1");
            ASSERT_NE(star, nullptr);
            const engine::Rect starBox = star->getWorldBoundingBox();
            const std::string starAt = std::to_string(static_cast<int>(starBox.minX())) + "," +
                                       std::to_string(static_cast<int>(starBox.minY())) + " with the fan turned " +
                                       std::to_string(static_cast<int>(menu->getFanTurn()));
            EXPECT_TRUE(clearOfCovers(starBox, coversOfTheMap()))
                << "the star lies off the window or under the HUD at " << starAt;
            // Nor does the coordinate or mine plate beside it.
            std::vector<std::pair<std::string, engine::Rect>> foot{{"the star", starBox}};
            for (const char* plate : {"coordinate", "resources_display"}) {
                const engine::Node* found = menu->findDescendant(plate);
                if (found && found->isVisible()) foot.emplace_back(plate, found->getWorldBoundingBox());
            }
            for (const auto& [part, box] : foot) {
                for (std::size_t index = 0; index < fan.size(); ++index) {
                    EXPECT_FALSE(fan[index].first.intersectsRect(box) || fan[index].second.intersectsRect(box))
                        << part << " lies over button " << index << " at " << box.minX() << "," << box.minY()
                        << " with the fan turned " << menu->getFanTurn();
                }
            }
            std::vector<engine::Widget*> buttons;
            collectTouches(*menu, buttons);
            for (std::size_t index = 0; index < buttons.size(); ++index) {
                buttons.clear();
                collectTouches(*tileMenu(), buttons);
                const engine::Rect box = buttons[index]->getWorldBoundingBox();
                // Named before the touch, which may rebuild the menu.
                const std::string name = buttons[index]->getName();
                EXPECT_TRUE(takesTheFinger(*buttons[index])) << name << " " << index << " at " << box.minX() << ","
                                                             << box.minY() << " to " << box.maxX() << "," << box.maxY();
                ASSERT_NE(tileMenu(), nullptr) << "the menu stays open";
            }
        }
        EXPECT_GT(menus, 0) << "tiles in the open at this end";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, RingReach,
                         testing::Values(engine::Size{640, 960}, engine::Size{480, 800}, engine::Size{720, 1560}),
                         nameOf);

}  // namespace
