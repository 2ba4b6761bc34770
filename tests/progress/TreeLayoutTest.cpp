// The tree pages' layout: where a line between two nodes starts and ends, and how a page's rows spread down a view
// taller than the page was drawn for.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Widget.h"
#include "progress/screens/TreeLayout.h"

namespace {

using engine::Rect;
using engine::Vec2;
using TreeLayout::Outline;

TEST(TreeLayout, ALineRunsFromWhereTheWayLeavesOneNodeToWhereItMeetsTheOther) {
    struct Case {
        const char* what;
        Outline from;
        Outline to;
        Vec2 start;
        Vec2 end;
    };
    const Rect low{{0, 0}, {100, 100}};
    const Rect high{{0, 300}, {100, 100}};
    // A level text under the upper node, 2 points below its body; and one that hangs 130 points below it.
    const Rect under{{20, 270}, {60, 28}};
    const Rect apart{{20, 140}, {60, 30}};
    const Case cases[] = {
        {"boxes side by side", {low}, {{{200, 0}, {100, 100}}}, {100, 50}, {200, 50}},
        {"up to a box", {low}, {high}, {50, 100}, {50, 300}},
        {"up to a box whose level hangs under it", {low}, {high, false, {under}}, {50, 100}, {50, 270}},
        {"a text away from the node is no part of it", {low}, {high, false, {apart}}, {50, 100}, {50, 300}},
        {"down from a box whose level hangs under it", {high, false, {under}}, {low}, {50, 270}, {50, 100}},
        {"a text off the way", {low}, {high, false, {{{200, 270}, {60, 28}}}}, {50, 100}, {50, 300}},
        {"circles on a slant", {low, true}, {{{300, 400}, {100, 100}}, true}, {80, 90}, {320, 410}},
        {"boxes that overlap", {low}, {{{0, 90}, {100, 100}}}, {50, 95}, {50, 95}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto [start, end] = TreeLayout::between(test.from, test.to);
        EXPECT_NEAR(start.x, test.start.x, 0.01f);
        EXPECT_NEAR(start.y, test.start.y, 0.01f);
        EXPECT_NEAR(end.x, test.end.x, 0.01f);
        EXPECT_NEAR(end.y, test.end.y, 0.01f);
    }
}

TEST(TreeLayout, RowsTakeLikeSharesOfATallerViewButNeverStandCloserThanTheLayouts) {
    struct Case {
        int row;
        int rows;
        float view;
        float pitch;
        float middle;
    };
    const Case cases[] = {
        {0, 3, 530, 180, 90},  {2, 3, 530, 180, 450}, {0, 3, 960, 180, 160},
        {2, 3, 960, 180, 800}, {3, 4, 637, 180, 630}, {0, 1, 800, 0, 400},
    };
    for (const Case& test : cases) {
        EXPECT_FLOAT_EQ(TreeLayout::rowMiddle(test.row, test.rows, test.view, test.pitch), test.middle)
            << "row " << test.row << " of " << test.rows << " in " << test.view;
    }
}

TEST(TreeLayout, APageSpreadsItsRowsAndGrowsByItsLowestRowsMove) {
    // A page of 1200 drawn with three rows 180 apart from its top, two nodes in the middle row, and a picture that
    // is no node.
    auto page = engine::Widget::create();
    page->setContentSize({600, 1200});
    const auto add = [&page](const std::string& name, Vec2 at) {
        auto child = engine::Widget::create();
        child->setName(name);
        child->setContentSize({120, 140});
        child->setAnchorPoint({0.5F, 0});
        child->setPosition(at);
        page->addChild(child);
        return child.get();
    };
    engine::Widget* top = add("panel_tech_1", {300, 1040});
    engine::Widget* left = add("panel_tech_2", {160, 860});
    engine::Widget* right = add("panel_tech_3", {440, 860});
    engine::Widget* bottom = add("panel_tech_4", {300, 680});
    engine::Widget* other = add("img_star", {50, 100});

    // In a view of 960 each row takes 320: middles 160, 480 and 800 below the top.
    const float growth = TreeLayout::spreadRows(*page, "panel_tech_", 960);
    EXPECT_FLOAT_EQ(growth, 800 - 450);
    EXPECT_FLOAT_EQ(page->getContentSize().height, 1200 + growth);
    const float height = page->getContentSize().height;
    EXPECT_FLOAT_EQ(height - top->getBoundingBox().center().y, 160);
    EXPECT_FLOAT_EQ(height - left->getBoundingBox().center().y, 480);
    EXPECT_FLOAT_EQ(height - right->getBoundingBox().center().y, 480);
    EXPECT_FLOAT_EQ(height - bottom->getBoundingBox().center().y, 800);
    EXPECT_FLOAT_EQ(left->getPosition().x, 160) << "a node keeps its place across";
    EXPECT_FLOAT_EQ(height - other->getPosition().y, 1100) << "what is no node keeps its place below the top";

    // A view the layout's rows already fill leaves them where they stand.
    EXPECT_FLOAT_EQ(TreeLayout::spreadRows(*page, "panel_tech_", 0), 0);
    EXPECT_FLOAT_EQ(height - bottom->getBoundingBox().center().y, 800);
}

}  // namespace
