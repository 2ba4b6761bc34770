// Keeping a menu's buttons clear of what covers the picture they open in: which nodes cover, and the least shift
// that puts every button in the open within the shifts the picture can make.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/util/CoverClearance.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

using engine::Rect;
using engine::Vec2;

const Rect kScreen(0, 0, 640, 960);
// Shifts of up to 1000 points every way.
const Rect kFree(-1000, -1000, 2000, 2000);

TEST(CoverClearance, TheLeastShiftClearsEveryButton) {
    const std::vector<Rect> topBar{Rect(0, 856, 640, 104)};
    const std::vector<Rect> bars{Rect(0, 856, 640, 104), Rect(0, 0, 640, 150)};
    const std::vector<Rect> column{Rect(556, 240, 84, 480)};
    struct Case {
        const char* what;
        std::vector<Rect> buttons;
        std::vector<Rect> covers;
        Rect allowed;
        std::optional<Vec2> shift;
    };
    const Case cases[] = {
        {"in the open already", {Rect(100, 400, 50, 50)}, bars, kFree, Vec2()},
        {"under the top bar: down by the overlap", {Rect(100, 830, 50, 50)}, topBar, kFree, Vec2(0, -24)},
        {"a bar touched is no bar covered", {Rect(100, 806, 50, 50)}, topBar, kFree, Vec2()},
        {"two buttons, one under the bottom bar",
         {Rect(100, 400, 50, 50), Rect(200, 120, 50, 50)},
         bars,
         kFree,
         Vec2(0, 30)},
        {"under the side column: sideways, the shorter way", {Rect(560, 500, 50, 50)}, column, kFree, Vec2(-54, 0)},
        {"off the screen's edge", {Rect(-20, 400, 50, 50)}, {}, kFree, Vec2(20, 0)},
        // Where the sums that moved it leave a button a rounding short of the edge, it is at the edge.
        {"against the edge but for a rounding", {Rect(-0.000002f, 400, 50, 50)}, {}, Rect(0, 0, 0, 0), Vec2()},
        {"the picture cannot move that far", {Rect(100, 830, 50, 50)}, topBar, Rect(-10, -10, 20, 20), std::nullopt},
        {"a button taller than the open", {Rect(100, 100, 50, 800)}, bars, kFree, std::nullopt},
        // The place lies where one button meets a cover's edge and the other stands in the next gap, with neither
        // at the edge of the buttons' common box.
        {"two buttons in the gaps between three columns",
         {Rect(100, 400, 50, 50), Rect(300, 400, 50, 50)},
         {Rect(0, 0, 90, 960), Rect(280, 0, 80, 960), Rect(560, 0, 80, 960)},
         kFree,
         Vec2(60, 0)},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        const std::optional<Vec2> shift = Utils::clearingShift(entry.buttons, entry.covers, kScreen, entry.allowed);
        ASSERT_EQ(shift.has_value(), entry.shift.has_value());
        if (shift) EXPECT_EQ(*shift, *entry.shift);
    }
}

TEST(CoverClearance, WidgetsThatTakeTouchesPicturesAndBackedPanelsCover) {
    engine::Ref<engine::Panel> root = engine::Panel::create();
    root->setContentSize({640, 960});
    const auto add = [&root](engine::Ref<engine::Widget> child, Vec2 at, engine::Size size) {
        child->setAnchorPoint({0, 0});
        child->setPosition(at);
        child->setContentSize(size);
        root->addChild(child);
        return child;
    };
    add(engine::ImageView::create(), {0, 0}, {640, 100});
    engine::Ref<engine::Widget> touched = add(engine::Panel::create(), {0, 200}, {50, 50});
    touched->setTouchEnabled(true);
    engine::Ref<engine::Widget> backed = add(engine::Panel::create(), {100, 200}, {50, 50});
    dynamic_cast<engine::Panel&>(*backed).setBackgroundColor({20, 30, 60, 255});
    add(engine::Panel::create(), {200, 200}, {50, 50});    // a bare holder
    add(engine::Text::create(), {300, 200}, {50, 50});     // a word alone
    add(engine::ImageView::create(), {400, 200}, {0, 0});  // nothing drawn
    engine::Ref<engine::Widget> clear = add(engine::ImageView::create(), {500, 200}, {50, 50});
    clear->setOpacity(0);
    engine::Ref<engine::Widget> hidden = add(engine::Panel::create(), {0, 400}, {100, 100});
    hidden->setVisible(false);
    engine::Ref<engine::ImageView> inHidden = engine::ImageView::create();
    inHidden->setContentSize({10, 10});
    hidden->addChild(inHidden);

    const std::vector<Rect> covers = Utils::coveringAreas(*root);
    EXPECT_EQ(covers, (std::vector<Rect>{Rect(0, 0, 640, 100), Rect(0, 200, 50, 50), Rect(100, 200, 50, 50)}));
}

}  // namespace
